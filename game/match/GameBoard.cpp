#include "game/match/GameBoard.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/MouseClick.h"
#include "game/data/ProfileStore.h"
#include "game/match/BoardButtons.h"
#include "game/match/BoardLayout.h"
#include "game/match/Race.h"
#include "game/match/Rules.h"

#include <string>
#include <utility>

namespace Vantro {

namespace {

bool IsLeftButton(int clickCount)
{
    return Zest::DecodeClickCount(clickCount).button == Zest::MouseButton::Left;
}

}  // namespace

GameBoard::GameBoard(Race& race_) : race(race_)
{
    }

GameBoard::~GameBoard() = default;

// The lap check runs first, every time: it is what records a lap that has just ended.
bool GameBoard::Running()
{
    return !race.state.CheckLapOver() && !race.state.paused;
}

//   1 tick the shared counter   2 lap over or paused? skip 3-5   3 counter + 1
//   4 computer step (stall first)   5 lap clock   6 slides   7 popups   8 cars (not paused)
void GameBoard::Update()
{
    Zest::Widget::Update();
    if (visible) race.TickUpdateCounter();
    if (Running()) {
        ++race.updateCounter;
        if (race.computer.Step(race)) race.state.chain = 0;
        race.state.clock.Tick();
    }
    race.state.AnimateCards(race.state.playerHand);
    race.state.AnimateCards(race.state.computerHand);
    UpdatePopups();
    if (!race.state.paused) {
        race.playerCar.Update(&race.state, race.state.playerHand.data(), &race.state.playerStock);
        race.computerCar.Update(&race.state, race.state.computerHand.data(), &race.state.computerStock);
    }
    MarkDirty();
}

void GameBoard::UpdatePopups()
{
    auto& popups = race.state.popups;
    for (auto it = popups.begin(); it != popups.end();) {
        it->Update();
        it = it->Finished() ? popups.erase(it) : it + 1;
    }
}

void GameBoard::MouseMove(int x, int y)
{
    rolloverShown = false;
    if (Running() && !race.state.grip.dragging) {
        for (const CardSlot& slot : race.state.playerHand) {
            for (const auto& card : slot.cards) {
                if (card->moving || !card->Contains(x, y)) continue;
                rolloverX = static_cast<int>(card->x);
                rolloverY = static_cast<int>(card->y);
                rolloverShown = true;
            }
        }
        for (const SidePile* pile : {&race.leftSide, &race.rightSide}) {
            if (!pile->HitTest(x, y)) continue;
            rolloverX = pile->x;
            rolloverY = pile->y;
            rolloverShown = true;
        }
    }
    if (!race.state.paused && race.services.buttons) race.services.buttons->MouseMove(x, y);
}

void GameBoard::MouseDown(int x, int y, int clickCount)
{
    Zest::Widget::MouseDown(x, y, clickCount);
    rolloverShown = false;
    if (!IsLeftButton(clickCount)) return;
    if (Running()) {
        if (race.leftSide.HitTest(x, y) || race.rightSide.HitTest(x, y)) Flip();
        Grab(x, y);
    }
    const bool pausedNow = !race.state.paused && PressButtons(x, y);
    // Any other left press resumes a race halted by the Pause button or a lost focus.
    if (race.state.paused && !race.state.held && !pausedNow) race.state.paused = false;
}

void GameBoard::Grab(int x, int y)
{
    for (int s = 0; s < RaceState::HandSize; ++s) {
        auto& cards = race.state.playerHand[static_cast<std::size_t>(s)].cards;
        for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
            Card& card = **it;
            if (card.moving || !card.Contains(x, y)) continue;
            card.StartDrag();
            race.state.grip = PlayerGrip{true, s, x - static_cast<int>(card.x), y - static_cast<int>(card.y)};
            return;
        }
    }
}

