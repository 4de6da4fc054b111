#pragma once

// A headless game application set up as it is once loading has finished, for benchmarks of the
// screens: the game's generated media from the build tree (linked into a scratch folder, so that
// the profile file the game writes never lands in the build), a widget manager over an 800 x 600
// software screen, silent music, no sound card. Screens are drawn the way the widget manager
// draws them: clipped to the widget and translated to its corner.
#include "framework/audio/MusicInterface.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/match/GameBoard.h"
#include "game/match/Race.h"
#include "game/screens/GameApp.h"
#include "tests/match/ScriptedPlayer.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace Vantro::Bench {

class ScreenHarness {
public:
    static constexpr int Width = 800;
    static constexpr int Height = 600;

    ScreenHarness() : previous(std::filesystem::current_path())
    {
        namespace fs = std::filesystem;
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        scratch = fs::temp_directory_path() / ("vantro-bench-screens-" + std::to_string(getpid()));
        fs::create_directories(scratch / "media");
        // The game reads and, at a lap's end, writes the players' profiles in the user's folders:
        // a benchmark must never touch a real player's progress.
        for (const char* folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
            const fs::path own = scratch / folder;
            fs::create_directories(own);
            setenv(folder, own.c_str(), 1);
        }
        // The game's start-up makes its data folder; the harness starts the game without it.
        fs::create_directories(scratch / "XDG_DATA_HOME" / "vantro");
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VANTRO_BUILD_DIR) / "media")) {
            if (entry.path().filename() != "profiles.xml")
                fs::create_symlink(entry.path(), scratch / "media" / entry.path().filename());
        }
        fs::current_path(scratch);
        app = std::make_unique<GameApp>();
        app->widgetManager = app->CreateWidgetManager();
        app->widgetManager->Resize(Width, Height);
        app->musicInterface = std::make_unique<Zest::MusicInterface>();
        app->active = true;
        screen.CreateBlank(Width, Height);
        screen.FillRect(Zest::Rect(0, 0, Width, Height), Zest::Color::Black, 0);
        app->widgetManager->SetScreenImage(&screen);
        app->PrepareStartup();
        app->LoadingThreadProc();
        app->loaded = true;
        app->LoadingThreadCompleted();
    }

    ~ScreenHarness()
    {
        app->widgetManager->SetScreenImage(nullptr);
        ownBoard.reset();
        app.reset();
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        std::filesystem::remove_all(scratch, ignored);
    }

    // One full redraw of the widget onto the screen.
    void Draw(Zest::Widget& widget)
    {
        Zest::Graphics g(&screen);
        if (widget.clip)
            g.ClipRect(widget.x, widget.y, widget.width, widget.height);
        g.Translate(static_cast<float>(widget.x), static_cast<float>(widget.y));
        widget.Draw(&g);
    }

    // The application's race board (one of its own when the application has not made it).
    GameBoard& Board()
    {
        if (app->board)
            return *app->board;
        if (!ownBoard)
            ownBoard = std::make_unique<GameBoard>(*app->race);
        return *ownBoard;
    }

    // Deals a lap and runs it `updates` updates, the computer against a steady scripted player,
    // so that cards are in the hands, on the piles and in the air and the cars are on the track.
    void RunRace(int updates)
    {
        GameBoard& board = Board();
        app->race->StartCourse(0);
        app->NewLap();
        app->ResumeRace();
        Test::ScriptedPlayer player(*app->race, board, kPlayerReaction);
        for (int i = 0; i < updates && !app->race->state.lapRecorded; ++i) {
            board.Update();
            player.Update();
        }
    }

    std::unique_ptr<GameApp> app;
    Zest::DDImage screen{nullptr};

private:
    static constexpr int kPlayerReaction = 40;  // updates between the scripted player's moves

    std::filesystem::path previous;
    std::filesystem::path scratch;
    std::unique_ptr<GameBoard> ownBoard;
};

}  // namespace Vantro::Bench
