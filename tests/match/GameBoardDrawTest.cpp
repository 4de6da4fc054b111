// The race board drawn into an 800 x 600 picture with small generated pictures of one colour
// each, probed where the layout puts each piece, so a probe tells which piece lies on top.
#include "framework/graphics/DDImage.h"
#include "game/data/RaceKeys.h"
#include "tests/graphics/FakeFont.h"
#include "tests/match/RaceFixture.h"

#include <cstdint>

namespace Vantro::Test {
namespace {

constexpr std::uint32_t Table_ = 0xFF203040, Back = 0xFF0000C0, SideColor = 0xFF808000, Rollover = 0xFFFF00FF;
constexpr std::uint32_t ScorePanel = 0xFF101010, LapPanel = 0xFF202020, PausePanel = 0xFF303030, TimePanel = 0xFF404040;

// A card face shows its rank in the blue byte.
constexpr std::uint32_t Face(int rank)
{
    return 0xFFF00000u | static_cast<std::uint32_t>(rank);
}

// A car cell shows its frame number in the blue byte.
constexpr std::uint32_t CarCell(int frame)
{
    // Car cells use red byte 0x40 where faces use 0xF0, so a probe never mistakes one for the
    // other.
    return 0xFF400000u | static_cast<std::uint32_t>(frame);
}

std::shared_ptr<Zest::MemoryImage> Solid(int w, int h, std::uint32_t argb)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h), argb);
    auto image = std::make_shared<Zest::MemoryImage>();
    image->SetPixels(pixels.data(), w, h);
    return image;
}

std::shared_ptr<Zest::MemoryImage> CarSheet()
{
    // A 16 x 4 grid of 48-pixel cells, 768 x 192 pixels, each filled with its row-major index, so
    // row 2, column 0 is frame 32.
    constexpr int Cell = 48, Columns = 16, Rows = 4;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(Cell * Columns * Cell * Rows));
    for (int y = 0; y < Cell * Rows; ++y)
        for (int x = 0; x < Cell * Columns; ++x)
            pixels[static_cast<std::size_t>(y * Cell * Columns + x)] = CarCell(y / Cell * Columns + x / Cell);
    auto image = std::make_shared<Zest::MemoryImage>();
    image->SetPixels(pixels.data(), Cell * Columns, Cell * Rows);
    return image;
}

class GameBoardDrawTest : public RaceTest {
protected:
    GameBoardDrawTest()
    {
        // media.background holds the address of the unique_ptr member, so the picture made a few
        // lines later is the one the board draws.
        media.background = &background;
        media.cars = cars.get();
        media.cardBack = back.get();
        media.cardRollover = rollover.get();
        media.scorePanel = scorePanel.get();
        media.lapPanel = lapPanel.get();
        media.pauseMenuPanel = pausePanel.get();
        media.timePanel = timePanel.get();
        media.smallFont = &small;
        media.largeFont = &large;
        background = std::make_unique<Zest::DDImage>();
        std::vector<std::uint32_t> table(800 * 600, Table_);
        background->SetPixels(table.data(), 800, 600);
        // Both side piles share one 61 x 74 picture.
        race.leftSide.picture = race.rightSide.picture = Solid(61, 74, SideColor);
    }

    // Every card on the table shows its face picture.
    void GiveFaces()
    {
        auto give = [](CardSlot& slot) {
            // Gives each card a solid face carrying its rank, so probes can tell cards apart.
            for (auto& card : slot.cards) card->picture = Solid(61, 74, Face(card->rank));
        };
        for (CardSlot& slot : race.state.playerHand) give(slot);
        for (CardSlot& slot : race.state.computerHand) give(slot);
        give(race.leftPile);
        give(race.rightPile);
    }

    void Draw()
    {
        // Media is handed over again before each draw, so a test's later change to media, such as
        // a cleared score panel, takes effect.
        board.SetMedia(media);
        // Drawing goes into screen, which starts black and keeps whatever earlier draws left
        // there.
        Zest::Graphics g(&screen);
        board.Draw(&g);
    }

    std::uint32_t At(int x, int y) const { return screen.PixelAt(x, y); }

    struct Probe {
        int x, y;
        std::uint32_t expected;
        const char* what;
    };
    void ExpectProbes(std::initializer_list<Probe> probes) const
    {
        for (const Probe& p : probes) EXPECT_EQ(At(p.x, p.y), p.expected) << p.what << " at " << p.x << ", " << p.y;
    }

