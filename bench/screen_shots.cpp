// Pictures of the screens whose art is judged by eye, drawn headless the way the game draws them:
// the winner screen with its fireworks at their fullest, both credit texts and the course map of a player with gold
// on four courses and four laps won on the fifth. Usage: screen_shots <folder>.
#include "bench/ScreenHarness.h"
#include "framework/graphics/ImageLib.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ProfileStore.h"
#include "game/screens/CourseSelectScreen.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/WinnerScreen.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using Vantro::Bench::ScreenHarness;

constexpr int kLaps = 5;
constexpr std::uint32_t kSeed = 1765000000;
constexpr int kLastCourse = Vantro::PlayerProfile::CourseCount - 1;

bool Save(ScreenHarness& h, Zest::Widget& widget, const std::filesystem::path& file)
{
    widget.visible = true;
    h.Draw(widget);
    Zest::ImageLib::Image image(ScreenHarness::Width, ScreenHarness::Height);
    std::copy_n(h.screen.GetPixels(), image.pixels.size(), image.pixels.begin());
    for (std::uint32_t& pixel : image.pixels) pixel |= 0xFF000000u;
    const bool saved = Zest::ImageLib::WritePNGImage(file.string(), image);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", file.c_str());
    return saved;
}

// Three bursts in the air at different ages: pictures just after the third burst and when its
// sparks have spread.
void Fireworks(ScreenHarness& h, const std::filesystem::path& folder)
{
    Vantro::WinnerScreen& winner = *h.app->winnerScreen;
    winner.fireworks = Vantro::Fireworks(kSeed);  // the same sky every time, to compare pictures
    constexpr int kThirdBurst = 3 * Vantro::Fireworks::BurstEvery;
    constexpr int kShots[] = {kThirdBurst + 20, kThirdBurst + 60};
    int update = 0;
    for (const int shot : kShots) {
        while (update < shot) winner.fireworks.Update(++update);
        winner.car.Update(nullptr, nullptr, nullptr);
        Save(h, winner, folder / ("winner-" + std::to_string(update) + ".png"));
    }
}

// Both credit texts, fully shown.
void Credits(ScreenHarness& h, const std::filesystem::path& folder)
{
    Vantro::CreditsScreen& credits = *h.app->creditsScreen;
    credits.Reset();
    Save(h, credits, folder / "credits-staff.png");
    credits.alpha = -Vantro::CreditsScreen::FullAlpha;
    credits.shownText = &Vantro::CreditsScreen::ClosingText;
    Save(h, credits, folder / "credits-closing.png");
}

void CourseMap(ScreenHarness& h, const std::filesystem::path& folder)
{
    auto player = std::make_unique<Vantro::PlayerProfile>("Ann");
    for (int course = 0; course <= kLastCourse; ++course) {
        const int won = course < kLastCourse ? kLaps : kLaps - 1;
        for (int lap = 0; lap < kLaps; ++lap) player->SetLapWon(course, lap, lap < won);
        player->SetLapCounter(course, won);
        player->SetHighScore(course, 12345 * (course + 1));
    }
    player->UpdateProgress();
    h.app->profileStore->AddPlayer(std::move(player));
    h.app->profileStore->current = h.app->profileStore->PlayerCount() - 1;
    h.app->SetCurrentProfile(&h.app->profileStore->GetPlayer(h.app->profileStore->current));
    Save(h, *h.app->courseSelect, folder / "course-map.png");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: screen_shots <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
    std::filesystem::create_directories(folder);
    ScreenHarness harness;
    Fireworks(harness, folder);
    Credits(harness, folder);
    CourseMap(harness, folder);
    return 0;
}
