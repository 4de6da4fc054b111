/*
 * Checks the winner screen's fireworks and animation from the arithmetic up. Fireworks turns
 * random draws into a burst's base colour, spark life, angle, speed and sound; Particle and
 * ParticleSystem move, fade and drop sparks; WinnerScreen wraps angles, rounds positions and
 * places fading trail copies behind each spark. The last tests drive a shown WinnerScreen through
 * numbered framework updates, with a sync that returns a fixed number so each run draws the same:
 * bursts only while shown, the car turning, sparks added onto the sky, and the close button
 * raising Close once.
 */
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/data/DemoSync.h"
#include "game/match/SoundIds.h"
#include "game/screens/Fireworks.h"
#include "game/screens/WidgetWords.h"
#include "game/screens/WinnerScreen.h"
#include "tests/screens/FakeScreenContext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace Vantro::Test {
namespace {

// Every burst's arithmetic from its random draws (0-32767).
TEST(FireworksTest, BurstValuesFromDraws)
{
    struct Case {
        int draw;
        int base, life, angle;
        float speed;
    };
    // The rows fit base = 55 + draw % 200, life = 150 + draw % 100, angle = draw % 360 and speed =
    // (draw % 100) / 100; for 32767 that is 222, 217, 7 and 0.67.
    const Case cases[] = {
        {0, 55, 150, 0, 0.0f},          {199, 254, 249, 199, 0.99f}, {200, 55, 150, 200, 0.0f},
        {359, 214, 209, 359, 0.59f},    {360, 215, 210, 0, 0.6f},    {32767, 222, 217, 7, 0.67f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fireworks::Base(c.draw), c.base) << c.draw;
        EXPECT_EQ(Fireworks::Life(c.draw), c.life) << c.draw;
        EXPECT_FLOAT_EQ(Fireworks::Angle(c.draw), static_cast<float>(c.angle)) << c.draw;
        EXPECT_FLOAT_EQ(Fireworks::Speed(c.draw), c.speed) << c.draw;
    }
    // A channel lies between the burst's base and 254.
    struct Channel {
        int base, draw, value;
    };
    // The rows fit base + draw % (255 - base): base 100 spans 155 values, so draw 154 gives 254
    // and draw 155 wraps back to 100; base 254 always stays 254.
    const Channel channels[] = {{55, 0, 55}, {55, 199, 254}, {55, 200, 55}, {254, 12345, 254}, {100, 154, 254},
                                {100, 155, 100}, {222, 32767, 222 + 32767 % 33}};
    for (const Channel& c : channels) EXPECT_EQ(Fireworks::Channel(c.base, c.draw), c.value) << c.base << "," << c.draw;
    EXPECT_EQ(Fireworks::Sound(0), SoundFirework3);
    EXPECT_EQ(Fireworks::Sound(32767), SoundFirework5);
}

TEST(FireworksTest, SparksFlyFadeAndDie)
{
    struct Velocity {
        float angle, speed, vx, vy;
    };
    // The velocity is speed times the cosine and sine of the angle in degrees, so 45 degrees at
    // 0.5 gives 0.3536 for each component, and 270 degrees gives a negative vy.
    const Velocity velocities[] = {{0, 1, 1, 0}, {90, 1, 0, 1}, {180, 0.5f, -0.5f, 0}, {270, 0.99f, 0, -0.99f},
                                   {45, 0.5f, 0.353553f, 0.353553f}};
    for (const Velocity& v : velocities) {
        const Particle p(10, 20, v.angle, v.speed, 1, 2, 3, 255, 150);
        EXPECT_NEAR(p.vx, v.vx, 1e-4) << v.angle;
        EXPECT_NEAR(p.vy, v.vy, 1e-4) << v.angle;
    }

    // Alpha is 255 scaled by life over initial life and truncated: 149/150 gives 253.3, so 253,
    // and 75/150 gives 127.5, so 127.
    const std::pair<int, int> alphas[] = {{150, 255}, {149, 253}, {75, 127}, {1, 1}, {0, 0}};
    for (const auto& [life, alpha] : alphas) EXPECT_EQ(Particle::AlphaFor(life, 150), alpha) << life;

    // Life 150: alpha 253 after one update; gone after 151.
    Particle p(10, 20, 0, 1, 1, 2, 3, 255, 150);
    // One update takes life to 149, so alpha becomes 253, and x moves by vx of 1.
    EXPECT_TRUE(p.Update());
    EXPECT_EQ(p.alpha, 253);
    EXPECT_FLOAT_EQ(p.x, 11.0f);
    // A spark of life 150 survives 150 updates, reaching life 0, and dies on the 151st.
    for (int i = 2; i <= 150; ++i) ASSERT_TRUE(p.Update()) << i;
    EXPECT_FALSE(p.Update());
}

TEST(FireworksTest, TheSparkListKeepsItsOrderAsSparksDie)
{
    ParticleSystem sparks;
    // The fifth argument, read back as red, is set to each spark's life so the survivors can be
    // told apart and their order checked.
    for (const int life : {3, 1, 2, 0, 5}) sparks.Add(Particle(0, 0, 0, 0, life, 0, 0, 255, life));
    sparks.AddVelocity(0, 0.005f);
    sparks.Update();  // the spark of life 0 dies
    sparks.Update();  // and the one of life 1
    ASSERT_EQ(sparks.Count(), 3u);
    EXPECT_EQ(sparks.Particles()[0].red, 3);
    EXPECT_EQ(sparks.Particles()[1].red, 2);
    EXPECT_EQ(sparks.Particles()[2].red, 5);
    // The one AddVelocity call gives each spark a vy of 0.005, and two updates then move y to
    // 0.01.
    EXPECT_FLOAT_EQ(sparks.Particles()[0].y, 0.01f);
}

// A burst on each hundredth framework update: 300 sparks of one colour, channels 55-254; never
// more than three bursts' worth at once.
TEST(FireworksTest, BurstsComeEveryHundredUpdatesWithinTheirColours)
{
    // The seeds include 0 and values near the top of the unsigned range.
    for (const std::uint32_t seed : {0u, 1u, 1765000000u, 4000000000u}) {
        Fireworks fireworks(seed);
        std::size_t most = 0;
        for (int update = 1; update <= 1000; ++update) {
            const std::size_t before = fireworks.Sparks().Count();
            const int sound = fireworks.Update(update);
            const bool burst = update % Fireworks::BurstEvery == 0;
            EXPECT_EQ(sound != 0, burst) << update;
            if (!burst) continue;
            EXPECT_TRUE(sound == SoundFirework3 || sound == SoundFirework5);
            EXPECT_GE(fireworks.Sparks().Count(), Fireworks::SparksPerBurst + 0u);
            // A burst adds at most SparksPerBurst, even if sparks die in the same update.
            EXPECT_LE(fireworks.Sparks().Count(), before + Fireworks::SparksPerBurst);
            // The newest burst's sparks are appended, so the last one belongs to the burst just
            // made.
            const Particle& first = fireworks.Sparks().Particles().back();
            for (const int channel : {first.red, first.green, first.blue}) {
                EXPECT_GE(channel, 55);
                EXPECT_LE(channel, 254);
            }
            most = std::max(most, fireworks.Sparks().Count());
        }
        // A spark lives at most 249 updates and bursts come 100 apart, so a burst at 100 can still
        // be alive at 300 but not at 400: three bursts at most.
        EXPECT_LE(most, 3u * Fireworks::SparksPerBurst) << seed;
        for (const Particle& p : fireworks.Sparks().Particles()) {
            EXPECT_GE(p.initialLife, 150);
            EXPECT_LE(p.initialLife, 249);
        }
    }
}

TEST(FireworksTest, EverySparkFallsFasterEachUpdate)
{
    // Burst update numbers are the same whatever the seed; a single burst is made here.
    Fireworks fireworks(1);
    fireworks.Update(Fireworks::BurstEvery);
    const std::vector<Particle> before = fireworks.Sparks().Particles();
    // No spark dies in one update because every life is at least 150, so index i still names the
    // same spark.
    fireworks.Update(Fireworks::BurstEvery + 1);
    const std::vector<Particle>& after = fireworks.Sparks().Particles();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].vy - before[i].vy, Fireworks::Gravity, 1e-6f) << i;
        EXPECT_FLOAT_EQ(after[i].vx, before[i].vx) << i;
    }
}