// Returns whether this press paused the race.
bool GameBoard::PressButtons(int x, int y)
{
    BoardButtons* buttons = race.services.buttons;
    if (!buttons) return false;
    if (buttons->PressPause(x, y)) {
        race.state.paused = true;
        buttons->BringPausedOverlayToFront();
        return true;
    }
    if (buttons->PressMenu(x, y)) {
        race.state.paused = true;
        race.state.held = true;
        if (buttons->OpenPauseMenu()) race.state.inRaceMenu = true;
        return true;
    }
    const SpeakerPress speaker = buttons->PressSpeaker(x, y);
    if (speaker != SpeakerPress::Missed) {
        const bool silenced = speaker == SpeakerPress::Silenced;
        if (race.profiles) race.profiles->soundOff = race.profiles->musicOff = silenced;
        buttons->SetSilenced(silenced);
    }
    return false;
}

// Lays the next stock card (or, with the stock empty, the pile's own bottom card) on each pile.
void GameBoard::Flip()
{
    struct Side {
        CardSlot& pile;
        std::vector<int>& stock;
        bool faceDown;
    };
    for (Side side : {Side{race.leftPile, race.state.playerStock, false},
                      Side{race.rightPile, race.state.computerStock, true}}) {
        int suit = 0, rank = 0;
        const bool fromStock = !side.stock.empty();
        if (fromStock) {
            suit = Card::SuitOf(side.stock.front());
            rank = Card::RankOf(side.stock.front());
            side.stock.erase(side.stock.begin());
        } else if (!side.pile.Empty()) {
            suit = side.pile.First().suit;
            rank = side.pile.First().rank;
            side.pile.cards.erase(side.pile.cards.begin());
        } else {
            continue;
        }
        auto card = std::make_unique<Card>(race.services.pictures, static_cast<float>(side.pile.x),
                                           static_cast<float>(side.pile.y), FlippedCardWidth,
                                           FlippedCardHeight, suit, rank);
        card->faceDown = side.faceDown && fromStock;
        side.pile.cards.push_back(std::move(card));
    }
    race.leftSide.SetActive(false);
    race.rightSide.SetActive(false);
}

void GameBoard::MouseDrag(int x, int y)
{
    if (!Running()) return;
    for (CardSlot& slot : race.state.playerHand) {
        for (auto& card : slot.cards) {
            if (!card->IsDragging()) continue;
            card->x = static_cast<float>(x - race.state.grip.offsetX);
            card->y = static_cast<float>(y - race.state.grip.offsetY);
        }
    }
}

//   release while running         the drop: laid on a pile it fits, else back to its slot
//   release while paused          back to its slot (a lost focus pauses before the window
//                                 system's release arrives, and a paused race lays nothing)
//   release after the lap ended   nothing: the card stays where it is
void GameBoard::MouseUp(int x, int y, int clickCount)
{
    Zest::Widget::MouseUp(x, y, clickCount);
    if (!IsLeftButton(clickCount) || race.state.CheckLapOver() || !race.state.grip.dragging) return;
    const CardSlot& slot = race.state.playerHand[static_cast<std::size_t>(race.state.grip.slot)];
    if (slot.Empty() || !slot.First().IsDragging()) {
        race.state.grip.dragging = false;
        return;
    }
    if (race.state.paused) ReturnToSlot();
    else Drop();
}

void GameBoard::Drop()
{
    CardSlot& slot = race.state.playerHand[static_cast<std::size_t>(race.state.grip.slot)];
    Card& card = slot.First();
    const int cx = static_cast<int>(card.x);
    const int cy = static_cast<int>(card.y);
    for (CardSlot* pile : {&race.leftPile, &race.rightPile}) {
        if (!pile->Empty() && IsOverPile(cx, cy, pile->x, pile->y) && IsAdjacent(card.rank, pile->Top().rank)) {
            PlayTo(slot, *pile);
            return;
        }
    }
    ReturnToSlot();
}

void GameBoard::ReturnToSlot()
{
    CardSlot& slot = race.state.playerHand[static_cast<std::size_t>(race.state.grip.slot)];
    Card& card = slot.First();
    card.x = static_cast<float>(slot.x);
    card.y = static_cast<float>(slot.y);
    card.StopDrag();
    race.state.grip.dragging = false;
}

