/*
 * Small helpers the race board draws from: two scans find which hand slot to draw last, and the
 * text helpers print numbers through a 32-byte buffer.
 */
#include "game/match/BoardLayout.h"

#include "game/match/LapClock.h"
#include "game/match/Race.h"

#include <algorithm>
#include <cstdio>

namespace Vantro::BoardLayout {

namespace {

template <typename... Values>
std::string Format(const char* format, Values... values)
{
    // snprintf cuts anything past 31 characters; the formats used here stay far shorter for any
    // int.
    char text[32];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

int TravellingCardSlot(const RaceState::Hand& computerHand)
{
    int found = -1;
    // Every card of every slot is checked, so the highest slot wins: face-up cards in slots 1 and
    // 3 give 3.
    for (int s = 0; s < RaceState::HandSize; ++s)
        for (const auto& card : computerHand[static_cast<std::size_t>(s)].cards)
            if (!card->faceDown) found = s;
    return found;
}

int DraggedCardSlot(const RaceState::Hand& playerHand)
{
    int found = -1;
    for (int s = 0; s < RaceState::HandSize; ++s)
        for (const auto& card : playerHand[static_cast<std::size_t>(s)].cards)
            if (card->IsDragging()) found = s;
    return found;
}

std::string CardsLeftText(int cards)
{
    return Format("%02d", cards);
}

std::string ScoreText(int score)
{
    return Format("%08d", score);
}

std::string ClockText(const LapClock& clock)
{
    return Format("%02d:%02d", clock.minutes, clock.seconds);
}

std::string LapText(int lapCounter)
{
    // The counter starts at zero, so 2 shows lap 3; a counter of -1 still shows lap 1.
    return Format("%d/%d", std::clamp(lapCounter + 1, 1, Race::LapsPerCourse), Race::LapsPerCourse);
}

}  // namespace Vantro::BoardLayout