    std::unique_ptr<Zest::DDImage> background;
    std::shared_ptr<Zest::MemoryImage> cars = CarSheet(), back = Solid(61, 74, Back);
    std::shared_ptr<Zest::MemoryImage> rollover = Solid(10, 10, Rollover);
    std::shared_ptr<Zest::MemoryImage> scorePanel = Solid(100, 40, ScorePanel), lapPanel = Solid(400, 96, LapPanel);
    std::shared_ptr<Zest::MemoryImage> pausePanel = Solid(264, 40, PausePanel), timePanel = Solid(200, 40, TimePanel);
    Zest::Test::FakeFont small, large;
    BoardMedia media;
    // A copy of a solid black 800 x 600 image; the board draws straight into this member.
    Zest::MemoryImage screen = *Solid(800, 600, 0xFF000000);
};

TEST_F(GameBoardDrawTest, PiecesLieInTheirLayersFromTheTableToTheButtons)
{
    // Player hand 5 to 9, computer hand 3 then four 12s, piles topped by 4 and 11, then 17 player
    // stock values and 9 computer ones.
    Table({5, 6, 7, 8, 9}, {3, 12, 12, 12, 12}, 4, 11, std::vector<int>(17, 30), std::vector<int>(9, 40));
    GiveFaces();
    RaceState& state = race.state;
    Card& travelling = state.computerHand[0].First();  // the computer's card on its way, face up
    travelling.faceDown = false;
    travelling.x = 300.0f, travelling.y = 200.0f;
    Card& dragged = state.playerHand[2].First();  // the player's 7 held over the left pile
    dragged.StartDrag();
    dragged.x = 340.0f, dragged.y = 262.0f;
    Card& sliding = state.playerHand[4].First();  // a stock card sliding home, under the lap panel
    sliding.moving = true;
    sliding.x = 200.0f, sliding.y = 480.0f;
    Card& underDragged = state.playerHand[3].First();  // another one passing under the held card
    underDragged.moving = true;
    underDragged.x = 360.0f, underDragged.y = 290.0f;
    board.rolloverShown = true;
    board.rolloverX = 332, board.rolloverY = 360;
    // With drawBoxes set the small fake font marks the screen, so the score text probe can find
    // white above its panel.
    small.drawBoxes = true;
    Draw();

    ExpectProbes({
        {700, 300, Table_, "the table"},
        {275, 265, SideColor, "left side pile"},
        {570, 330, SideColor, "right side pile"},
        {460, 300, Face(11), "right pile's top card"},
        {335, 320, Face(4), "left pile's top card"},
        {335, 210, Face(3), "the travelling card above the computer's hidden cards"},
        {380, 170, Back, "a hidden computer card"},
        {380, 300, Face(7), "the dragged card above the pile, the travelling and the sliding card"},
        {410, 350, Face(8), "the sliding card beside the dragged one"},
        {190, 360, Back, "player stock: the first back"},
        {254, 437, Back, "player stock: the fifth back, for 17 values"},
        {255, 438, Table_, "player stock: no sixth back"},
        {252, 235, Back, "computer stock: the third back, for 9 values"},
        {253, 236, Table_, "computer stock: no fourth back"},
        {340, 400, Face(6), "a resting player card"},
        {335, 362, Rollover, "the rollover frame, one pixel right of the card"},
        {332, 362, Face(6), "left of the rollover frame"},
        {220, 490, Face(9), "the sliding card above the stock"},
        {220, 520, LapPanel, "the lap panel above the sliding card"},
        {5, 5, ScorePanel, "score panel"},
        {540, 590, PausePanel, "pause-and-menu panel"},
        {790, 5, TimePanel, "time panel"},
        {74, 20, 0xFFFFFFFF, "the score text above its panel"},
        {580, 570, RecordingSeams::ButtonColor, "the buttons above the panels"},
    });
    // The buttons are drawn once for the one board draw.
    EXPECT_EQ(seams.buttonDraws, 1);
}

