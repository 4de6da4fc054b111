/*
 * Tests the race's card state through the RaceTest fixture's race, seams and seconds members. They
 * cover the deal of a 52-value deck into hands, centre piles, stocks and a remainder, the seeded
 * shuffle and its demo route, card sliding, and plays, drops and flips onto the piles. They also
 * cover chain scoring and taking the lap's end. Most cases lay out a table with the fixture's
 * Table helper, call one RaceState method and compare the piles, stocks, score, popups and
 * recorded sounds it leaves.
 */
#include "tests/match/RaceFixture.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

namespace Vantro::Test {
namespace {

using RaceStateTest = RaceTest;

TEST_F(RaceStateTest, DealOfAFreshDeckFillsHandsPilesAndStocks)
{
    race.NewLap();
    const RaceState& s = race.state;
    EXPECT_EQ(s.CountCards(s.playerHand), 5);
    EXPECT_EQ(s.CountCards(s.computerHand), 5);
    EXPECT_EQ(race.leftPile.cards.size(), 1u);
    EXPECT_EQ(race.rightPile.cards.size(), 1u);
    // The counts 5 + 5 + 1 + 1 + 17 + 17 + 6 add up to 52, so they account for the whole deck.
    EXPECT_EQ(s.playerStock.size(), 17u);
    EXPECT_EQ(s.computerStock.size(), 17u);
    EXPECT_EQ(s.deck.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i) {
        // Player slots sit 61 pixels apart starting at x = 271, so slot 4 is at 271 + 244 = 515.
        EXPECT_EQ(s.playerHand[i].x, 271 + 61 * static_cast<int>(i));
        EXPECT_EQ(s.playerHand[i].First().y, 360.0f);
        EXPECT_FALSE(s.playerHand[i].First().faceDown);
        EXPECT_TRUE(s.computerHand[i].First().faceDown);
        EXPECT_EQ(s.computerHand[i].First().y, 160.0f);
    }
    // Every value appears once on the table, in the stocks or in the deck.
    std::vector<int> all = s.deck;
    all.insert(all.end(), s.playerStock.begin(), s.playerStock.end());
    all.insert(all.end(), s.computerStock.begin(), s.computerStock.end());
    for (const auto* hand : {&s.playerHand, &s.computerHand})
        for (const CardSlot& slot : *hand) all.push_back(slot.First().suit * 13 + slot.First().rank - 1);
    for (const CardSlot* pile : {&race.leftPile, &race.rightPile}) all.push_back(pile->Top().suit * 13 + pile->Top().rank - 1);
    std::sort(all.begin(), all.end());
    // Comparing the sorted values with 0..51 catches a duplicated card as well as a lost one.
    std::vector<int> expected(52);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(all, expected);
}

TEST_F(RaceStateTest, DealTakesHandsPilesAndStocksInDeckOrder)
{
    // Demos replay a deal from its shuffled deck, so the order the deck is dealt in is fixed.
    RaceState& s = race.state;
    // The expectations trace the deck from value 0 upward. The player hand takes 0-4 and the
    // computer hand 5-9. The right pile takes 10 before the left takes 11. The computer stock
    // takes 12-28, the player stock 29-45, and 46-51 stay in the deck.
    s.Deal();
    const auto value = [](const Card& card) { return card.suit * 13 + card.rank - 1; };
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(value(s.playerHand[i].First()), static_cast<int>(i));
        EXPECT_EQ(value(s.computerHand[i].First()), static_cast<int>(i) + 5);
    }
    EXPECT_EQ(value(race.rightPile.Top()), 10);
    EXPECT_EQ(value(race.leftPile.Top()), 11);
    EXPECT_EQ(s.computerStock.front(), 12);
    EXPECT_EQ(s.computerStock.back(), 28);
    EXPECT_EQ(s.playerStock.front(), 29);
    EXPECT_EQ(s.playerStock.back(), 45);
    EXPECT_EQ(s.deck, (std::vector<int>{46, 47, 48, 49, 50, 51}));
}

TEST_F(RaceStateTest, ShufflesInTheSameSecondGiveTheSameOrderAndTheSecondComesThroughTheDemoRoute)
{
    // Returns 777 whatever value is passed in, so any seed routed through the demo sync is
    // replaced by 777.
    struct ReplaySync : DemoSync {
        std::int64_t SyncLong(std::int64_t) override { return 777; }
        void SyncBytes(std::string&) override {}
    };
    auto order = [this](std::int64_t at) {
        // Setting seconds before each Shuffle decides the order. The deck is refilled with 0..51
        // so every call shuffles the same starting order.
        seconds = at;
        race.state.deck.resize(52);
        std::iota(race.state.deck.begin(), race.state.deck.end(), 0);
        race.state.Shuffle();
        return race.state.deck;
    };
    const std::vector<int> first = order(5000);
    // The game's own generator: the same deal on every machine.
    EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + 8), (std::vector<int>{38, 31, 27, 44, 51, 24, 25, 50}));
    EXPECT_EQ(order(5000), first);
    EXPECT_NE(order(5001), first);
    ReplaySync replay;
    race.services.sync = &replay;
    // With the replay sync installed, the seed from second 123456 goes through SyncLong and comes
    // back as 777. The result must therefore equal a plain shuffle at second 777.
    const std::vector<int> replayed = order(123456);
    // The sync is cleared so the comparison shuffle takes the plain route.
    race.services.sync = nullptr;
    EXPECT_EQ(replayed, order(777));
}

