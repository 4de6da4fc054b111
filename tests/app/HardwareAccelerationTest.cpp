/*
 * Tests what the application decides about hardware acceleration at the end of a run, and how the
 * stored Is3D choice is read and kept when a display is made. Each case of the table builds an
 * application over a fake display backend, sets how the accelerated renderer, the 3D tester and
 * the frames went, and lets the application go out of scope. The message-box hook then shows
 * whether a question was asked, and a fresh application reads back what was stored. The last two
 * tests check that automatic 3D follows a stored choice and that a screen mode switch keeps the 3D
 * choice its caller passed.
 */
#include "framework/app/ZestAppBase.h"
#include "framework/graphics/DDInterface.h"
#include "framework/platform/MessageBox.h"
#include "framework/platform/Platform.h"
#include "tests/graphics/DisplayTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Zest {
namespace {

using Test::FakeBackend;

// Expected text when 3D was switched on automatically with nothing stored and both the renderer
// and the tester accepted it.
const char* const kKeepQuestion =
    "Hardware Acceleration was switched on during this session.\r\n"
    "If this resulted in slower performance, it should be switched off.\r\n"
    "Would you like to keep Hardware Acceleration switched on?";
// Expected text when a choice was already stored but the accelerated renderer failed to show a
// frame.
const char* const kProblemQuestion =
    "Hardware Acceleration may not have been working correctly during this session.\r\n"
    "If you noticed graphics problems, you may want to turn off Hardware Acceleration.\r\n"
    "Would you like to keep Hardware Acceleration switched on?";

// Each instance works on its own product name, so every case reads and writes its own registry
// values; the using-declaration makes ReadStored3DChoice callable from the tests.
class AccelerationApp : public ZestAppBase {
public:
    explicit AccelerationApp(const std::string& product)
    {
        productName = product;
        registryKey = "ZestAppFramework\\Test";
        // The expected dialog title begins with this owner name.
        ownerName = "Vantro";
    }
    using ZestAppBase::ReadStored3DChoice;
};

// One recorded call of the message-box hook.
struct Question {
    std::string title, text;
    int flags;
};

// How the run went, and what the player answers.
struct Case {
    const char* name;
    bool autoEnabled;
    int stored;             // -1 nothing stored, else the stored Is3D
    bool accelerated;       // the accelerated renderer opened
    bool testPasses;        // the 3D tester's verdict
    bool framesFailed;      // the accelerated renderer failed to show a frame
    bool screenSaver;
    int answer;             // 0: the headless fallback answers
    const char* question;   // null: nothing asked
    int expectStored;       // -1 nothing stored afterwards
};

// TesterRefused asks nothing and stores nothing, RendererRefused asks nothing but stores 0,
// ProblemsScreenSaver never asks and leaves the stored 1, and NotAutoEnabled asks nothing even
// though frames failed.
const Case kCases[] = {
    {"KeepHeadless", true, -1, true, true, false, false, 0, kKeepQuestion, 1},
    {"SwitchOff", true, -1, true, true, false, false, IdNo, kKeepQuestion, 0},
    {"TesterRefused", true, -1, true, false, false, false, IdYes, nullptr, -1},
    {"RendererRefused", true, -1, false, true, false, false, IdYes, nullptr, 0},
    {"ProblemsSwitchOff", true, 1, true, true, true, false, IdNo, kProblemQuestion, 0},
    {"ProblemsKeep", true, 1, true, true, true, false, IdYes, kProblemQuestion, 1},
    {"ProblemsScreenSaver", true, 1, true, true, true, true, IdNo, nullptr, 1},
    {"NoProblems", true, 1, true, true, false, false, IdNo, nullptr, 1},
    {"NotAutoEnabled", false, -1, true, true, true, false, IdNo, nullptr, -1},
};

// Reads through a new application, so it sees what the destroyed one wrote; -1 when
// RegistryReadBoolean finds no value.
int StoredIs3D(const std::string& product)
{
    AccelerationApp reader(product);
    bool value = false;
    return reader.RegistryReadBoolean("Is3D", value) ? int{value} : -1;
}

TEST(HardwareAccelerationTest, QuestionsAtTheEndOfARunAndTheStoredChoice)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string product = std::string("accel_") + c.name;
        std::vector<Question> asked;
        {
            AccelerationApp app(product);
            if (c.stored >= 0) {
                ASSERT_TRUE(app.RegistryWriteBoolean("Is3D", c.stored == 1));
            }
            app.messageBox = [&](const PlatformWindow* parent, const std::string& title, const std::string& text,
                                 int flags) {
                asked.push_back({title, text, flags});
                // A nonzero answer is returned directly; 0 shows the real platform box, which in
                // the headless KeepHeadless case still leaves 1 stored.
                return c.answer ? c.answer : ShowMessageBox(parent, title, text, flags);
            };
            auto backend = std::make_unique<FakeBackend>();
            FakeBackend* fake = backend.get();
            fake->acceleratedResult = c.accelerated ? DisplayResult::Ok : DisplayResult::SurfaceFailed;
            app.display = std::make_unique<DDInterface>(std::move(backend));
            app.display->test3D = [&c](DisplayBackend&, const std::string&, int, std::string&) {
                return c.testPasses;
            };
            // 3D is requested before Init, so Init tries the accelerated renderer and then the
            // tester.
            app.display->SetIs3D(true);
            ASSERT_EQ(app.display->Init(nullptr, true), DDInterface::RESULT_OK);
            // Set after Init so that Init still succeeds and only the following redraw fails to
            // show a frame.
            fake->lost = c.framesFailed;
            app.display->Redraw();
            app.wasAutoEnabled3D = c.autoEnabled;
            app.isScreenSaver = c.screenSaver;
        }
        if (c.question) {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].title, "Vantro Hardware Acceleration Confirmation");
            EXPECT_EQ(asked[0].text, c.question);
            EXPECT_EQ(asked[0].flags, MbYesNo | MbIconQuestion);
        } else {
            EXPECT_TRUE(asked.empty());
        }
        EXPECT_EQ(StoredIs3D(product), c.expectStored);
    }
}