TEST_F(GameBoardDrawTest, TheKeyboardsHighlightItsPickedCardAndARefusedCardShow)
{
    const RaceKeys keys;
    race.services.keys = &keys;
    Table({5, 9, 6, 9, 9}, {9, 9, 9, 9, 9}, 4, 11);
    GiveFaces();
    Draw();
    // Before any key no gold ring shows 4 pixels left of the right pile.
    EXPECT_EQ(At(Race::RightPileX - 4, Race::PileY + 30), Table_) << "no highlight before a key";
    EXPECT_EQ(At(333, 400), Face(9));

    race.state.keyGrip.cursorShown = true;
    race.state.keyGrip.cursorAt = CursorPlace::RightPile;
    race.state.keyGrip.pickedSlot = 0;
    // S stands for the second hand slot, a 9, which fits neither pile top, 4 or 11.
    board.KeyDown('S');  // a 9 fits neither pile
    Draw();
    ExpectProbes({
        {Race::RightPileX - 4, Race::PileY + 30, 0xFFFFCC28, "the gold ring beside the highlighted pile"},
        {Race::RightPileX + 30, Race::PileY + 30, Face(11), "the pile inside it"},
        {301, 355, Face(5), "the picked card, lifted"},
        {301, 430, Table_, "where its foot was"},
        {272, 350, Rollover, "the frame on the picked card"},
        {333, 400, Table_, "the refused card shaken right"},
        {336, 400, Face(9), ""},
    });

    race.state.keyGrip.LetGo();
    // LetGo drops the picked card, so this draw shows slot 0 back down while the frame moves to
    // the waiting slot 2.
    race.state.keyGrip.pendingSlot = 2;  // fits both piles, waits for a pile key
    Draw();
    ExpectProbes({{394, 360, Rollover, "the frame on the waiting card"}, {301, 355, Table_, "card 1 back down"}});
}

TEST_F(GameBoardDrawTest, TheLowerCarIsDrawnOnTopFromItsSheetCell)
{
    media.scorePanel = nullptr;  // the cars run under it at the top of the window
    struct Case {
        float playerAngle, computerAngle;
        int x, y;  // probe
        std::uint32_t expected;
    } cases[] = {
        {270.0f, 270.0f, 400, 40, CarCell(0)},    // both on the line: the player's car is lower
        {270.0f, 270.0f, 400, 10, CarCell(32)},   // the computer's car above it on the screen
        {300.0f, 90.0f, 577, 80, CarCell(3)},     // 30 degrees on: the player's fourth frame
        {300.0f, 90.0f, 410, 575, CarCell(48)},   // the computer's car at the bottom, frame 16 of its rows
    };
    for (const Case& c : cases) {
        race.playerCar.angle = c.playerAngle;
        race.computerCar.angle = c.computerAngle;
        // Each car is updated once after its angle is set, before the draw reads it.
        race.playerCar.Update(nullptr, nullptr, nullptr);
        race.computerCar.Update(nullptr, nullptr, nullptr);
        Draw();
        EXPECT_EQ(At(c.x, c.y), c.expected) << c.playerAngle << "/" << c.computerAngle;
    }
}

TEST_F(GameBoardDrawTest, HeadUpTextsDrawEveryShadowFirstThenTheWhiteTexts)
{
    Table({5, 6, 7, 0, 9}, {3, 12, 12, 12, 12}, 4, 11, std::vector<int>(17, 30), std::vector<int>(9, 40));
    race.state.score = 123;
    // The clock {99, 7, 65} prints as 65:07; again the first field does not show.
    race.state.clock = {99, 7, 65};
    // A lap counter of 2 makes the large lap text read 3/5.
    race.currentProfile->courses[0].lapCounter = 2;
    // The popup at 332.7, 100.2 draws at 332, 100 with its shadow at 333, 101, and alpha 127.6
    // becomes 127: positions and alpha are truncated.
    race.state.popups.emplace_back(332.7f, 100.2f, 3);
    race.state.popups.back().alpha = 127.6f;
    Draw();

    using Call = Zest::Test::FakeFont::Call;
    const Zest::Color black = Zest::Color::Black, white = Zest::Color::White;
    // Each head-up shadow sits 2 pixels right of and below its text; the popup's shadow sits only
    // 1 pixel off.
    const Call shadows[] = {{382, 502, "21", black},       {382, 132, "14", black},
                            {337, 482, "Your Cards", black}, {316, 112, "Computer's Cards", black},
                            {72, 26, "00000123", black},     {677, 26, "65:07", black}};
    const Call texts[] = {{380, 500, "21", white},       {380, 130, "14", white},
                          {335, 480, "Your Cards", white}, {314, 110, "Computer's Cards", white},
                          {70, 24, "00000123", white},     {675, 24, "65:07", white}};
    const Call popups[] = {{333, 101, "+3", Zest::Color(0, 0, 0, 127)}, {332, 100, "+3", Zest::Color(0, 255, 0, 127)}};
    // The small font must see all six shadows, then the six white texts, then the popup's shadow
    // and the popup.
    std::vector<Call> want(std::begin(shadows), std::end(shadows));
    want.insert(want.end(), std::begin(texts), std::end(texts));
    want.insert(want.end(), std::begin(popups), std::end(popups));
    ASSERT_EQ(small.calls.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(small.calls[i].text, want[i].text) << i;
        EXPECT_EQ(small.calls[i].x, want[i].x) << want[i].text;
        EXPECT_EQ(small.calls[i].y, want[i].y) << want[i].text;
        EXPECT_EQ(small.calls[i].color, want[i].color) << want[i].text;
    }
    // The lap text goes through the large font: black shadow at 27, 578 first, then white at 25.
    ASSERT_EQ(large.calls.size(), 2u);
    EXPECT_EQ(large.calls[0].text, "3/5");
    EXPECT_EQ(large.calls[0].x, 27);
    EXPECT_EQ(large.calls[0].y, 578);
    EXPECT_EQ(large.calls[0].color, black);
    EXPECT_EQ(large.calls[1].x, 25);
    EXPECT_EQ(large.calls[1].color, white);

    // With no player there is no course to read: the lap reads 1/5.
    race.SetCurrentProfile(nullptr);
    large.calls.clear();
    Draw();
    ASSERT_EQ(large.calls.size(), 2u);
    EXPECT_EQ(large.calls[1].text, "1/5");
}

