#include "game/screens/CreditsScreen.h"
#include "game/screens/WidgetWords.h"
#include "tests/screens/FakeScreenContext.h"

namespace Vantro::Test {
namespace {

TEST(CreditsScreenOpacityTest, TheSizeOfAlphaCappedAtOpaque)
{
    const std::pair<int, int> cases[] = {{255, 255}, {256, 255}, {-256, 255}, {-255, 255}, {0, 0}, {-1, 1}, {128, 128}};
    for (const auto& [alpha, opacity] : cases) EXPECT_EQ(CreditsScreen::Opacity(alpha), opacity) << alpha;
}

// The texts take turns: 1600 updates still, 255 fading out, 256 fading in, and back again.
TEST_F(ContextTest, CreditsTextsAlternateWithFades)
{
    CreditsScreen credits(context);
    credits.Resize(0, 0, 800, 600);
    Manager().AddWidget(&credits);
    credits.Reset();

    struct Step {
        int update;  // updates since the screen was opened
        int alpha;
        const std::string* text;
    };
    const std::string* staff = &CreditsScreen::StaffText;
    const std::string* closing = &CreditsScreen::ClosingText;
    const Step steps[] = {
        {1599, 255, staff},    {1600, 254, staff},    {1854, 0, staff},      {1855, -1, closing},
        {2110, -256, closing}, {2300, -256, closing}, {3199, -256, closing}, {3200, -255, closing},
        {3455, 0, closing},    {3456, 1, staff},      {3711, 256, staff},    {4800, 255, staff},
    };
    int done = 0;
    for (const Step& step : steps) {
        Updates(step.update - done);
        done = step.update;
        EXPECT_EQ(credits.alpha, step.alpha) << "after " << step.update;
        EXPECT_EQ(credits.shownText, step.text) << "after " << step.update;
    }

    // Hidden, nothing moves; opened again, it starts over.
    HideWidget(credits);
    Updates(2000);
    EXPECT_EQ(credits.alpha, 255);
    credits.alpha = -100;  // as if closed halfway through the closing text's fade-in
    credits.step = 1;
    credits.counter = 1000;
    credits.Reset();
    EXPECT_EQ(credits.alpha, 255);
    EXPECT_EQ(credits.shownText, staff);
    ShowWidget(credits);
    Updates(1599);
    EXPECT_EQ(credits.alpha, 255);
    Updates(1);
    EXPECT_EQ(credits.alpha, 254);  // the staff text fades out, as on the first opening
    Manager().RemoveWidget(&credits);
}

}  // namespace
}  // namespace Vantro::Test