TEST_F(RaceStateTest, DealFromAnEmptyStockChangesNothing)
{
    // A 0 in a hand list leaves that slot empty, and no stock list is given. Slot 0 therefore has
    // no card, and the stock has none to give it.
    Table({0, 3, 4, 5, 6}, {7, 8, 9, 10, 11}, 2, 12);
    race.state.DealFromStock(race.state.playerHand[0], race.state.playerStock, 271, 360, Side::Player);
    EXPECT_TRUE(race.state.playerHand[0].Empty());
}

TEST_F(RaceStateTest, CardsSlideFiveAPixelsAndSnapWithinTen)
{
    Table({0, 3, 4, 5, 6}, {7, 8, 9, 10, 11}, 2, 12, {20});
    race.state.DealFromStock(race.state.playerHand[0], race.state.playerStock, 271, 360, Side::Player);
    Card& card = race.state.playerHand[0].First();
    EXPECT_TRUE(card.moving);
    // A card dealt from the stock starts at x = 190, 81 pixels left of its slot at 271, and is
    // marked as moving.
    EXPECT_EQ(card.x, 190.0f);
    race.state.AnimateCards(race.state.playerHand);
    // Each update moves the card 5 pixels, so 190 becomes 195. The y position already matches its
    // target of 360 and stays put.
    EXPECT_FLOAT_EQ(card.x, 195.0f);
    EXPECT_FLOAT_EQ(card.y, 360.0f);
    card.x = 261.0f;  // exactly 10 pixels away: snaps in this update
    race.state.AnimateCards(race.state.playerHand);
    EXPECT_EQ(card.x, 271.0f);
    // Snapping clears moving as well as setting x to the slot's 271.
    EXPECT_FALSE(card.moving);
}

TEST_F(RaceStateTest, PlayCardCreatesAFreshTopCardAndPlaysTheSideSound)
{
    Table({5, 3, 4, 5, 6}, {7, 8, 9, 10, 11}, 4, 12);
    race.state.PlayCard(race.state.playerHand[0], race.leftPile, 0, 5, Side::Player);
    race.state.PlayCard(race.state.computerHand[0], race.rightPile, 0, 7, Side::Computer);
    EXPECT_TRUE(race.state.playerHand[0].Empty());
    EXPECT_EQ(race.leftPile.cards.size(), 2u);
    // The new top card takes the left pile's position of 332.
    EXPECT_EQ(race.leftPile.Top().x, 332.0f);
    // lastPlayed points at the card just created on the right pile, not at the hand card it came
    // from.
    EXPECT_EQ(race.state.lastPlayed, &race.rightPile.Top());
    // The computer's hand cards are face down, but its played card lands face up.
    EXPECT_FALSE(race.rightPile.Top().faceDown);
    // Sounds are recorded in call order: 3 for the player's play, then 7 for the computer's.
    EXPECT_EQ(seams.sounds, (std::vector<int>{3, 7}));
}