TEST(WinnerScreenAngleTest, AnglesWrapIntoOneTurn)
{
    // Angles land in [0, 360): 720.25 loses two turns to give 0.25, and -10 gains one to give 350.
    const std::pair<float, float> cases[] = {{0, 0}, {359.5f, 359.5f}, {360, 0}, {720.25f, 0.25f}, {-10, 350}, {270.2f, 270.2f}};
    for (const auto& [angle, wrapped] : cases) EXPECT_NEAR(WinnerScreen::WrapDegrees(angle), wrapped, 1e-3) << angle;
    // Positions round to the nearest pixel, with 799.5 going up to 800 and -0.6 to -1.
    const std::pair<float, int> pixels[] = {{10.4f, 10}, {10.6f, 11}, {-0.6f, -1}, {799.5f, 800}};
    for (const auto& [position, pixel] : pixels) EXPECT_EQ(WinnerScreen::SparkPixel(position), pixel) << position;
}

// A trail copy lies copy x 3 updates back along the velocity, but never behind the burst.
TEST(WinnerScreenTrailTest, TrailCopiesFollowTheSparkBackToItsBurstAndFade)
{
    ASSERT_EQ(WinnerScreen::TrailSpacing, 3);
    struct Case {
        int age;  // updates since the burst
        int copy;
        float x, y;
    };
    // A copy steps back min(copy x 3, age) updates of velocity (1, -0.5): age 6, copy 1 steps 3 to
    // reach (97, 51.5), while copies 2 and 3 both stop at 6 steps, (94, 53).
    const Case cases[] = {{0, 1, 100, 50},   {0, 3, 100, 50}, {2, 1, 98, 51},      {6, 1, 97, 51.5f},
                          {6, 2, 94, 53},    {6, 3, 94, 53},  {100, 3, 91, 54.5f}};
    for (const Case& c : cases) {
        // Age is measured as initial life minus life, so taking age from life of 200 sets how many
        // updates the spark has lived.
        Particle spark(100, 50, 0, 0, 255, 255, 255, 255, 200);
        spark.vx = 1.0f;
        spark.vy = -0.5f;
        spark.life -= c.age;
        const WinnerScreen::SparkPoint at = WinnerScreen::TrailPoint(spark, c.copy);
        EXPECT_FLOAT_EQ(at.x, c.x) << c.age << " " << c.copy;
        EXPECT_FLOAT_EQ(at.y, c.y) << c.age << " " << c.copy;
    }
    // Each copy halves the alpha once more: 255 halved gives 127, divided by 8 gives 31, and 1
    // halved gives 0.
    const std::tuple<int, int, int> alphas[] = {{255, 1, 127}, {255, 3, 31}, {1, 1, 0}, {0, 2, 0}};
    for (const auto& [alpha, copy, faded] : alphas) EXPECT_EQ(WinnerScreen::TrailAlpha(alpha, copy), faded) << alpha;
}

