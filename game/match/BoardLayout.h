#pragma once

#include "game/match/RaceState.h"

#include <string>

namespace Vantro {

struct LapClock;

// Where the race board draws its pieces (window pixels, top-left corners unless said), and the
// small rules that decide what it shows.
namespace BoardLayout {

inline constexpr int LapPanelX = 0, LapPanelY = 504;
inline constexpr int ScorePanelX = 0, ScorePanelY = 0;
inline constexpr int PauseMenuPanelX = 536, PauseMenuPanelY = 560;
inline constexpr int TimePanelX = 600, TimePanelY = 0;

// A head-up text: the white text's baseline; its black shadow lies ShadowOffset right and down.
struct TextPlace {
    int x;
    int y;
};
inline constexpr int ShadowOffset = 2;
inline constexpr TextPlace PlayerCardsLeftAt{380, 500};
inline constexpr TextPlace ComputerCardsLeftAt{380, 130};
inline constexpr TextPlace YourCardsAt{335, 480};
inline constexpr TextPlace ComputerCardsAt{314, 110};
inline constexpr TextPlace ScoreAt{70, 24};
inline constexpr TextPlace ClockAt{675, 24};
inline constexpr TextPlace LapAt{25, 576};  // large font
// A popup's shadow lies this far right and down of its green text.
inline constexpr int PopupShadowOffset = 1;

// Card backs drawn for a stock of `size` values: one per four values or part of four.
constexpr int StockBacksShown(int size)
{
    return size <= 0 ? 0 : (size + 3) / 4;
}

// The computer hand slot whose first card travels face up to a pile: the last slot holding a
// card that is not face down; -1 when there is none (then nothing is drawn for it).
int TravellingCardSlot(const RaceState::Hand& computerHand);
// The player hand slot whose card is being dragged: the last one; -1 when none is.
int DraggedCardSlot(const RaceState::Hand& playerHand);

// "07": a side's cards left (stock and hand).
std::string CardsLeftText(int cards);
// "00000123".
std::string ScoreText(int score);
// "02:05": minutes and seconds; hundredths are not shown.
std::string ClockText(const LapClock& clock);
// "3/5" for lap counter 2; never past "5/5" (the counter is 5 once a course is complete), nor
// below "1/5" (a damaged profile file).
std::string LapText(int lapCounter);

}  // namespace BoardLayout

}  // namespace Vantro
