/*
 * Tests how the application base manages dialogs and other widgets it owns, and how it opens a URL
 * in the shell and waits for the browser to take the focus. A DialogApp stub replaces the platform
 * hooks: it makes dialog widgets that count their own destruction, counts modal opens and closes,
 * and logs every URL passed to the shell. Deletion is checked through the shared destruction
 * counter, both after a processing step and when the application itself is destroyed.
 */
#include "framework/app/ZestAppBase.h"
#include "framework/platform/FakeClock.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Zest {
namespace {

// Counts DialogWidget destructions across each test, so it is reset at the start of each test that
// reads it.
int gDestroyed = 0;

struct DialogWidget : Widget {
    ~DialogWidget() override { ++gDestroyed; }
};

class DialogApp : public ZestAppBase {
public:
    DialogApp()
    {
        // Points the application at a clock the tests advance by hand, so timeouts depend only on
        // Advance calls.
        clock = &fake;
        widgetManager = CreateWidgetManager();
    }
    Widget* NewDialog(int, bool, const std::string&, const std::string&, const std::string&, int) override
    {
        return new DialogWidget;
    }
    void ModalOpen() override { ++modalOpens; }
    void ModalClose() override { ++modalCloses; }
    bool ShellOpen(const std::string& url) override
    {
        opened.push_back(url);
        // Returns the configured success flag, so tests can make the shell fail.
        return shellWorks;
    }

    FakeClock fake;
    int modalOpens = 0;
    int modalCloses = 0;
    bool shellWorks = true;
    std::vector<std::string> opened;
};

TEST(DialogsTest, RegistryAddsReplacesAndKillsDialogs)
{
    gDestroyed = 0;
    {
        DialogApp app;
        Widget* first = app.DoDialog(1, true, "T", "B", "F", 0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(app.GetDialog(1), first);
        EXPECT_TRUE(app.widgetManager->HasWidget(first));
        EXPECT_EQ(app.modalOpens, 1);

        Widget* second = app.DoDialog(1, false, "T", "B", "F", 0);  // the same id replaces the first
        EXPECT_EQ(app.modalCloses, 1);
        EXPECT_FALSE(app.widgetManager->HasWidget(first));
        EXPECT_EQ(app.GetDialogCount(), 1);
        // The replaced dialog leaves the manager at once but is only deleted during a processing
        // step.
        app.Process(true);
        EXPECT_EQ(gDestroyed, 1) << "the replaced dialog is deleted after the step";

        EXPECT_TRUE(app.KillDialog(second));
        // The dialog with id 1 is already gone, so killing by id finds nothing.
        EXPECT_FALSE(app.KillDialog(1));
        EXPECT_EQ(app.GetDialog(1), nullptr);
        EXPECT_EQ(app.modalCloses, 1) << "the second one was not modal";
        app.DoDialog(2, false, "", "", "", 0);
        auto* extra = new DialogWidget;
        app.SafeDeleteWidget(extra);
        app.SafeDeleteWidget(extra);  // queued twice, deleted once
    }
    // Four deletions: the replaced dialog, the killed one, dialog 2 still open, and the widget
    // queued twice.
    EXPECT_EQ(gDestroyed, 4) << "the application deletes what is left when it goes";
}

TEST(DialogsTest, AdoptedWidgetsAreDeletedOnceWhenTheyCloseOrWhenTheApplicationEnds)
{
    gDestroyed = 0;
    {
        DialogApp app;
        auto* closes = new DialogWidget;
        auto* stays = new DialogWidget;
        for (Widget* widget : {closes, stays}) {
            app.AdoptWidget(widget);
            app.widgetManager->AddWidget(widget);
        }
        app.AdoptWidget(stays);  // adopted twice, deleted once
        app.widgetManager->RemoveWidget(closes);
        // The widget was adopted and is also queued for deletion, yet both paths together delete
        // it only once.
        app.SafeDeleteWidget(closes);  // it closes itself
        app.Process(true);
        EXPECT_EQ(gDestroyed, 1);
        EXPECT_TRUE(app.widgetManager->HasWidget(stays));
    }
    EXPECT_EQ(gDestroyed, 2) << "the one still open goes with the application";
}

TEST(DialogsTest, OpenedUrlSucceedsWhenTheBrowserTakesTheFocus)
{
    DialogApp app;
    app.running = true;
    EXPECT_TRUE(app.OpenURL("https://example.org/", true));
    EXPECT_TRUE(app.OpenURL("https://example.org/"));
    // A second request for a URL that is still pending returns true without calling the shell
    // again.
    EXPECT_EQ(app.opened.size(), 1u) << "the same pending URL is not opened twice";
    // Focus leaving for the browser arrives as an ActivateApp message, handled once deferred
    // messages are processed.
    app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::ActivateApp, 0, 0});
    app.ProcessDeferredMessages();
    EXPECT_FALSE(app.urlPending);
    EXPECT_TRUE(app.shutdown) << "asked to shut down once the URL opened";
}

TEST(DialogsTest, UrlFailsWhenTheShellCannotOrTheAppStaysActive)
{
    DialogApp app;
    app.shellWorks = false;
    EXPECT_FALSE(app.OpenURL("https://a.example/"));
    EXPECT_FALSE(app.urlPending);

    app.shellWorks = true;
    app.running = true;
    EXPECT_TRUE(app.OpenURL("https://b.example/"));
    // Each tick advances the fake clock, posts a timer message and processes the deferred queue,
    // as the message loop would.
    const auto tick = [&](int ms) {
        app.fake.Advance(ms);
        app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::Timer, 0, 0});
        app.ProcessDeferredMessages();
    };
    tick(1);
    for (int t = 0; t < 11000; t += 100)
        tick(100);
    // 1 + 11000 ms have passed.
    EXPECT_TRUE(app.urlPending) << "still waiting before 12 s";
    for (int t = 0; t < 1500; t += 100)
        tick(100);
    // After 12501 ms the wait has given up without the app losing focus, so no shutdown is asked
    // for.
    EXPECT_FALSE(app.urlPending);
    EXPECT_FALSE(app.shutdown);
}

}  // namespace
}  // namespace Zest