struct FixedSync : DemoSync {
    // Returns the same number whatever it is asked, so the screen built with it draws the same way
    // in every run.
    std::int64_t SyncLong(std::int64_t) override { return 1765000000; }
    void SyncBytes(std::string&) override {}
};

class WinnerScreenTest : public ContextTest {
protected:
    WinnerScreenTest()
    {
        // x.png is 40 x 20 like the close-button area skipped later, and part.png is the 8 x 8
        // spark picture the coverage check assumes.
        WritePicture("media/UI/x.png", 40, 20, 0xFF808080);
        WritePicture("media/UI/xrollover.png", 40, 20, 0xFF808080);
        WritePicture("media/game/part.png", 8, 8, 0xFFFFFFFF);
        winner = std::make_unique<WinnerScreen>(context, sync);
        winner->Resize(0, 0, 800, 600);
        Manager().AddWidget(winner.get());
        ShowWidget(*winner);
        Manager().SetFocus(winner.get());
    }
    // The screen leaves the manager before the unique_ptr frees it.
    ~WinnerScreenTest() override { Manager().RemoveWidget(winner.get()); }

    // Framework updates numbered from `first`.
    void FrameworkUpdates(int first, int count)
    {
        for (int i = 0; i < count; ++i) {
            // The screen times bursts by the framework's update number, so each update has to be
            // numbered before it runs.
            context.framework.updateCount = first + i;
            Manager().UpdateFrame();
        }
    }
    std::size_t Sparks() const { return winner->fireworks.Sparks().Count(); }

    FixedSync sync;
    std::unique_ptr<WinnerScreen> winner;
};

TEST_F(WinnerScreenTest, TheFirstBurstComesOnAHundredthUpdateWhileShown)
{
    FrameworkUpdates(1, 99);
    EXPECT_EQ(Sparks(), 0u);
    HideWidget(*winner);
    // Update 100 passes while the screen is hidden, so no burst is made.
    FrameworkUpdates(100, 50);
    EXPECT_EQ(Sparks(), 0u) << "hidden, it waits";
    EXPECT_TRUE(sounds->played.empty());

    ShowWidget(*winner);
    // Shown again from update 150, the next hundredth update is 200, which makes one burst of 300
    // sparks and one sound.
    FrameworkUpdates(150, 51);
    EXPECT_EQ(Sparks(), 300u);
    ASSERT_EQ(sounds->played.size(), 1u);
    EXPECT_TRUE(sounds->played[0] == SoundFirework3 || sounds->played[0] == SoundFirework5);

    // Sparks in flight stay as they are while the screen is hidden.
    HideWidget(*winner);
    const float x = winner->fireworks.Sparks().Particles()[0].x;
    // 400 hidden updates would otherwise have killed every spark, since no life exceeds 249.
    FrameworkUpdates(201, 400);
    ASSERT_EQ(Sparks(), 300u);
    EXPECT_EQ(winner->fireworks.Sparks().Particles()[0].x, x);
}

