#pragma once

#include "framework/audio/SoundInstance.h"
#include "framework/audio/SoundManager.h"
#include "framework/graphics/ImageLib.h"
#include "framework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Vantro::Test {

// Records the effect ids played; each play must be once and auto-released.
struct RecordingSounds : Zest::SoundManager {
    struct Instance : Zest::SoundInstance {
        bool Play(bool looping, bool autoRelease) override
        {
            if (looping || !autoRelease)
                ++wrongPlays;
            return true;
        }
        int wrongPlays = 0;
    };
    Zest::SoundInstance* GetSoundInstance(unsigned id) override
    {
        played.push_back(static_cast<int>(id));
        return &instance;
    }
    std::vector<int> played;
    Instance instance;
};

// Writes a w x h PNG of one ARGB colour (parent folders made); the pixel at (clearX, clearY),
// when inside, is transparent.
// n framework updates of every widget the manager holds.
inline void RunUpdates(Zest::WidgetManager& manager, int n)
{
    for (int i = 0; i < n; ++i)
        manager.UpdateFrame();
}

// A left click at screen (x, y) through the manager's input path.
inline void ClickAt(Zest::WidgetManager& manager, int x, int y)
{
    manager.MouseMove(x, y);
    manager.MouseDown(x, y, 1);
    manager.MouseUp(x, y, 1);
}

// A key pressed and let go through the manager's input path (no character; a second KeyDown
// without the KeyUp between is the keyboard's repeat of a held key).
inline void PressKey(Zest::WidgetManager& manager, int key)
{
    manager.KeyDown(key);
    manager.KeyUp(key);
}

inline void WritePicture(const std::string& path, int w, int h, std::uint32_t argb, int clearX = -1, int clearY = -1)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    Zest::ImageLib::Image image(w, h);
    image.pixels.assign(static_cast<std::size_t>(w) * h, argb);
    if (clearX >= 0 && clearX < w && clearY >= 0 && clearY < h)
        image.pixels[static_cast<std::size_t>(clearY) * w + clearX] = 0;
    ASSERT_TRUE(Zest::ImageLib::WritePNGImage(path, image)) << path;
}

}  // namespace Vantro::Test
