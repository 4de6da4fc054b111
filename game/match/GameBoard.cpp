#include "game/match/GameBoard.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/KeyFocus.h"
#include "framework/widgets/MouseClick.h"
#include "framework/widgets/WidgetManager.h"
#include "game/data/ProfileStore.h"
#include "game/match/BoardButtons.h"
#include "game/match/BoardLayout.h"
#include "game/match/LapReplay.h"
#include "game/match/Race.h"
#include "game/match/RaceDialogs.h"
#include "game/match/RaceSounds.h"
#include "game/match/Rules.h"
#include "game/match/SoundIds.h"

#include <optional>
#include <string>
#include <utility>

namespace Vantro {

namespace {

bool IsLeftButton(int clickCount)
{
    return Zest::DecodeClickCount(clickCount).button == Zest::MouseButton::Left;
}

}  // namespace

GameBoard::GameBoard(Race& race_) : race(race_) {}

GameBoard::~GameBoard() = default;

bool GameBoard::Running() const
{
    return race.state.Running();
}

// A hand has emptied but the lap's end waits for the next update: the board already treats the
// race as stopped, as the player sees it, so its buttons answer no more than a paused race's.
bool GameBoard::Halted() const
{
    return race.state.paused || race.state.LapOver();
}

// The race's update, then the lap's end (on the update that takes it) to the screens, which
// record, save and show it; then the paused picture follows the race.
void GameBoard::Replay(std::unique_ptr<LapReplay> value)
{
    replay = std::move(value);
    if (!replay) return;
    race.state.grip.dragging = false;
    race.state.keyGrip.LetGo();
    rolloverShown = false;
    replay->Start(race);
}

void GameBoard::Update()
{
    Zest::Widget::Update();
    if (replay) {
        replay->Update(race, visible);
    } else if (const std::optional<LapEnd> lapEnd = race.Update(visible); lapEnd && race.services.dialogs) {
        race.services.dialogs->LapEnded(*lapEnd);
    }
    if (refusalUpdates > 0) --refusalUpdates;
    if (visible) ShowPausedOverlay();
    MarkDirty();
}

// The paused picture shows while the race is paused and not held (over whatever was raised
// since) and hides while it runs; a held race leaves it to the dialog or menu that holds it.
void GameBoard::ShowPausedOverlay()
{
    BoardButtons* buttons = race.services.buttons;
    const RaceState& state = race.state;
    if (buttons && (!state.paused || !state.held)) buttons->ShowPausedOverlay(state.paused);
}

void GameBoard::MouseMove(int x, int y)
{
    rolloverShown = false;
    if (replay) return;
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
    if (!Halted() && race.services.buttons) race.services.buttons->MouseMove(x, y);
}

void GameBoard::MouseDown(int x, int y, int clickCount)
{
    Zest::Widget::MouseDown(x, y, clickCount);
    rolloverShown = false;
    if (replay) return;
    race.state.keyGrip.LetGo();
    race.state.keyGrip.cursorShown = false;
    if (!IsLeftButton(clickCount)) return;
    if (race.state.FlipsAt(x, y)) race.state.Flip();
    if (Running()) Grab(x, y);
    BoardButtons* buttons = race.services.buttons;
    Press(buttons && !Halted() ? buttons->ButtonAt(x, y) : std::nullopt);
}

// A left press on the board, of the mouse or of a key: `button` the board button it pressed,
// none for a press elsewhere.
void GameBoard::Press(std::optional<BoardButton> button)
{
    const bool pausedNow = button && PressButton(*button);
    // Any other left press resumes a race halted by the Pause button or a lost focus.
    if (race.state.paused && !race.state.held && !pausedNow) race.state.paused = false;
    ShowPausedOverlay();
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
bool GameBoard::PressButton(BoardButton button)
{
    BoardButtons* buttons = race.services.buttons;
    if (!buttons) return false;
    const bool silenced = buttons->Click(button);
    switch (button) {
    case BoardButton::Pause:
        race.state.paused = true;
        buttons->BringPausedOverlayToFront();
        return true;
    case BoardButton::Menu:
        race.state.paused = true;
        race.state.held = true;
        if (buttons->OpenPauseMenu()) race.state.inRaceMenu = true;
        return true;
    case BoardButton::Speaker:
        if (race.profiles) race.profiles->soundOff = race.profiles->musicOff = silenced;
        buttons->SetSilenced(silenced);
        return false;
    }
    return false;
}

// --- Keys -------------------------------------------------------------------------------------------

void GameBoard::KeyDown(int key)
{
    Zest::Widget::KeyDown(key);
    if (!race.services.keys || replay) return;
    Carry(RaceKeyMap::Decide(*race.services.keys, key, KeySituation(key)));
    MarkDirty();
}

RaceKeySituation GameBoard::KeySituation(int key) const
{
    const RaceState& state = race.state;
    RaceKeySituation situation;
    situation.lapOver = state.LapOver() || state.lapRecorded;
    situation.paused = state.paused;
    situation.held = state.held;
    situation.mouseHoldsCard = state.grip.dragging;
    situation.repeated = widgetManager && widgetManager->LastKeyRepeated();
    situation.flips = state.Flips();
    situation.leftPileKeyDown = ActionKeyDown(RaceAction::LeftPile, key);
    situation.rightPileKeyDown = ActionKeyDown(RaceAction::RightPile, key);
    for (int slot = 0; slot < RaceState::HandSize; ++slot) situation.fits[static_cast<std::size_t>(slot)] = FitOf(slot);
    situation.grip = state.keyGrip;
    return situation;
}

// A key of `action` other than `except` is held down.
bool GameBoard::ActionKeyDown(RaceAction action, int except) const
{
    if (!widgetManager || !race.services.keys) return false;
    for (int place = 0; place < RaceKeys::PlacesPerAction; ++place) {
        const int key = race.services.keys->Key(action, place);
        const bool counted = key > 0 && key < Zest::WidgetManager::kKeyCount && key != except;
        if (counted && widgetManager->keyDown[static_cast<std::size_t>(key)]) return true;
    }
    return false;
}

PileFit GameBoard::FitOf(int slot) const
{
    const CardSlot& hand = race.state.playerHand[static_cast<std::size_t>(slot)];
    if (hand.Empty() || hand.First().moving) return PileFit::NoCard;
    const int rank = hand.First().rank;
    const bool left = RaceState::Takes(race.leftPile, rank);
    const bool right = RaceState::Takes(race.rightPile, rank);
    if (left && right) return PileFit::Both;
    if (left || right) return left ? PileFit::Left : PileFit::Right;
    return PileFit::Neither;
}

void GameBoard::Carry(const RaceKeyOutcome& outcome)
{
    KeyboardGrip& grip = race.state.keyGrip;
    if (outcome.dropsPending) grip.pendingSlot.reset();
    switch (outcome.command) {
    case RaceCommand::None: break;
    case RaceCommand::Play:
        race.state.PlayerPlay(outcome.slot, outcome.pile == PileSide::Left ? race.leftPile : race.rightPile);
        break;
    case RaceCommand::AwaitPile:
        grip.pickedSlot.reset();
        grip.pendingSlot = outcome.slot;
        break;
    case RaceCommand::Refuse: Refuse(outcome.slot); break;
    case RaceCommand::Flip: race.state.Flip(); break;
    case RaceCommand::Pause: Press(BoardButton::Pause); break;
    case RaceCommand::Menu: Press(BoardButton::Menu); break;
    case RaceCommand::Sound: Press(BoardButton::Speaker); break;
    case RaceCommand::Resume: Press(std::nullopt); break;
    case RaceCommand::Pick: grip.pickedSlot = outcome.slot; break;
    case RaceCommand::PutBack: grip.pickedSlot.reset(); break;
    case RaceCommand::ShowCursor: grip.cursorShown = true; break;
    case RaceCommand::MoveCursor: grip.cursorAt = outcome.to; break;
    }
}

// The card stays where it is: it shakes, and the rollover sound says no.
void GameBoard::Refuse(int slot)
{
    refusedSlot = slot;
    refusalUpdates = RefusalUpdates;
    if (race.services.sounds) race.services.sounds->PlaySound(SoundRollover);
}

int GameBoard::RefusalShake(int updatesLeft)
{
    if (updatesLeft <= 0) return 0;
    return (updatesLeft / 2) % 2 == 0 ? 3 : -3;
}

Zest::Rect GameBoard::CursorBounds(CursorPlace place) const
{
    const int slot = RaceKeyMap::HandSlot(place);
    if (slot >= 0) {
        const CardSlot& hand = race.state.playerHand[static_cast<std::size_t>(slot)];
        return Zest::Rect(hand.x, hand.y + HandCardOffsetY(slot), CardWidth, CardHeight);
    }
    const SidePile& side = place == CursorPlace::LeftSide ? race.leftSide : race.rightSide;
    if (place == CursorPlace::LeftSide || place == CursorPlace::RightSide)
        return Zest::Rect(side.x, side.y, side.width, side.height);
    const CardSlot& pile = place == CursorPlace::LeftPile ? race.leftPile : race.rightPile;
    return Zest::Rect(pile.x, pile.y, CardWidth, CardHeight);
}

void GameBoard::MouseDrag(int x, int y)
{
    if (!Running() || replay) return;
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
    if (!IsLeftButton(clickCount) || race.state.LapOver() || !race.state.grip.dragging || replay) return;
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
    const int slot = race.state.grip.slot;
    const Card& card = race.state.playerHand[static_cast<std::size_t>(slot)].First();
    CardSlot* pile = race.state.PileForDrop(card.rank, static_cast<int>(card.x), static_cast<int>(card.y));
    if (pile) race.state.PlayerPlay(slot, *pile);
    else ReturnToSlot();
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
    DrawCursor(*g);
    DrawPanels(*g);
    DrawHeadUp(*g);
    DrawPopups(*g);
    DrawButtons(*g);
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

// Resting cards (a refused one shaken, the keyboard's picked one lifted), the keyboard's frame,
// the rollover frame, cards sliding in from the stock, then the dragged card on top.
void GameBoard::DrawPlayerHand(Zest::Graphics& g) const
{
    const RaceState::Hand& hand = race.state.playerHand;
    for (int s = 0; s < RaceState::HandSize; ++s) {
        const int dx = HandCardOffsetX(s), dy = HandCardOffsetY(s);
        for (const auto& card : hand[static_cast<std::size_t>(s)].cards)
            if (!card->moving)
                g.DrawImage(card->picture.get(), static_cast<int>(card->x) + dx, static_cast<int>(card->y) + dy);
    }
    // The keyboard's card: the one picked, lifted, or the one waiting for its pile key.
    const KeyboardGrip& keyGrip = race.state.keyGrip;
    if (const std::optional<int> framed = keyGrip.pickedSlot ? keyGrip.pickedSlot : keyGrip.pendingSlot) {
        const CardSlot& slot = hand[static_cast<std::size_t>(*framed)];
        g.DrawImage(media.cardRollover, slot.x + 1, slot.y + HandCardOffsetY(*framed));
    }
    if (rolloverShown) g.DrawImage(media.cardRollover, rolloverX + 1, rolloverY);
    for (const CardSlot& slot : hand)
        for (const auto& card : slot.cards)
            if (card->moving && !card->IsDragging()) DrawCard(g, *card);
    const int dragged = BoardLayout::DraggedCardSlot(hand);
    if (dragged >= 0) DrawCard(g, hand[static_cast<std::size_t>(dragged)].First());
}

int GameBoard::HandCardOffsetX(int slot) const
{
    return slot == refusedSlot ? RefusalShake(refusalUpdates) : 0;
}

int GameBoard::HandCardOffsetY(int slot) const
{
    return race.state.keyGrip.pickedSlot == slot ? -PickedLift : 0;
}

void GameBoard::DrawCursor(Zest::Graphics& g) const
{
    const KeyboardGrip& grip = race.state.keyGrip;
    if (grip.cursorShown) Zest::DrawFocusRing(g, CursorBounds(grip.cursorAt));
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

void GameBoard::DrawButtons(Zest::Graphics& g) const
{
    if (race.services.buttons) race.services.buttons->Draw(g);
}

}  // namespace Vantro