// The car keeps turning 0.2 degrees an update, its angle held within one turn.
TEST_F(WinnerScreenTest, TheCarTurnsForEver)
{
    FrameworkUpdates(1, 4000);
    // Starting at 270, 4000 updates of 0.2 add 800 degrees, giving 1070, which wraps to 350.
    EXPECT_NEAR(winner->car.angle, std::fmod(270.0f + 4000 * 0.2f, 360.0f), 0.05f);
    // 359.9 plus one step of 0.2 is 360.1, which has to wrap to 0.1 rather than stay above one
    // turn.
    winner->car.angle = 359.9f;
    FrameworkUpdates(4001, 1);
    EXPECT_GE(winner->car.angle, 0.0f);
    EXPECT_NEAR(winner->car.angle, 0.1f, 1e-3f);
    EXPECT_EQ(winner->car.source.width, 48);
}

// Each spark's picture has its top-left corner at the spark's rounded position.
// Each spark's picture (8 x 8 here) is drawn with its corner on the rounded position, its trail
// behind it, and nothing else; the sparks add onto what lies below.
TEST_F(WinnerScreenTest, SparksAndTrailsAreAddedAtTheirRoundedPositions)
{
    // After 130 updates the burst at 100 is 30 updates old, and none of its sparks has died.
    FrameworkUpdates(1, 130);
    ASSERT_EQ(Sparks(), 300u);
    constexpr std::uint32_t Sky = 0xFF000060u;  // dark blue
    Zest::MemoryImage image;
    image.CreateBlank(800, 600);
    image.FillRect(Zest::Rect(0, 0, 800, 600), Zest::Color(0, 0, 0x60), Zest::DRAW_MODE_NORMAL);
    Zest::Graphics g(&image);
    winner->Draw(&g);

    constexpr int Side = 8;
    std::vector<bool> covered(800 * 600, false);
    // Marks the 8 x 8 square a spark picture covers at the rounded position, clipped to the
    // window.
    const auto cover = [&](float x, float y) {
        for (int dy = 0; dy < Side; ++dy)
            for (int dx = 0; dx < Side; ++dx) {
                const int px = WinnerScreen::SparkPixel(x) + dx, py = WinnerScreen::SparkPixel(y) + dy;
                if (px >= 0 && px < 800 && py >= 0 && py < 600) covered[py * 800 + px] = true;
            }
    };
    for (const Particle& p : winner->fireworks.Sparks().Particles()) {
        cover(p.x, p.y);
        for (int copy = 1; copy <= WinnerScreen::TrailCopies; ++copy) {
            const WinnerScreen::SparkPoint at = WinnerScreen::TrailPoint(p, copy);
            cover(at.x, at.y);
        }
    }
    // The close button is drawn too, so its area is left out of the check.
    const Zest::Rect closeButton(5, 8, 40, 20);
    int drawn = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (closeButton.Contains(x, y)) continue;
            const std::uint32_t pixel = image.PixelAt(x, y);
            if (!covered[y * 800 + x]) {
                ASSERT_EQ(pixel, Sky) << x << ", " << y;
                continue;
            }
            ++drawn;
            // Adding onto the sky can only raise the blue byte, never lower it.
            EXPECT_GE(pixel & 0xFF, Sky & 0xFF) << "added: the sky's blue stays, " << x << ", " << y;
            // Burst channels are at least 55, so a covered pixel gains some red or green.
            EXPECT_NE(pixel & 0xFFFF00, 0u) << "the burst's colour is added, " << x << ", " << y;
        }
    }
    EXPECT_GT(drawn, 0);
}

// Close raises the winner's Close once; where it leads is the flow's (ScreenFlowTest).
TEST_F(WinnerScreenTest, CloseRaisesCloseOnceAndNotWhileAScreenChangeFades)
{
    // (10, 12) lies inside the close button's area at (5, 8), 40 x 20.
    Click(10, 12);
    const std::vector<FakeScreenContext::Raised> once{{Screen::Winner, ScreenEvent::Close, winner.get()}};
    EXPECT_EQ(context.raised, once);
    // A click still reaching the screen during the fade (handed to it straight) starts no
    // second change.
    context.changing = true;
    // The click is sent straight to the screen, with context.changing standing for a fade already
    // under way.
    winner->MouseDown(10, 12, 1);
    EXPECT_EQ(context.raised, once);
}

}  // namespace
}  // namespace Vantro::Test