TEST_F(RaceStateTest, TheLapEndIsTakenOnceAHandIsEmptyAndBothHandsEmptyIsALoss)
{
    struct Case {
        std::vector<int> player, computer;
        bool over;
        bool won;
    } cases[] = {
        {{1}, {2}, false, false},
        {{}, {2}, true, true},
        {{1}, {}, true, false},
        {{}, {}, true, false},
    };
    for (const Case& c : cases) {
        Table(c.player, c.computer, 4, 9);
        race.state.score = 42;
        race.state.clock = {55, 35, 1};
        // LapOver and Running are only reads. Only EndLap sets paused, held and lapRecorded, and
        // only when the lap is over.
        EXPECT_EQ(race.state.LapOver(), c.over);
        EXPECT_EQ(race.state.Running(), !c.over);
        EXPECT_FALSE(race.state.paused || race.state.held || race.state.lapRecorded) << "a read changes nothing";
        const std::optional<LapEnd> end = race.state.EndLap();
        EXPECT_FALSE(race.state.EndLap().has_value()) << "taken once";
        ASSERT_EQ(end.has_value(), c.over);
        EXPECT_EQ(race.state.paused && race.state.held && race.state.lapRecorded, c.over);
        if (!c.over) continue;
        // won is true only when the player alone has an empty hand. A computer win and both hands
        // empty count as losses.
        EXPECT_EQ(end->won, c.won);
        EXPECT_EQ(end->score, 42);
        // The clock is {hundredths, seconds, minutes}, so {55, 35, 1} reports 1 minute and 35
        // seconds and drops the 55 hundredths.
        EXPECT_EQ(end->minutes, 1);
        EXPECT_EQ(end->seconds, 35);
    }
    // Recording, saving and the dialog belong to the screens: the state itself hands up nothing.
    EXPECT_TRUE(seams.lapEnds.empty());
    // The profile's first lap keeps a score of 0 even though the state's score was 42.
    EXPECT_EQ(race.currentProfile->courses[0].laps[0].score, 0);
}

