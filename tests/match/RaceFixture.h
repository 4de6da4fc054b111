/*
 * Supplies the race test fixture: RecordingSeams stands in for the race's sound, dialog and button
 * interfaces by recording every call. RaceTest wires those seams, a one-player profile store and
 * level data into a Race with a GameBoard over it. Members are built in declaration order, so
 * seams, seconds, profiles and levels exist before race's constructor takes their addresses, and
 * board is built from a finished race. Tests lay out cards with Table, then drive the board with
 * DragCard and Updates.
 */
#pragma once

#include "framework/graphics/Graphics.h"
#include "game/data/DemoSync.h"
#include "game/data/LevelData.h"
#include "game/data/ProfileStore.h"
#include "game/match/BoardButtons.h"
#include "game/match/GameBoard.h"
#include "game/match/LapEnd.h"
#include "game/match/Race.h"
#include "game/match/RaceDialogs.h"
#include "game/match/RaceSounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vantro::Test {

// Fills every seam of the race and records what the race asked of it.
struct RecordingSeams : RaceSounds, RaceDialogs, BoardButtons {
    void PlaySound(int id) override { sounds.push_back(id); }
    void LapEnded(const LapEnd& lap) override
    {
        lapEnds.push_back(lap);
        lapResults.push_back(lap.won);
    }
    void ShowEndOfCourse() override { ++endOfCourse; }
    void ShowCountdown() override { ++countdowns; }
    void MouseMove(int, int) override {}
    // Each button is a 40 by 30 box from the given top-left corner; the first box holding the
    // point wins and anywhere else is no button.
    std::optional<BoardButton> ButtonAt(int x, int y) override
    {
        if (Inside(x, y, 576, 564)) return BoardButton::Pause;
        if (Inside(x, y, 687, 564)) return BoardButton::Menu;
        if (Inside(x, y, 143, 554)) return BoardButton::Speaker;
        return std::nullopt;
    }
    // The speaker click toggles speakerOff and returns true only when that leaves it off; every
    // other button returns false.
    bool Click(BoardButton button) override
    {
        clicks.push_back(button);
        if (button == BoardButton::Speaker) speakerOff = !speakerOff;
        return button == BoardButton::Speaker && speakerOff;
    }
    void BringPausedOverlayToFront() override { ++overlayRaised; }
    // The comma operator counts the call and then returns true.
    bool OpenPauseMenu() override { return ++menusOpened, true; }
    void SetSilenced(bool silenced) override { silencedCalls.push_back(silenced); }
    // The buttons show as one square of ButtonColor over the pause button's place.
    void Draw(Zest::Graphics& g) override
    {
        ++buttonDraws;
        Zest::Graphics square(g);
        square.SetColor(Zest::Color::FromPacked(ButtonColor));
        square.FillRect(576, 564, 20, 20);
    }
    void ShowPausedOverlay(bool shown) override { overlayShown.push_back(shown); }

    // Half-open bounds: with left 576 and top 564, x 615 and y 593 are inside but x 616 or y 594
    // are not.
    static bool Inside(int x, int y, int left, int top) { return x >= left && x < left + 40 && y >= top && y < top + 30; }

    std::vector<int> sounds;
    std::vector<LapEnd> lapEnds;
    std::vector<bool> lapResults;
    std::vector<BoardButton> clicks;
    int endOfCourse = 0;
    int countdowns = 0;
    bool speakerOff = false;
    int overlayRaised = 0;
    int menusOpened = 0;
    std::vector<bool> silencedCalls;
    static constexpr std::uint32_t ButtonColor = 0xFF00FF00;
    int buttonDraws = 0;
    std::vector<bool> overlayShown;
};

// A race on a table the test lays out, with one player on its first course, running.
class RaceTest : public ::testing::Test {
protected:
    // The strength is set to 1000 and 5.0 so each test starts from known numbers.
    RaceTest() : race(Services(), &profiles, &levels), board(race)
    {
        profiles.AddPlayer(std::make_unique<PlayerProfile>("Ann"));
        race.SetCurrentProfile(&profiles.GetPlayer(0));
        race.strength.thinkTime = 1000;
        race.strength.moveSpeed = 5.0f;
    }

    RaceServices Services()
    {
        RaceServices services;
        services.sounds = &seams;
        services.dialogs = &seams;
        services.buttons = &seams;
        // The lambda reads the fixture's seconds on every call, so a test moves the calendar by
        // assigning seconds.
        services.calendarSeconds = [this] { return seconds; };
        return services;
    }

    // Cards are given as ranks (suit 0) or, from 100 on, as 100 * (suit + 1) + rank; 0 = no card.
    static std::unique_ptr<Card> MakeCard(int code, const CardSlot& slot)
    {
        // For example 305 gives suit 2, rank 5 and 12 gives suit 0, rank 12; each card is 61 by 74
        // at its slot's position.
        const int suit = code >= 100 ? code / 100 - 1 : 0;
        return std::make_unique<Card>(nullptr, static_cast<float>(slot.x), static_cast<float>(slot.y), 61, 74, suit,
                                      code % 100);
    }

    // Lays out a running lap: the player's and the computer's hands, the pile tops and stocks
    // (card values 0-51).
    void Table(const std::vector<int>& player, const std::vector<int>& computer, int left, int right,
               std::vector<int> playerStock = {}, std::vector<int> computerStock = {})
    {
        // Hands and piles are cleared first so repeated layouts never stack cards.
        race.state.ClearHands();
        race.leftPile.cards.clear();
        race.rightPile.cards.clear();
        for (std::size_t i = 0; i < player.size(); ++i)
            if (player[i]) race.state.playerHand[i].cards.push_back(MakeCard(player[i], race.state.playerHand[i]));
        for (std::size_t i = 0; i < computer.size(); ++i) {
            if (!computer[i]) continue;
            race.state.computerHand[i].cards.push_back(MakeCard(computer[i], race.state.computerHand[i]));
            race.state.computerHand[i].cards.back()->faceDown = true;
        }
        // Each pile always gets a card, so a pile code of 0 still lays a rank-0 card.
        race.leftPile.cards.push_back(MakeCard(left, race.leftPile));
        race.rightPile.cards.push_back(MakeCard(right, race.rightPile));
        race.state.playerStock = std::move(playerStock);
        race.state.computerStock = std::move(computerStock);
        // Clearing the three flags leaves the lap running.
        race.state.lapRecorded = race.state.paused = race.state.held = false;
    }

    // Presses on the player's card in `slot`, drags its top-left corner to (x, y), releases.
    void DragCard(int slot, int x, int y)
    {
        const CardSlot& from = race.state.playerHand[static_cast<std::size_t>(slot)];
        // Press, drag and release all sit 30 pixels inside the card, so the offset cancels and the
        // card's top-left corner ends at (x, y).
        board.MouseDown(from.x + 30, from.y + 30, 1);
        board.MouseDrag(x + 30, y + 30);
        board.MouseUp(x + 30, y + 30, 1);
    }

    void Updates(int n)
    {
        for (int i = 0; i < n; ++i) board.Update();
    }

    int TopRank(const CardSlot& pile) const { return pile.Top().rank; }

    RecordingSeams seams;
    std::int64_t seconds = 1000;
    ProfileStore profiles{"profiles.xml"};
    LevelData levels{"levels.xml"};
    Race race;
    GameBoard board;
};

}  // namespace Vantro::Test
