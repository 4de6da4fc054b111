/*
 * Tests RaceKeyMap: Decide turns a key code and a RaceKeySituation into a RaceKeyOutcome under a
 * RaceKeys binding, and Move steps the keyboard highlight between hand slots and piles. Situations
 * start from Running, whose five slots cover every PileFit, and are altered through With or
 * Cursor. Each table row compares the whole outcome, with Describe printing both sides on failure.
 * The tables cover default keys in each race state, rebound keys, arrow moves and the
 * Return-driven pick and lay sequence.
 */
#include "game/match/RaceKeyMap.h"

#include "framework/platform/KeyCodes.h"
#include "game/data/RaceKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace Vantro {
namespace {

using Zest::KeyDown;
using Zest::KeyEscape;
using Zest::KeyLeft;
using Zest::KeyReturn;
using Zest::KeyRight;
using Zest::KeySpace;
using Zest::KeyUp;
using C = RaceCommand;
using P = CursorPlace;
constexpr PileSide L = PileSide::Left, R = PileSide::Right;

// A running race whose hand holds, left to right: a card for the left pile only, one for the
// right only, one for both, one for neither, and an empty slot.
RaceKeySituation Running()
{
    RaceKeySituation s;
    s.fits = {PileFit::Left, PileFit::Right, PileFit::Both, PileFit::Neither, PileFit::NoCard};
    return s;
}

// Takes a plain function pointer, so only captureless lambdas convert to it; the change is applied
// to a fresh Running copy.
RaceKeySituation With(void (*change)(RaceKeySituation&))
{
    RaceKeySituation s = Running();
    change(s);
    return s;
}

// Defaults to no slot, the left pile and dropping any waiting pile choice, which is what most keys
// do.
RaceKeyOutcome Out(C command, int slot = -1, PileSide pile = L, bool dropsPending = true)
{
    RaceKeyOutcome o;
    o.command = command;
    o.slot = slot;
    o.pile = pile;
    o.dropsPending = dropsPending;
    return o;
}

const RaceKeyOutcome Nothing{};  // not a race key, or a race that takes none: a waiting choice stays
// No command, but unlike Nothing it clears a waiting choice.
const RaceKeyOutcome Dropped = Out(C::None);

// Enums are printed as their int values; used only in failure messages.
std::string Describe(const RaceKeyOutcome& o)
{
    return "command " + std::to_string(static_cast<int>(o.command)) + " slot " + std::to_string(o.slot) + " pile " +
           std::to_string(static_cast<int>(o.pile)) + " to " + std::to_string(static_cast<int>(o.to)) +
           (o.dropsPending ? " drops" : "");
}

struct Case {
    const char* what;
    RaceKeySituation situation;
    int key;
    RaceKeyOutcome expected;
};

void Check(const RaceKeys& keys, const Case& c)
{
    const RaceKeyOutcome got = RaceKeyMap::Decide(keys, c.key, c.situation);
    EXPECT_EQ(got, c.expected) << c.what << ": got " << Describe(got) << ", expected " << Describe(c.expected);
}

TEST(RaceKeyMapTest, CardPileAndButtonKeysInEveryStateOfTheRace)
{
    const RaceKeys keys;
    // The flags combine: paused with held is the countdown, lapOver with both is the lap dialog,
    // and lapOver alone is a hand just emptied.
    const auto paused = [](RaceKeySituation& s) { s.paused = true; };
    const auto countdown = [](RaceKeySituation& s) { s.paused = s.held = true; };
    const auto lapDialog = [](RaceKeySituation& s) { s.lapOver = s.paused = s.held = true; };
    const auto lapJustOver = [](RaceKeySituation& s) { s.lapOver = true; };
    const auto repeated = [](RaceKeySituation& s) { s.repeated = true; };
    const auto leftHeld = [](RaceKeySituation& s) { s.leftPileKeyDown = true; };
    const auto rightHeld = [](RaceKeySituation& s) { s.rightPileKeyDown = true; };
    // Slot 2 fits both piles, so J, K or Right can settle it; slot 0 fits only the left, so K
    // refuses it against the right pile.
    const auto bothWaits = [](RaceKeySituation& s) { s.grip.pendingSlot = 2; };
    const auto leftOnlyWaits = [](RaceKeySituation& s) { s.grip.pendingSlot = 0; };
    const auto flips = [](RaceKeySituation& s) { s.flips = true; };
    const auto dragging = [](RaceKeySituation& s) { s.mouseHoldsCard = true; };
    // By default A, S, D, F and G (and 1) pick hand slots left to right, J and K (and Right) name
    // the piles, Space flips, P pauses, Escape opens the menu and M toggles sound; a card fitting
    // both piles waits unless a pile key is already held.
    const Case cases[] = {
        {"fits the left pile only", Running(), 'A', Out(C::Play, 0, L)},
        {"its second key", Running(), '1', Out(C::Play, 0, L)},
        {"fits the right pile only", Running(), 'S', Out(C::Play, 1, R)},
        {"fits both: waits", Running(), 'D', Out(C::AwaitPile, 2)},
        {"fits both, J held", With(leftHeld), 'D', Out(C::Play, 2, L)},
        {"fits both, K held", With(rightHeld), 'D', Out(C::Play, 2, R)},
        {"fits one, the other pile's key held", With(rightHeld), 'A', Out(C::Play, 0, L)},
        {"fits neither: no", Running(), 'F', Out(C::Refuse, 3)},
        {"an empty slot", Running(), 'G', Dropped},
        {"J next", With(bothWaits), 'J', Out(C::Play, 2, L)},
        {"K next", With(bothWaits), 'K', Out(C::Play, 2, R)},
        {"Right next", With(bothWaits), KeyRight, Out(C::Play, 2, R)},
        {"a waiting card no longer fits there", With(leftOnlyWaits), 'K', Out(C::Refuse, 0, R)},
        {"another race key cancels the choice", With(bothWaits), 'P', Out(C::Pause)},
        {"a key of no action keeps it", With(bothWaits), 'Q', Nothing},
        {"J with nothing waiting", Running(), 'J', Dropped},
        {"repeat of a card key", With(repeated), 'A', Nothing},
        {"repeat of the flip key", [] { RaceKeySituation s = Running(); s.flips = s.repeated = true; return s; }(),
         KeySpace, Nothing},
        {"flip when a click would", With(flips), KeySpace, Out(C::Flip)},
        {"flip when a click would not", Running(), KeySpace, Dropped},
        {"pause", Running(), 'P', Out(C::Pause)},
        {"menu", Running(), KeyEscape, Out(C::Menu)},
        {"speaker", Running(), 'M', Out(C::Sound)},
        {"a card key while the mouse drags a card", With(dragging), 'A', Dropped},
        {"paused: a card key", With(paused), 'A', Nothing},
        {"paused: flip", [] { RaceKeySituation s = Running(); s.paused = s.flips = true; return s; }(), KeySpace,
         Nothing},
        {"paused: P resumes", With(paused), 'P', Out(C::Resume, -1, L, false)},
        {"paused: Escape as its button", With(paused), KeyEscape, Out(C::Resume, -1, L, false)},
        {"paused: M as its button", With(paused), 'M', Out(C::Resume, -1, L, false)},
        {"paused: an arrow", With(paused), KeyLeft, Nothing},
        {"countdown: a card key", With(countdown), 'A', Nothing},
        {"countdown: P", With(countdown), 'P', Nothing},
        {"countdown: Escape", With(countdown), KeyEscape, Nothing},
        {"lap dialog up: a card key", With(lapDialog), 'S', Nothing},
        {"lap dialog up: Return", With(lapDialog), KeyReturn, Nothing},
        {"lap dialog up: P", With(lapDialog), 'P', Nothing},
        {"a hand emptied, before the lap's end is taken", With(lapJustOver), 'A', Nothing},
    };
    // Only P, Escape and M act while paused, each resuming without dropping a waiting choice; the
    // countdown, the lap dialog and a just-emptied hand take no key.
    for (const Case& c : cases) Check(keys, c);
}

TEST(RaceKeyMapTest, ReboundKeysActAndTheOldOnesNoLonger)
{
    RaceKeys keys;
    // Binding 0 of card 1 moves to H, freeing A for Flip. Binding 1 of the left pile takes '9',
    // which by the last row replaces Left as a pile key, so Left falls back to the highlight.
    ASSERT_TRUE(keys.Bind(RaceAction::HandCard1, 0, 'H'));
    ASSERT_TRUE(keys.Bind(RaceAction::Flip, 0, 'A'));  // A was free once card 1 took H
    ASSERT_TRUE(keys.Bind(RaceAction::LeftPile, 1, '9'));
    RaceKeySituation flips = Running();
    flips.flips = true;
    RaceKeySituation waiting = Running();
    waiting.grip.pendingSlot = 2;
    const Case cases[] = {
        {"card 1 on H", Running(), 'H', Out(C::Play, 0, L)},
        {"A flips now", flips, 'A', Out(C::Flip)},
        {"Space is no key of the race", flips, KeySpace, Nothing},
        {"the left pile on 9", waiting, '9', Out(C::Play, 2, L)},
        {"Left, no pile key, moves the highlight", waiting, KeyLeft, Out(C::ShowCursor)},
    };
    for (const Case& c : cases) Check(keys, c);
}

TEST(RaceKeyMapTest, ArrowsMoveTheHighlightAlongARowAndBetweenTheRows)
{
    const struct {
        P from;
        int key;
        P to;
    } cases[] = {
        {P::Hand1, KeyLeft, P::Hand1},     {P::Hand1, KeyRight, P::Hand2},   {P::Hand5, KeyRight, P::Hand5},
        {P::Hand2, KeyDown, P::Hand2},     {P::Hand1, KeyUp, P::LeftSide},   {P::Hand2, KeyUp, P::LeftPile},
        {P::Hand3, KeyUp, P::LeftPile},    {P::Hand4, KeyUp, P::RightPile},  {P::Hand5, KeyUp, P::RightSide},
        {P::LeftSide, KeyLeft, P::LeftSide}, {P::LeftPile, KeyRight, P::RightPile},
        {P::RightSide, KeyRight, P::RightSide}, {P::RightPile, KeyUp, P::RightPile},
        {P::LeftSide, KeyDown, P::Hand1},  {P::LeftPile, KeyDown, P::Hand2}, {P::RightPile, KeyDown, P::Hand4},
        {P::RightSide, KeyDown, P::Hand5},
    };
    // The top row is LeftSide, LeftPile, RightPile, RightSide over Hand1 to Hand5. Up sends Hand2
    // and Hand3 to LeftPile, and Down returns to Hand1, 2, 4 and 5; a move off an edge stays put.
    for (const auto& c : cases)
        EXPECT_EQ(RaceKeyMap::Move(c.from, c.key), c.to) << static_cast<int>(c.from) << " key " << c.key;
}

// The highlight over a hand holding (left to right) a card for the left pile, one for the right,
// one for both, one for neither, and an empty slot.
RaceKeySituation Cursor(P at, std::optional<int> picked = std::nullopt, bool flips = false)
{
    RaceKeySituation s = Running();
    s.grip.cursorShown = true;
    s.grip.cursorAt = at;
    s.grip.pickedSlot = picked;
    s.flips = flips;
    return s;
}

TEST(RaceKeyMapTest, ReturnPicksACardAndLaysItOnTheHighlightedPile)
{
    const RaceKeys keys;
    RaceKeyOutcome moveUp = Out(C::MoveCursor);
    moveUp.to = P::LeftSide;
    RaceKeySituation hidden = Running();
    hidden.grip.pickedSlot = 0;
    // A hidden highlight is only shown by an arrow or Return. Once shown, Return picks a card,
    // puts back the picked one, lays it on a pile it fits or refuses it there, and flips only on a
    // side pile that flips; arrows act on a repeat, Return does not.
    const Case cases[] = {
        {"the first arrow only shows it", Running(), KeyUp, Out(C::ShowCursor)},
        {"Return while hidden only shows it", Running(), KeyReturn, Out(C::ShowCursor)},
        {"then an arrow moves it", Cursor(P::Hand1), KeyUp, moveUp},
        {"on a hand card: pick", Cursor(P::Hand1), KeyReturn, Out(C::Pick, 0)},
        {"on the picked card: back", Cursor(P::Hand1, 0), KeyReturn, Out(C::PutBack)},
        {"on another card: pick that one", Cursor(P::Hand3, 0), KeyReturn, Out(C::Pick, 2)},
        {"on an empty slot", Cursor(P::Hand5), KeyReturn, Dropped},
        {"on a pile it fits", Cursor(P::RightPile, 1), KeyReturn, Out(C::Play, 1, R)},
        {"on a pile it does not fit", Cursor(P::LeftPile, 1), KeyReturn, Out(C::Refuse, 1, L)},
        {"on a pile, nothing picked", Cursor(P::LeftPile), KeyReturn, Dropped},
        {"on a side pile that flips", Cursor(P::LeftSide, std::nullopt, true), KeyReturn, Out(C::Flip)},
        {"on a side pile that does not", Cursor(P::RightSide), KeyReturn, Dropped},
        {"Escape puts the picked card back", Cursor(P::LeftPile, 1), KeyEscape, Out(C::PutBack)},
        {"Left moves, whatever is picked", Cursor(P::RightPile, 1), KeyLeft,
         [] { RaceKeyOutcome o = Out(C::MoveCursor); o.to = P::LeftPile; return o; }()},
        {"an arrow repeats", [] { RaceKeySituation s = Cursor(P::Hand1); s.repeated = true; return s; }(), KeyRight,
         [] { RaceKeyOutcome o = Out(C::MoveCursor); o.to = P::Hand2; return o; }()},
        {"Return does not", [] { RaceKeySituation s = Cursor(P::Hand1); s.repeated = true; return s; }(), KeyReturn,
         Nothing},
    };
    for (const Case& c : cases) Check(keys, c);
}

}  // namespace
}  // namespace Vantro