void GameBoard::PlayTo(CardSlot& slot, CardSlot& pile)
{
    race.state.PlayCard(slot, pile, 0, slot.First().rank, Side::Player);
    race.state.DealFromStock(slot, race.state.playerStock, slot.x, slot.y, Side::Player);
    race.playerCar.Advance(2);
    RaceState& state = race.state;
    if (state.chain > 0)
        state.popups.emplace_back(static_cast<float>(pile.x), static_cast<float>(pile.y), state.chain + 1);
    state.score += PlayScore(state.chain);
    ++state.chain;
    state.grip.dragging = false;
}

// --- Drawing --------------------------------------------------------------------------------------

namespace {

void DrawCard(Zest::Graphics& g, const Card& card)
{
    g.DrawImage(card.picture.get(), static_cast<int>(card.x), static_cast<int>(card.y));
}

void DrawText(Zest::Graphics& g, const std::string& text, BoardLayout::TextPlace place, int offset)
{
    g.DrawString(text, place.x + offset, place.y + offset);
}

}  // namespace

void GameBoard::Draw(Zest::Graphics* g)
{
    DrawTable(*g);
    DrawComputerHand(*g);
    DrawPlayerHand(*g);
    DrawPanels(*g);
    DrawHeadUp(*g);
    DrawPopups(*g);
    DrawOverlayAndButtons(*g);
}

void GameBoard::DrawTable(Zest::Graphics& g) const
{
    if (media.background && *media.background) g.DrawImage(media.background->get(), 0, 0);
    DrawCars(g);
    DrawPiles(g);
    DrawStocks(g);
}

// The lower car on the screen is drawn last, on top.
void GameBoard::DrawCars(Zest::Graphics& g) const
{
    if (!media.cars) return;
    const RaceCar& player = race.playerCar;
    const RaceCar& computer = race.computerCar;
    const bool playerLower = player.y > computer.y;
    for (const RaceCar* car : {playerLower ? &computer : &player, playerLower ? &player : &computer})
        g.DrawImage(media.cars, car->destination.x, car->destination.y, car->source);
}

// Side piles, then the top card of the right centre pile and of the left one. A side pile
// without its picture is skipped (the application gives both theirs before the first draw; a
// message box at every draw would never let the player go on).
void GameBoard::DrawPiles(Zest::Graphics& g) const
{
    for (const SidePile* side : {&race.leftSide, &race.rightSide})
        g.DrawImage(side->picture.get(), side->x, side->y);
    for (const CardSlot* pile : {&race.rightPile, &race.leftPile})
        if (!pile->Empty()) DrawCard(g, pile->Top());
}

void GameBoard::DrawStocks(Zest::Graphics& g) const
{
    const RaceState& state = race.state;
    const struct {
        std::size_t size;
        int x, y;
    } stocks[] = {{state.playerStock.size(), RaceState::PlayerStockX, RaceState::PlayerStockY},
                  {state.computerStock.size(), RaceState::ComputerStockX, RaceState::ComputerStockY}};
    for (const auto& stock : stocks) {
        const int backs = BoardLayout::StockBacksShown(static_cast<int>(stock.size));
        for (int i = 0; i < backs; ++i) g.DrawImage(media.cardBack, stock.x + i, stock.y + i);
    }
}

// Hidden cards as backs; the card travelling to a pile face up above them.
void GameBoard::DrawComputerHand(Zest::Graphics& g) const
{
    const RaceState::Hand& hand = race.state.computerHand;
    for (const CardSlot& slot : hand)
        for (const auto& card : slot.cards)
            if (card->faceDown) g.DrawImage(media.cardBack, static_cast<int>(card->x), static_cast<int>(card->y));
    const int travelling = BoardLayout::TravellingCardSlot(hand);
    if (travelling >= 0) DrawCard(g, hand[static_cast<std::size_t>(travelling)].First());
}

