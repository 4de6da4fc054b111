// The debug-key reports: what they show and the files they write.
#include "framework/app/DebugReportText.h"
#include "framework/app/ZestAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/FakeClock.h"
#include "framework/platform/KeyCodes.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/graphics/DisplayTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace Zest {
namespace {

namespace fs = std::filesystem;

// Drives the debug keys of an application whose display runs on a fake backend and whose message
// boxes are captured, then checks the files written and the text of each box. Before each test
// DebugReportsTest empties a scratch state folder and points XDG_STATE_HOME at it, so reports land
// under its vantro subfolder and screenshot numbering starts afresh. The formatting helpers behind
// the memory report and the screenshot names are also checked alone with plain data, and the last
// test checks the picture written at the end of a demo run, drawn from the widgets.
struct Shown {
    std::string title;
    std::string text;
};

class ReportApp : public ZestAppBase {
public:
    ReportApp()
    {
        // The fake clock lets the profiler test move time forward by hand.
        clock = &fake;
        display = std::make_unique<DDInterface>(std::make_unique<Test::FakeBackend>(), &GetDisplayLock());
        display->Init(nullptr, true);
        // Every box is recorded in shown and answered with OK, so no report waits for a person.
        messageBox = [this](const PlatformWindow*, const std::string& boxTitle, const std::string& text, int) {
            shown.push_back({boxTitle, text});
            return static_cast<int>(IdOk);
        };
        debugKeysEnabled = true;
    }

    FakeClock fake;
    std::vector<Shown> shown;
};

class DebugReportsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Removing the folder first keeps files from an earlier run out, which matters for the
        // screenshot numbers.
        fs::remove_all(StateHome());
        setenv("XDG_STATE_HOME", StateHome().c_str(), 1);
    }
    // Cleared so that later tests do not write into this scratch folder.
    void TearDown() override { unsetenv("XDG_STATE_HOME"); }

    static fs::path StateHome() { return Zest::Test::ScratchDir() / "debug-report-state"; }
    // Every report folder is expected under the vantro subfolder of the state home.
    static fs::path Folder(const char* name) { return StateHome() / "vantro" / name; }
};