TEST_F(GameBoardDrawTest, NoTravellingOrDraggedCardMeansNoExtraCardIsDrawn)
{
    // Every computer card hidden and none held: before the mend the board drew "slot -1".
    Table({5, 6, 7, 8, 9}, {3, 12, 12, 12, 12}, 4, 11);
    GiveFaces();
    race.state.grip.dragging = true;  // a grip left over from a card that was laid meanwhile
    Draw();
    // Slots lie 61 pixels apart from x 275; each one must still show its own picture, backs above
    // and faces below.
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(At(275 + 61 * s, 165), Back) << "computer slot " << s;
        EXPECT_EQ(At(275 + 61 * s, 365), Face(5 + s)) << "player slot " << s;
    }
    // The left pile's 4 is still on top.
    EXPECT_EQ(At(335, 265), Face(4));
}

// The paused picture follows the race's update (while the board shows); drawing leaves it be.
TEST_F(GameBoardDrawTest, PausedPictureFollowsTheUpdateButNotAHeldRaceNorTheDraw)
{
    // calls lists what one update passes to overlayShown; an empty list means nothing is reported.
    struct Case {
        bool paused, held, visible;
        std::vector<bool> calls;
    } cases[] = {
        {false, false, true, {false}},
        {true, false, true, {true}},
        {true, true, true, {}},
        {true, false, false, {}},
    };
    // A held race or a hidden board gets no report even while paused.
    for (const Case& c : cases) {
        Table({5, 6, 7, 8, 9}, {3, 12, 12, 12, 12}, 4, 11);
        seams.overlayShown.clear();
        race.state.paused = c.paused;
        race.state.held = c.held;
        board.visible = c.visible;
        Draw();
        EXPECT_TRUE(seams.overlayShown.empty()) << "a draw changes nothing";
        // Only board.Update reports the paused picture; the draw above must not.
        board.Update();
        EXPECT_EQ(seams.overlayShown, c.calls) << c.paused << c.held << c.visible;
    }
}

TEST_F(GameBoardDrawTest, MissingMediaAreSkipped)
{
    // Short stocks, two player values and one computer value.
    Table({5, 6, 7, 8, 9}, {3, 12, 12, 12, 12}, 4, 11, {30, 31}, {40});
    race.leftSide.picture = race.rightSide.picture = nullptr;
    race.state.popups.emplace_back(332.0f, 100.0f, 2);
    race.services.buttons = nullptr;
    // A copy of the screen from before the draw; with empty media, no side pictures and no buttons
    // service, the draw must leave every sampled pixel as it was.
    const Zest::MemoryImage before = screen;
    board.SetMedia(BoardMedia());
    Zest::Graphics g(&screen);
    board.Draw(&g);
    // Samples every seventh pixel in both directions.
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 800; x += 7) ASSERT_EQ(screen.PixelAt(x, y), before.PixelAt(x, y)) << x << ", " << y;
}

}  // namespace
}  // namespace Vantro::Test