// Resting cards, the rollover frame, cards sliding in from the stock, then the dragged card on top.
void GameBoard::DrawPlayerHand(Zest::Graphics& g) const
{
    const RaceState::Hand& hand = race.state.playerHand;
    for (const CardSlot& slot : hand)
        for (const auto& card : slot.cards)
            if (!card->moving) DrawCard(g, *card);
    if (rolloverShown) g.DrawImage(media.cardRollover, rolloverX + 1, rolloverY);
    for (const CardSlot& slot : hand)
        for (const auto& card : slot.cards)
            if (card->moving && !card->IsDragging()) DrawCard(g, *card);
    const int dragged = BoardLayout::DraggedCardSlot(hand);
    if (dragged >= 0) DrawCard(g, hand[static_cast<std::size_t>(dragged)].First());
}

void GameBoard::DrawPanels(Zest::Graphics& g) const
{
    using namespace BoardLayout;
    g.DrawImage(media.lapPanel, LapPanelX, LapPanelY);
    g.DrawImage(media.scorePanel, ScorePanelX, ScorePanelY);
    g.DrawImage(media.pauseMenuPanel, PauseMenuPanelX, PauseMenuPanelY);
    g.DrawImage(media.timePanel, TimePanelX, TimePanelY);
}

// Every black shadow first, then every white text, each group in the same order.
void GameBoard::DrawHeadUp(Zest::Graphics& g) const
{
    using namespace BoardLayout;
    const RaceState& state = race.state;
    const int playerLeft = static_cast<int>(state.playerStock.size()) + state.CountCards(state.playerHand);
    const int computerLeft = static_cast<int>(state.computerStock.size()) + state.CountCards(state.computerHand);
    const std::pair<std::string, TextPlace> texts[] = {
        {CardsLeftText(playerLeft), PlayerCardsLeftAt},
        {CardsLeftText(computerLeft), ComputerCardsLeftAt},
        {"Your Cards", YourCardsAt},
        {"Computer's Cards", ComputerCardsAt},
        {ScoreText(state.score), ScoreAt},
        {ClockText(state.clock), ClockAt},
    };
    Zest::Graphics text(g);
    if (media.smallFont) {
        text.SetFont(media.smallFont);
        for (const Zest::Color& color : {Zest::Color::Black, Zest::Color::White}) {
            text.SetColor(color);
            const int offset = color == Zest::Color::Black ? ShadowOffset : 0;
            for (const auto& [words, place] : texts) DrawText(text, words, place, offset);
        }
    }
    if (media.largeFont) {
        const CourseRecord* course = race.CurrentCourse();
        const std::string lap = LapText(course ? course->lapCounter : 0);
        text.SetFont(media.largeFont);
        text.SetColor(Zest::Color::Black);
        DrawText(text, lap, LapAt, ShadowOffset);
        text.SetColor(Zest::Color::White);
        DrawText(text, lap, LapAt, 0);
    }
}

void GameBoard::DrawPopups(Zest::Graphics& g) const
{
    if (!media.smallFont || race.state.popups.empty()) return;
    Zest::Graphics text(g);
    text.SetFont(media.smallFont);
    text.SetColorizeImages(true);
    constexpr int Offset = BoardLayout::PopupShadowOffset;
    for (const ScorePopup& popup : race.state.popups) {
        const int alpha = static_cast<int>(popup.alpha);
        const int x = static_cast<int>(popup.x), y = static_cast<int>(popup.y);
        const std::string value = "+" + std::to_string(popup.value);
        text.SetColor(Zest::Color(0, 0, 0, alpha));
        text.DrawString(value, x + Offset, y + Offset);
        text.SetColor(Zest::Color(0, 255, 0, alpha));
        text.DrawString(value, x, y);
    }
}

void GameBoard::DrawOverlayAndButtons(Zest::Graphics& g) const
{
    BoardButtons* buttons = race.services.buttons;
    if (!buttons) return;
    const RaceState& state = race.state;
    if (!state.paused || !state.held) buttons->ShowPausedOverlay(state.paused);
    buttons->Draw(g);
}

}  // namespace Vantro
