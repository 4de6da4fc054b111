#pragma once

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"

#include <cstdint>

namespace Zest::Test {

// A widget manager drawing onto a black 200 x 200 memory screen, fed input as the application
// feeds it: pointer moves (drags while a button is held), presses, releases, keys and updates.
// Declare widgets after it (in a derived fixture) so they leave the manager before it goes.
struct WidgetScreen {
    WidgetScreen()
    {
        screen.CreateBlank(200, 200);
        screen.FillRect(Rect(0, 0, 200, 200), Color::Black, 0);
        manager.Resize(200, 200);
        manager.SetScreenImage(&screen);
    }

    void Press(int px, int py, int clickCount = 1)
    {
        manager.MouseMove(px, py);
        manager.MouseDown(px, py, clickCount);
    }
    void Release(int px, int py, int clickCount = 1)
    {
        manager.MouseMove(px, py);
        manager.MouseUp(px, py, clickCount);
    }
    void Click(int px, int py, int clickCount = 1)
    {
        Press(px, py, clickCount);
        Release(px, py, clickCount);
    }
    // A key with its character, as the platform sends them (Ctrl+letter as its control code).
    void Type(int key, unsigned char character)
    {
        manager.KeyDown(key);
        if (character != 0)
            manager.KeyChar(character);
        manager.KeyUp(key);
    }
    void Updates(int count)
    {
        for (int i = 0; i < count; ++i)
            manager.UpdateFrame();
    }
    Color At(int px, int py)
    {
        manager.DrawScreen();
        return Color::FromPacked(screen.PixelAt(px, py));
    }

    MemoryImage screen;
    WidgetManager manager;
};

}  // namespace Zest::Test