TEST_F(RaceStateTest, ADroppedCardGoesToTheLeftPileFirstThenTheRightWhenOverItAndFitting)
{
    constexpr int LeftX = Race::LeftPileX, RightX = Race::RightPileX, PileY = Race::PileY;
    struct Case {
        int rank, left, right;  // 0: the pile is empty
        int x, y;               // the card's top-left corner
        char pile;              // 'L', 'R' or '-' for none (back to its slot)
    } cases[] = {
        {5, 4, 6, LeftX, PileY, 'L'},
        {5, 4, 6, RightX, PileY, 'R'},
        {5, 9, 6, LeftX + 60, PileY, '-'},       // over the left only, does not fit it
        {5, 9, 6, RightX - 60, PileY - 73, 'R'}, // the right pile's far corner
        {5, 4, 6, 393, PileY, '-'},              // 61 from each pile: over neither
        {5, 4, 6, LeftX - 61, PileY, '-'},       // exactly 61 pixels left: not over (strict)
        {5, 4, 6, LeftX, PileY + 74, '-'},       // exactly 74 pixels down
        {5, 5, 5, LeftX, PileY, '-'},            // equal ranks never fit
        {13, 1, 9, LeftX, PileY, 'L'},           // a king on an ace
        {1, 9, 13, RightX, PileY, 'R'},          // an ace on a king
        {5, 0, 6, LeftX, PileY, '-'},            // an empty pile takes nothing
        {5, 0, 6, RightX, PileY, 'R'},
    };
    for (const Case& c : cases) {
        // A pile rank of 0 is laid out as 9 and then cleared, which leaves that pile empty. Every
        // hand card is a 9.
        Table({9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, c.left ? c.left : 9, c.right ? c.right : 9);
        if (!c.left) race.leftPile.cards.clear();
        if (!c.right) race.rightPile.cards.clear();
        // The result is the pile the card would land on, or nullptr, which sends the card back to
        // its slot. The left pile is checked before the right, and a pile must be under the card's
        // corner and take its rank.
        const CardSlot* pile = race.state.PileForDrop(c.rank, c.x, c.y);
        const CardSlot* expected = c.pile == 'L' ? &race.leftPile : c.pile == 'R' ? &race.rightPile : nullptr;
        EXPECT_EQ(pile, expected) << c.rank << " at " << c.x << "," << c.y;
    }
}

TEST_F(RaceStateTest, APlayerPlayScoresByTheChainShowsItsPopupAndRefillsTheSlot)
{
    struct Case {
        int chain;
        std::vector<int> stock;
        int slot;
        int points, chainAfter;
        int popup;  // the popup's value; 0 for none
    } cases[] = {
        {0, {30}, 0, 1, 1, 0},    // a first play: 1 point, no popup
        {1, {30}, 2, 11, 2, 2},   // the second of a chain shows "+2"
        {3, {}, 4, 31, 4, 4},     // the fourth, with an empty stock: the slot stays empty
    };
    for (const Case& c : cases) {
        Table({5, 5, 5, 5, 5}, {9, 9, 9, 9, 9}, 4, 12, c.stock);
        seams.sounds.clear();
        race.state.popups.clear();
        // Points are PlayScore of the chain before the play, so chain 3 gives 31 and then becomes
        // 4, with a popup showing 4. A chain of 0 scores 1 and shows no popup.
        race.state.chain = c.chain;
        race.state.score = 100;
        race.state.grip.dragging = true;
        // Speed is zeroed so that the 2.0 checked afterwards can only come from this play.
        race.playerCar.speed = 0.0f;
        race.state.PlayerPlay(c.slot, race.leftPile);
        EXPECT_EQ(race.leftPile.cards.size(), 2u);
        EXPECT_EQ(TopRank(race.leftPile), 5);
        EXPECT_EQ(race.state.score, 100 + c.points);
        EXPECT_EQ(race.state.chain, c.chainAfter);
        ASSERT_EQ(race.state.popups.size(), c.popup ? 1u : 0u);
        if (c.popup) {
            EXPECT_EQ(race.state.popups[0].value, c.popup);
            EXPECT_EQ(race.state.popups[0].x, static_cast<float>(Race::LeftPileX));
            EXPECT_EQ(race.state.popups[0].y, static_cast<float>(Race::PileY));
        }
        EXPECT_FLOAT_EQ(race.playerCar.speed, 2.0f);
        EXPECT_FALSE(race.state.grip.dragging);
        // Only the player's side sound, 3, is recorded, because the play goes through the player's
        // side.
        EXPECT_EQ(seams.sounds, std::vector<int>{3});
        const CardSlot& slot = race.state.playerHand[static_cast<std::size_t>(c.slot)];
        // Each stock holds at most one card, so it is empty afterwards whether or not the slot was
        // refilled.
        EXPECT_TRUE(race.state.playerStock.empty());
        ASSERT_EQ(slot.Empty(), c.stock.empty());
        if (slot.Empty()) continue;
        EXPECT_TRUE(slot.First().moving) << "the stock's card slides in from (190, 360)";
        EXPECT_EQ(slot.First().x, 190.0f);
        EXPECT_EQ(slot.First().destinationX, slot.x);
    }
    // A slot out of range or without a card lays nothing.
    Table({5, 0, 5, 5, 5}, {9, 9, 9, 9, 9}, 4, 12, {30});
    race.state.score = 0;
    // Slots -1 and 5 lie outside the five slots and slot 1 holds no card. None of the three
    // changes the pile, the score or the stock.
    for (const int slot : {-1, 5, 1}) race.state.PlayerPlay(slot, race.leftPile);
    EXPECT_EQ(race.leftPile.cards.size(), 1u);
    EXPECT_EQ(race.state.score, 0);
    EXPECT_EQ(race.state.playerStock.size(), 1u);
}

TEST_F(RaceStateTest, APressFlipsOnlyOnAnActiveSidePileWhileTheLapRuns)
{
    constexpr int LeftSideX = Race::LeftSideX, RightSideX = Race::RightSideX, PileY = Race::PileY;
    struct Case {
        bool active, paused, lapOver;
        int x, y;
        bool flips;
    } cases[] = {
        {true, false, false, LeftSideX, PileY, true},
        {true, false, false, RightSideX + 61, PileY + 74, true},  // the far corner is included
        {true, false, false, RightSideX + 62, PileY, false},
        {true, false, false, 400, 300, false},                     // between the side piles
        {false, false, false, LeftSideX + 5, PileY + 5, false},    // inactive
        {true, true, false, LeftSideX + 5, PileY + 5, false},      // paused
        {true, false, true, LeftSideX + 5, PileY + 5, false},      // the player's hand is empty
    };
    for (const Case& c : cases) {
        // The lap is made over by giving the player an empty hand.
        Table(c.lapOver ? std::vector<int>{} : std::vector<int>{9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, 2, 5);
        race.leftSide.SetActive(c.active);
        race.rightSide.SetActive(c.active);
        race.state.paused = c.paused;
        // A side pile's hit box runs 61 pixels right and 74 down from its corner with both edges
        // included, unlike the strict centre-pile bounds.
        EXPECT_EQ(race.state.FlipsAt(c.x, c.y), c.flips) << c.x << "," << c.y;
    }
}

TEST_F(RaceStateTest, AFlipLaysEachSidesStockCardOrTurnsItsPileUnder)
{
    struct Case {
        std::vector<int> playerStock, computerStock;
        std::vector<int> left, right;             // pile ranks, bottom first; empty: no cards
        std::vector<int> leftAfter, rightAfter;   // pile ranks afterwards, bottom first
        bool rightFaceDown;
    } cases[] = {
        {{7, 8}, {20}, {2, 3}, {5, 6}, {2, 3, 8}, {5, 6, 8}, true},  // value 7 = rank 8; 20 = rank 8
        {{}, {20}, {2, 3}, {5, 6}, {3, 2}, {5, 6, 8}, true},         // the left pile turned under
        {{}, {}, {2, 3, 4}, {5, 6}, {3, 4, 2}, {6, 5}, false},       // both turned under, face up
        {{}, {}, {}, {5}, {}, {5}, false},                           // an empty pile stays empty
    };
    for (const Case& c : cases) {
        Table({9, 9, 9, 9, 9}, {9, 9, 9, 9, 9}, 1, 1, c.playerStock, c.computerStock);
        for (auto [pile, ranks] : {std::pair{&race.leftPile, &c.left}, std::pair{&race.rightPile, &c.right}}) {
            pile->cards.clear();
            for (const int rank : *ranks) pile->cards.push_back(MakeCard(rank, *pile));
        }
        race.leftSide.SetActive(true);
        race.rightSide.SetActive(true);
        // Flip pairs the player's stock with the left pile and the computer's stock with the
        // right. A stock with cards puts its front value on top: 7 is rank 8, so {2, 3} becomes
        // {2, 3, 8}. An empty stock moves the pile's bottom card to the top, so {2, 3, 4} becomes
        // {3, 4, 2}.
        race.state.Flip();
        const auto ranks = [](const CardSlot& pile) {
            std::vector<int> out;
            for (const auto& card : pile.cards) out.push_back(card->rank);
            return out;
        };
        EXPECT_EQ(ranks(race.leftPile), c.leftAfter);
        EXPECT_EQ(ranks(race.rightPile), c.rightAfter);
        EXPECT_EQ(race.state.playerStock.size(), c.playerStock.empty() ? 0u : c.playerStock.size() - 1);
        EXPECT_EQ(race.state.computerStock.size(), c.computerStock.empty() ? 0u : c.computerStock.size() - 1);
        // A card laid from the computer's stock stays face down, but a right pile that was turned
        // under shows its top face up.
        EXPECT_EQ(race.rightPile.Top().faceDown, c.rightFaceDown);
        if (!race.leftPile.Empty()) {
            EXPECT_EQ(race.leftPile.Top().width, 71) << "a flipped card's logical size";
        }
        // Flip switches both side piles off, adds no score and plays no sound.
        EXPECT_FALSE(race.leftSide.active || race.rightSide.active);
        EXPECT_EQ(race.state.score, 0);
        EXPECT_TRUE(seams.sounds.empty());
    }
}

}  // namespace
}  // namespace Vantro::Test