// With no choice stored, automatic 3D tries the accelerated renderer and marks the run so that
// the player is asked at its end; a stored choice is followed as it is.
TEST(HardwareAccelerationTest, AutomaticThreeDOnlyWithoutAStoredChoice)
{
    struct Setup {
        const char* product;
        int stored;
        bool expectRequested;
    };
    // Nothing stored or a stored 1 leads to a 3D request; a stored 0 blocks it.
    const Setup setups[] = {{"auto_none", -1, true}, {"auto_off", 0, false}, {"auto_on", 1, true}};
    for (const Setup& s : setups) {
        AccelerationApp app(s.product);
        if (s.stored >= 0)
            app.RegistryWriteBoolean("Is3D", s.stored == 1);
        app.autoEnable3D = true;
        // In every setup the call consumes autoEnable3D and marks the run as auto-enabled.
        app.ReadStored3DChoice();
        EXPECT_EQ(app.is3DRequested, s.expectRequested) << s.product;
        EXPECT_TRUE(app.wasAutoEnabled3D) << s.product;
        EXPECT_FALSE(app.autoEnable3D) << s.product;
        // Cleared so that destroying the application does not try to ask without a display.
        app.wasAutoEnabled3D = false;  // no display here: nothing to ask
    }
}

// The stored choice is read when the first display is made; a screen mode switch asked for with
// a 3D choice keeps that choice, whatever is stored.
TEST(HardwareAccelerationTest, SwitchingTheScreenModeKeepsTheCallersThreeDChoice)
{
    std::string error;
    // The platform is started before any mode switch; error holds the reason when it fails.
    ASSERT_TRUE(PlatformStartup(error)) << error;
    for (const bool stored : {true, false}) {
        AccelerationApp app(stored ? "switch_stored_on" : "switch_stored_off");
        app.RegistryWriteBoolean("Is3D", stored);
        app.display = std::make_unique<DDInterface>(std::make_unique<FakeBackend>());
        app.windowed = false;
        // The 3D choice passed here is the opposite of what is stored, so the checks show which of
        // the two the display follows.
        app.SwitchScreenMode(true, !stored);
        EXPECT_TRUE(app.windowed);
        EXPECT_EQ(app.display->GetIs3D(), !stored) << "stored " << stored;
        EXPECT_EQ(app.display->Is3DActive(), !stored) << "stored " << stored;
    }
}

}  // namespace
}  // namespace Zest
