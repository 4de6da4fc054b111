// The ready signal of the end-to-end journeys: one line per finished change of screen in the file
// ZEST_READY_FILE names, read when the application is made; nothing at all without it.
#include "framework/app/ReadySignal.h"
#include "framework/app/ZestAppBase.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

struct TopLevelScreen : Zest::Widget {};

namespace Zest {
namespace {

namespace fs = std::filesystem;
using Test::ReadFileBytes;
using Test::ScratchDir;

struct NestedScreen : Widget {};

TEST(ReadySignalTest, NamesAClassWithoutItsNamespaces)
{
    EXPECT_EQ(ReadySignal::ClassNameOf(typeid(ReadySignal)), "ReadySignal");
    EXPECT_EQ(ReadySignal::ClassNameOf(typeid(NestedScreen)), "NestedScreen");
    EXPECT_EQ(ReadySignal::ClassNameOf(typeid(TopLevelScreen)), "TopLevelScreen");
    EXPECT_EQ(ReadySignal::ClassNameOf(typeid(int)), typeid(int).name()) << "not a class: given as it is";
}

class ReadySignalAppTest : public testing::Test {
protected:
    // An application made while ZEST_READY_FILE is `value` (unset when empty), with a widget
    // manager and a focused screen.
    std::unique_ptr<ZestAppBase> MakeApp(const std::string& value)
    {
        if (value.empty())
            unsetenv(ReadySignal::Variable);
        else
            setenv(ReadySignal::Variable, value.c_str(), 1);
        auto app = std::make_unique<ZestAppBase>();
        unsetenv(ReadySignal::Variable);
        app->widgetManager = app->CreateWidgetManager();
        app->widgetManager->Resize(800, 600);
        app->widgetManager->AddWidget(&screen);
        app->widgetManager->SetFocus(&screen);
        return app;
    }
    void TearDown() override { unsetenv(ReadySignal::Variable); }

    const fs::path file = ScratchDir() / "ready-signal" / "ready";
    NestedScreen screen;
    TopLevelScreen other;
};

TEST_F(ReadySignalAppTest, EachAnnouncementAppendsTheFocusedOrTheGivenScreen)
{
    fs::create_directories(file.parent_path());
    fs::remove(file);
    const auto app = MakeApp(file.string());
    app->AnnounceScreenReady();
    app->AnnounceScreenReady(&other);
    app->widgetManager->SetFocus(nullptr);
    app->AnnounceScreenReady();
    EXPECT_EQ(ReadFileBytes(file), "NestedScreen\nTopLevelScreen\nnone\n");
    app->widgetManager->RemoveWidget(&screen);
}

// Read once, when the application is made: a variable set later is not seen, and an unset one
// writes nowhere.
TEST_F(ReadySignalAppTest, WithoutTheVariableAtTheStartNothingIsWritten)
{
    fs::create_directories(file.parent_path());
    fs::remove(file);
    const auto app = MakeApp("");
    setenv(ReadySignal::Variable, file.string().c_str(), 1);
    app->AnnounceScreenReady();
    EXPECT_FALSE(fs::exists(file));
    app->widgetManager->RemoveWidget(&screen);
}

// A file that cannot be written leaves the game running; the journey then times out.
TEST_F(ReadySignalAppTest, AnUnwritableFileIsLeftAlone)
{
    const auto app = MakeApp((ScratchDir() / "no-such-folder" / "ready").string());
    EXPECT_NO_THROW(app->AnnounceScreenReady());
    EXPECT_FALSE(fs::exists(ScratchDir() / "no-such-folder"));
    app->widgetManager->RemoveWidget(&screen);
}

}  // namespace
}  // namespace Zest
