// What one full redraw of each screen costs on the 800 x 600 software screen, with the game's own
// media, as the widget manager draws it after the whole screen was marked dirty (a screen change,
// an uncovered window). The goal is under 2 ms for every screen. A screen the application does
// not make in this build is reported as skipped.
//
// Adding a screen is one line in kScreens: its name, how to reach it in the application, and
// what to do first (nothing, or bring the race to the middle of a lap).
#include "bench/ScreenHarness.h"

#include "game/screens/CourseSelectScreen.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/LogoScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/NameEntryDialog.h"
#include "game/screens/PlayerSelectScreen.h"
#include "game/screens/OptionsScreen.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PausedOverlay.h"
#include "game/screens/WinnerScreen.h"

#include <benchmark/benchmark.h>

namespace {

using Vantro::Bench::ScreenHarness;

constexpr int kMidLap = 1500;  // updates into a lap: cards laid, cars well on their way

struct Screen {
    const char* name;
    Zest::Widget* (*find)(ScreenHarness& h);
    void (*prepare)(ScreenHarness& h);
};

void Nothing(ScreenHarness&) {}
void MidLap(ScreenHarness& h)
{
    h.RunRace(kMidLap);
}
// Half-way through the staff text's fade.
void CreditsMidFade(ScreenHarness& h)
{
    h.app->creditsScreen->fading = true;
    h.app->creditsScreen->alpha = Vantro::CreditsScreen::FullAlpha / 2;
}
// Three bursts in the air, every spark alive (the most there can be), and the car placed.
void FullestFireworks(ScreenHarness& h)
{
    Vantro::WinnerScreen& winner = *h.app->winnerScreen;
    for (int burst = 0; burst < 3; ++burst) winner.fireworks.Burst();
    winner.car.Update(nullptr, nullptr, nullptr);
}

const Screen kScreens[] = {
    {"RaceBoard", [](ScreenHarness& h) -> Zest::Widget* { return &h.Board(); }, MidLap},
    {"Logo", [](ScreenHarness& h) -> Zest::Widget* { return h.app->logoScreen.get(); }, Nothing},
    {"Loading", [](ScreenHarness& h) -> Zest::Widget* { return h.app->loadingScreen.get(); }, Nothing},
    {"MainMenu", [](ScreenHarness& h) -> Zest::Widget* { return h.app->mainMenu.get(); }, Nothing},
    {"CourseSelect", [](ScreenHarness& h) -> Zest::Widget* { return h.app->courseSelect.get(); }, Nothing},
    {"PausedOverlay", [](ScreenHarness& h) -> Zest::Widget* { return h.app->pausedOverlay.get(); }, MidLap},
    {"PauseMenu", [](ScreenHarness& h) -> Zest::Widget* { return h.app->pauseMenu.get(); }, MidLap},
    {"Options", [](ScreenHarness& h) -> Zest::Widget* { return h.app->optionsScreen.get(); }, Nothing},
    {"Credits", [](ScreenHarness& h) -> Zest::Widget* { return h.app->creditsScreen.get(); }, CreditsMidFade},
    {"PlayerSelect", [](ScreenHarness& h) -> Zest::Widget* { return h.app->playerSelect.get(); }, Nothing},
    {"NameEntry", [](ScreenHarness& h) -> Zest::Widget* { h.app->playerSelect->OpenNameEntry(); return h.app->playerSelect->nameEntry; }, Nothing},
    {"WinnerFullest", [](ScreenHarness& h) -> Zest::Widget* { return h.app->winnerScreen.get(); }, FullestFireworks},
};

void BM_FullRedraw(benchmark::State& state, const Screen& screen)
{
    ScreenHarness harness;
    Zest::Widget* widget = screen.find(harness);
    if (!widget) {
        state.SkipWithError("this build does not make the screen");
        return;
    }
    screen.prepare(harness);
    widget->visible = true;  // screens are made hidden and draw only when shown
    for (auto _ : state)
        harness.Draw(*widget);
    state.counters["pixels"] = static_cast<double>(widget->width) * widget->height;
}

}  // namespace

int main(int argc, char** argv)
{
    for (const Screen& screen : kScreens) {
        benchmark::RegisterBenchmark((std::string("FullRedraw/") + screen.name).c_str(), BM_FullRedraw, screen)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
