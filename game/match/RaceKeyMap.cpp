/*
 * Turns a key and a snapshot of the race's flags into one RaceKeyOutcome without touching the
 * race; the caller carries it out. Decide drops keys while the lap is over or held and handles the
 * paused case. Running then sorts a running key by its bound action into card, pile, flip, button
 * or cursor handling. Move and Enter drive the keyboard highlight over two rows: five hand slots
 * below, and side and centre piles above.
 */
#include "game/match/RaceKeyMap.h"

#include "framework/platform/KeyCodes.h"
#include "game/data/RaceKeys.h"

#include <algorithm>
#include <optional>

namespace Vantro {

namespace {

constexpr int HandCount = 5;
constexpr CursorPlace PilesRow[] = {CursorPlace::LeftSide, CursorPlace::LeftPile, CursorPlace::RightPile,
                                    CursorPlace::RightSide};
constexpr int PilesCount = 4;
// The piles row stands over the hand row's slots 1, 2, 4 and 5 (the middle slot lies between the
// centre piles and goes up to the left one).
constexpr int AboveHand[HandCount] = {0, 1, 1, 2, 3};
// Down from LeftSide, LeftPile, RightPile, RightSide lands on slots 0, 1, 3, 4. Up from slot 2
// goes to LeftPile, and Down from there goes to slot 1.
constexpr int BelowPile[PilesCount] = {0, 1, 3, 4};

bool IsArrow(int key)
{
    return key == Zest::KeyLeft || key == Zest::KeyRight || key == Zest::KeyUp || key == Zest::KeyDown;
}

bool IsCursorKey(int key)
{
    return IsArrow(key) || key == Zest::KeyReturn || key == Zest::KeyEscape;
}

bool Fits(PileFit fit, PileSide side)
{
    // A card that fits both piles fits either side.
    return fit == PileFit::Both || (side == PileSide::Left ? fit == PileFit::Left : fit == PileFit::Right);
}

int PilesIndex(CursorPlace place)
{
    for (int i = 0; i < PilesCount; ++i)
        if (PilesRow[i] == place) return i;
    // Hand places give -1.
    return -1;
}

CursorPlace HandPlace(int slot)
{
    // Counts on from Hand1, the reverse of HandSlot.
    return static_cast<CursorPlace>(static_cast<int>(CursorPlace::Hand1) + slot);
}

RaceKeyOutcome Outcome(RaceCommand command, int slot = -1, PileSide pile = PileSide::Left)
{
    RaceKeyOutcome outcome;
    outcome.command = command;
    outcome.slot = slot;
    outcome.pile = pile;
    return outcome;
}

RaceKeyOutcome LayOrRefuse(int slot, PileSide side, const RaceKeySituation& situation)
{
    const PileFit fit = situation.fits[static_cast<std::size_t>(slot)];
    // An empty slot, or a card still sliding in, gives None and not Refuse.
    if (fit == PileFit::NoCard) return {};
    return Outcome(Fits(fit, side) ? RaceCommand::Play : RaceCommand::Refuse, slot, side);
}

}  // namespace

int RaceKeyMap::HandSlot(CursorPlace place)
{
    const int index = static_cast<int>(place) - static_cast<int>(CursorPlace::Hand1);
    return index >= 0 && index < HandCount ? index : -1;
}

CursorPlace RaceKeyMap::Move(CursorPlace from, int arrowKey)
{
    const int slot = HandSlot(from);
    const int pile = PilesIndex(from);
    // Up and Down give a step of 0.
    const int step = arrowKey == Zest::KeyLeft ? -1 : arrowKey == Zest::KeyRight ? 1 : 0;
    if (slot >= 0) {
        if (arrowKey == Zest::KeyUp) return PilesRow[AboveHand[slot]];
        // The clamp stops at the ends: Right from slot 4 stays on slot 4.
        return HandPlace(std::clamp(slot + step, 0, HandCount - 1));
    }
    if (arrowKey == Zest::KeyDown) return HandPlace(BelowPile[pile]);
    return PilesRow[std::clamp(pile + step, 0, PilesCount - 1)];
}

RaceKeyOutcome RaceKeyMap::Decide(const RaceKeys& keys, int key, const RaceKeySituation& situation)
{
    // A key held down repeats; only the highlight may glide with it.
    if (situation.lapOver || situation.held || (situation.repeated && !IsArrow(key))) return {};
    if (situation.paused) {
        const std::optional<RaceAction> action = keys.ActionFor(key);
        // While paused, only the three button keys resume; every other key is ignored.
        const bool button = action == RaceAction::Pause || action == RaceAction::Menu || action == RaceAction::Sound;
        return button ? Outcome(RaceCommand::Resume) : RaceKeyOutcome{};
    }
    return Running(keys, key, situation);
}

RaceKeyOutcome RaceKeyMap::Running(const RaceKeys& keys, int key, const RaceKeySituation& situation)
{
    const std::optional<RaceAction> action = keys.ActionFor(key);
    const bool picked = situation.grip.pickedSlot.has_value();
    RaceKeyOutcome outcome;
    // Checked before the action switch, so Escape or the Menu key with a card picked puts it back
    // instead of opening the menu.
    if (picked && (key == Zest::KeyEscape || action == RaceAction::Menu)) {
        outcome = Outcome(RaceCommand::PutBack);
    } else if (!action) {
        outcome = CursorKey(key, situation);
    } else {
        switch (*action) {
        case RaceAction::LeftPile:
        case RaceAction::RightPile: {
            const PileSide side = *action == RaceAction::LeftPile ? PileSide::Left : PileSide::Right;
            // A pile key only lays a card waiting for its pile. Otherwise, if it is bound to an
            // arrow, it moves the highlight; if not, it does nothing.
            if (situation.grip.pendingSlot) outcome = PileKey(side, situation);
            else if (IsArrow(key)) outcome = CursorKey(key, situation);
            break;
        }
        case RaceAction::Flip:
            if (situation.flips && !situation.mouseHoldsCard)
                outcome = Outcome(RaceCommand::Flip);
            break;
        case RaceAction::Pause: outcome = Outcome(RaceCommand::Pause); break;
        case RaceAction::Menu: outcome = Outcome(RaceCommand::Menu); break;
        case RaceAction::Sound: outcome = Outcome(RaceCommand::Sound); break;
        // Every other action is taken as a hand card key, with slot equal to the action minus
        // HandCard1.
        default: outcome = CardKey(static_cast<int>(*action) - static_cast<int>(RaceAction::HandCard1), situation);
        }
    }
    // Set for any bound key or cursor key, even when the outcome is None.
    outcome.dropsPending = action.has_value() || IsCursorKey(key);
    return outcome;
}

RaceKeyOutcome RaceKeyMap::CardKey(int slot, const RaceKeySituation& situation)
{
    if (situation.mouseHoldsCard) return {};
    switch (situation.fits[static_cast<std::size_t>(slot)]) {
    case PileFit::NoCard: return {};
    case PileFit::Neither: return Outcome(RaceCommand::Refuse, slot);
    case PileFit::Left: return Outcome(RaceCommand::Play, slot, PileSide::Left);
    case PileFit::Right: return Outcome(RaceCommand::Play, slot, PileSide::Right);
    case PileFit::Both: break;
    }
    // A card that fits both piles goes to the pile whose key is held, the left one first; with
    // neither held it waits.
    if (situation.leftPileKeyDown) return Outcome(RaceCommand::Play, slot, PileSide::Left);
    if (situation.rightPileKeyDown) return Outcome(RaceCommand::Play, slot, PileSide::Right);
    return Outcome(RaceCommand::AwaitPile, slot);
}

RaceKeyOutcome RaceKeyMap::PileKey(PileSide side, const RaceKeySituation& situation)
{
    if (situation.mouseHoldsCard) return {};
    return LayOrRefuse(*situation.grip.pendingSlot, side, situation);
}

RaceKeyOutcome RaceKeyMap::CursorKey(int key, const RaceKeySituation& situation)
{
    if (situation.mouseHoldsCard) return {};
    const bool enter = key == Zest::KeyReturn;
    if (!IsArrow(key) && !enter) return {};
    // The first arrow or Return only shows the highlight and does not move it.
    if (!situation.grip.cursorShown) return Outcome(RaceCommand::ShowCursor);
    if (enter) return Enter(situation);
    RaceKeyOutcome outcome = Outcome(RaceCommand::MoveCursor);
    outcome.to = Move(situation.grip.cursorAt, key);
    return outcome;
}

RaceKeyOutcome RaceKeyMap::Enter(const RaceKeySituation& situation)
{
    const CursorPlace at = situation.grip.cursorAt;
    const std::optional<int> picked = situation.grip.pickedSlot;
    const int slot = HandSlot(at);
    if (slot >= 0) {
        if (situation.fits[static_cast<std::size_t>(slot)] == PileFit::NoCard) return {};
        // Return on the picked slot puts the card back; on any other slot it picks that slot's
        // card instead.
        return picked == slot ? Outcome(RaceCommand::PutBack) : Outcome(RaceCommand::Pick, slot);
    }
    if (at == CursorPlace::LeftPile || at == CursorPlace::RightPile) {
        if (!picked) return {};
        return LayOrRefuse(*picked, at == CursorPlace::LeftPile ? PileSide::Left : PileSide::Right, situation);
    }
    // Only the side piles are left here, and they flip when a click would.
    return situation.flips ? Outcome(RaceCommand::Flip) : RaceKeyOutcome{};
}

}  // namespace Vantro