TEST_F(DebugReportsTest, F10SavesNumberedScreenshotsThatMatchTheScreen)
{
    ReportApp app;
    DDImage& screen = *app.display->GetScreenImage();
    std::uint32_t* pixels = screen.GetPixels();
    const int count = screen.GetWidth() * screen.GetHeight();
    // Colours only: the draw surface's alpha bits are not part of what the screen shows.
    for (int i = 0; i < count; ++i)
        pixels[i] = (static_cast<std::uint32_t>(i) * 2654435761u) & 0x00FFFFFF;
    // The pixels were written straight through GetPixels; this marks them changed before the
    // screenshot reads the screen.
    screen.MarkPixelsChanged();

    // In an empty folder the first press writes image1.png and the second image2.png.
    ASSERT_TRUE(app.DebugKeyDown(KeyF10));
    ASSERT_TRUE(app.DebugKeyDown(KeyF10));

    EXPECT_TRUE(fs::exists(Folder("_screenshots") / "image2.png"));
    const std::string bytes = Zest::Test::ReadFileBytes(Folder("_screenshots") / "image1.png");
    const auto png = ImageLib::ReadPng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(png->width, screen.GetWidth());
    ASSERT_EQ(png->height, screen.GetHeight());
    int mismatches = 0;
    for (int i = 0; i < count; ++i)
        mismatches += png->pixels[i] != (pixels[i] | 0xFF000000);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(DebugReportsTest, F9ReportsTheLiveImagesAndZeroVideoMemory)
{
    ReportApp app;
    MemoryImage small;
    small.CreateBlank(30, 20);
    MemoryImage large;
    large.CreateBlank(100, 50);
    small.GetPixels();  // a blank image holds no pixels until they are asked for
    large.GetPixels();

    // The box is expected to list only the live images, with video and texture memory reported as
    // zero.
    ASSERT_TRUE(app.DebugKeyDown(KeyF9));
    ASSERT_EQ(app.shown.size(), 1u);
    EXPECT_EQ(app.shown[0].title, "Memory Usage");
    // Sizes are four bytes a pixel, truncated to KB: 800 x 600 is 1,920,000 bytes or 1,875 KB, 100
    // x 50 is 20,000 bytes or 19 KB, 30 x 20 is 2,400 bytes or 2 KB, and the total of 1,942,400
    // bytes is 1,896 KB.
    const std::string& text = app.shown[0].text;
    EXPECT_EQ(text.rfind("3D-Mode ", 0), 0u) << text;
    EXPECT_NE(text.find("\r\n\r\nVideo Memory: 0/0 KB\r\n\r\nTexture Memory: 0 KB\r\nA8R8G8B8: 0 - 0 KB\r\n"),
              std::string::npos)
        << text;
    // The draw surface is a live image too.
    EXPECT_NE(text.find("Live Images: 3 - 1,896 KB\r\n800 x 600: 1,875 KB\r\n100 x 50: 19 KB\r\n30 x 20: 2 KB\r\n"),
              std::string::npos)
        << text;
}

TEST_F(DebugReportsTest, F11DumpsEveryLiveImageWithAPageLinkingThem)
{
    ReportApp app;
    MemoryImage picture;
    const std::uint32_t argb[2] = {0x80FF0000, 0xFF00FF00};
    // A 2 x 1 picture, one half-transparent red and one opaque green pixel: 8 bytes at four bytes
    // a pixel.
    picture.SetPixels(argb, 2, 1);

    ASSERT_TRUE(app.DebugKeyDown(KeyF11));
    const std::string page = Zest::Test::ReadFileBytes(Folder("_dump") / "imagelist.html");
    EXPECT_EQ(page.rfind("<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>Total Image Allocation: ", 0), 0u);
    EXPECT_NE(page.find("2 x 1<BR>8 bytes"), std::string::npos) << page;
    EXPECT_NE(page.find("<TD>Totals</TD>"), std::string::npos);
    // The draw surface and the picture are the two live images, so two full images and two
    // thumbnails are expected.
    for (const char* file : {"img0000.png", "img0001.png", "thumb0000.jpg", "thumb0001.jpg"})
        EXPECT_TRUE(fs::exists(Folder("_dump") / file)) << file;
    // The small picture keeps its alpha in the dump (unlike a screenshot).
    const auto saved = ImageLib::GetImage((Folder("_dump") / "img0000.png").string(), false);
    const auto other = ImageLib::GetImage((Folder("_dump") / "img0001.png").string(), false);
    ASSERT_TRUE(saved && other);
    // Which number each image gets is not fixed, so the picture is found by its width of 2.
    const auto& tiny = saved->width == 2 ? saved : other;
    EXPECT_EQ(tiny->pixels, std::vector<std::uint32_t>(argb, argb + 2));
}

TEST_F(DebugReportsTest, F8SwitchesThreeDAndSaysSoF2ShowsPerfResults)
{
    ReportApp app;
    const bool before = app.display->GetIs3D();
    ASSERT_TRUE(app.DebugKeyDown(KeyF8));
    ASSERT_EQ(app.shown.size(), 1u);
    EXPECT_EQ(app.shown[0].title, "Mode Switch");
    EXPECT_NE(app.display->GetIs3D(), before);
    // The box text follows Is3DActive, not the flag that F8 turned.
    EXPECT_EQ(app.shown[0].text, std::string("3D-Mode: ") + (app.display->Is3DActive() ? "On" : "Off"));

    ASSERT_TRUE(app.DebugKeyDown(KeyF2));
    EXPECT_EQ(app.shown.size(), 1u) << "the first press only starts the profiler";
    // The 500 ms passed on the fake clock between the two presses is the time the second press
    // reports.
    app.fake.Advance(500);
    ASSERT_TRUE(app.DebugKeyDown(KeyF2));
    ASSERT_EQ(app.shown.size(), 2u);
    EXPECT_EQ(app.shown[1].title, "Perf Results");
    EXPECT_EQ(app.shown[1].text.rfind("Time: 500 ms\r\n", 0), 0u) << app.shown[1].text;
    // A key with no debug action is not taken.
    EXPECT_FALSE(app.DebugKeyDown('Q'));
}

TEST(DebugReportTextTest, KilobytesAreTruncatedAndGrouped)
{
    // Bytes are divided by 1024 and truncated, so 1023 gives 0, then grouped by thousands with
    // commas.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0"}, {1023, "0"}, {1024, "1"}, {1024 * 999, "999"}, {1024 * 1000, "1,000"}, {1024ull * 1234567, "1,234,567"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(FormatKilobytes(bytes), text) << bytes;
}

TEST(DebugReportTextTest, MemoryReportListsTheLargestImagesAndSumsUpTheRest)
{
    MemoryReportData data;
    // Seventeen images of i x 1 holding i KB each, 153 KB in all, the sum of 1 through 17.
    for (int i = 1; i <= 17; ++i)
        data.images.push_back({i, 1, static_cast<std::uint64_t>(i) * 1024, false});
    const std::string text = MemoryReportText(data);
    EXPECT_NE(text.find("Live Images: 17 - 153 KB\r\n17 x 1: 17 KB\r\n"), std::string::npos) << text;
    // Fifteen are listed largest first, from 17 down to 3, and the last two, 2 KB and 1 KB, are
    // summed into one line of 3 KB.
    EXPECT_NE(text.find("\r\n3 x 1: 3 KB\r\n... 2 more: 3 KB\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\r\n2 x 1"), std::string::npos) << text;
}

TEST(DebugReportTextTest, NextScreenshotNumberFollowsTheLargest)
{
    // The next number is one past the largest positive N among names of the exact form imageN.png;
    // other names count for nothing, so an empty list or only such names give 1.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{}, 1},
        {{"image1.png", "image7.png", "notes.png"}, 8},
        {{"image0.png", "image-4.png", "imageX.png"}, 1},
        {{"image3.png.bak", "image12.jpg", "image2.png"}, 3},
    };
    for (const auto& [names, next] : cases)
        EXPECT_EQ(NextScreenshotNumber(names), next) << testing::PrintToString(names);
}

// A widget covering part of the screen in one colour.
class PlainWidget : public Widget {
public:
    void Draw(Graphics* g) override
    {
        // Colour 200, 40, 10 is 0xC8280A, the value the end picture is checked for with full
        // alpha.
        g->SetColor(Color(200, 40, 10));
        g->FillRect(0, 0, width, height);
    }
};

// The final picture of a recorded or replayed run is drawn afresh from the widgets, over black:
// never the stale frame (whose content depends on when draws fell), and only for a demo run.
TEST_F(DebugReportsTest, TheRunsEndPictureIsTheWidgetsDrawnAfresh)
{
    const fs::path file = StateHome() / "end.png";
    fs::create_directories(StateHome());
    // The end picture goes to the path in this variable, which is cleared once every case has run.
    setenv("ZEST_REPLAY_END_PICTURE", file.c_str(), 1);
    struct Case {
        bool playing;
        bool recording;
        bool written;
    };
    // Playing and recording each write the picture; a run that does neither writes no file.
    for (const Case c : {Case{true, false, true}, Case{false, true, true}, Case{false, false, false}}) {
        fs::remove(file);
        ReportApp app;
        app.playingDemo = c.playing;
        app.recordingDemo = c.recording;
        DDImage& screen = *app.display->GetScreenImage();
        // The stale frame is filled green, so any green in the picture would show it was copied
        // rather than drawn afresh.
        std::fill(screen.GetPixels(), screen.GetPixels() + screen.GetWidth() * screen.GetHeight(), 0xFF00FF00u);
        screen.MarkPixelsChanged();
        app.widgetManager = app.CreateWidgetManager();
        app.widgetManager->Resize(screen.GetWidth(), screen.GetHeight());
        app.widgetManager->SetScreenImage(&screen);
        PlainWidget widget;
        // At 10, 20 with size 30 x 40, the widget covers x 10 to 39 and y 20 to 59.
        widget.Resize(10, 20, 30, 40);
        app.widgetManager->AddWidget(&widget);

        app.WriteReplayEndPicture();
        // The widget lives on the stack, so it leaves the manager before it goes out of scope.
        app.widgetManager->RemoveWidget(&widget);
        ASSERT_EQ(fs::exists(file), c.written) << c.playing << c.recording;
        if (!c.written)
            continue;
        const std::string bytes = Zest::Test::ReadFileBytes(file);
        const auto png = ImageLib::ReadPng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        ASSERT_NE(png, nullptr);
        const auto at = [&png](int x, int y) { return png->pixels[static_cast<std::size_t>(y) * png->width + x]; };
        EXPECT_EQ(at(10, 20), 0xFFC8280Au);
        EXPECT_EQ(at(39, 59), 0xFFC8280Au);
        // Just right of the widget and at the corner the picture is the black it was drawn over,
        // not the green of the stale frame.
        EXPECT_EQ(at(40, 59), 0xFF000000u);
        EXPECT_EQ(at(0, 0), 0xFF000000u);
    }
    unsetenv("ZEST_REPLAY_END_PICTURE");
}

}  // namespace
}  // namespace Zest
