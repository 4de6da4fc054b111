/*
 * Tests DDInterface, the display front end over a DisplayBackend: its result codes and names, the
 * refresh-rate clamp, what Init derives from the backend's mode, the fallback from accelerated to
 * plain output, and the software cursor. It also runs the real SDL backend on a hidden window.
 * Most tests go through Display(), which hands a FakeBackend to the interface and keeps a raw
 * pointer to it, so a test can change the fake's answers between calls. The interface owns the
 * backend, so that pointer is valid only while the interface lives.
 */
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/SdlDisplay.h"
#include "tests/graphics/DisplayTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Zest {
namespace {

using Test::FakeBackend;

// The out-parameter is set before the unique_ptr moves into the DDInterface, which from then on
// owns the fake.
std::unique_ptr<DDInterface> Display(FakeBackend*& fake)
{
    auto backend = std::make_unique<FakeBackend>();
    fake = backend.get();
    return std::make_unique<DDInterface>(std::move(backend));
}

TEST(DDInterfaceTest, ResultNamesAndRefreshClamp)
{
    const char* names[] = {"RESULT_OK",           "RESULT_FAIL",           "RESULT_DD_CREATE_FAIL",
                           "RESULT_SURFACE_FAIL", "RESULT_EXCLUSIVE_FAIL", "RESULT_DISPCHANGE_FAIL",
                           "RESULT_INVALID_COLORDEPTH"};
    // Codes 0 to 6 map to their names in order; 7 and -1 both give the unknown name.
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(DDInterface::ResultString(i), names[i]);
    EXPECT_EQ(DDInterface::ResultString(7), "RESULT_UNKNOWN");
    EXPECT_EQ(DDInterface::ResultString(-1), "RESULT_UNKNOWN");
    // Each backend result listed translates to exactly one interface code.
    const std::pair<DisplayResult, int> codes[] = {{DisplayResult::Ok, DDInterface::RESULT_OK},
                                                   {DisplayResult::Failed, DDInterface::RESULT_FAIL},
                                                   {DisplayResult::SurfaceFailed, DDInterface::RESULT_SURFACE_FAIL},
                                                   {DisplayResult::ModeChangeFailed, DDInterface::RESULT_DISPCHANGE_FAIL}};
    for (const auto& [backendResult, code] : codes)
        EXPECT_EQ(DDInterface::ResultCode(backendResult), code);
    // Requested and clamped rate pairs: 0 and 59 rise to 60, 144 falls to 100, and 60, 75 and 100
    // pass unchanged.
    const int rates[][2] = {{0, 60}, {59, 60}, {60, 60}, {75, 75}, {100, 100}, {144, 100}};
    for (const auto& r : rates)
        EXPECT_EQ(ClampRefreshRate(r[0]), r[1]) << r[0];
}

TEST(DDInterfaceTest, InitDescribesTheScreenAndMakesAnOpaqueDrawSurface)
{
    FakeBackend* fake = nullptr;
    auto display = Display(fake);
    // A 16-bit mode with masks 0xF800, 0x07E0 and 0x001F at 75 Hz, from which Init works out the
    // red shift of 11 and six green bits.
    fake->mode = DisplayModeInfo{16, 0xF800, 0x07E0, 0x001F, 75};
    ASSERT_EQ(display->Init(nullptr, true), DDInterface::RESULT_OK);
    EXPECT_EQ(display->redShift, 11);
    EXPECT_EQ(display->greenBits, 6);
    // Each colour table maps an 8-bit level to that channel's bits in the mode, so 255 fills the
    // whole red mask.
    EXPECT_EQ(display->redTable[255], 0xF800u);
    EXPECT_EQ(display->redTable[128], 0x7800u);  // 128 * 0xF800 / 255 = 0x7C7C, masked
    // 75 Hz gives 1000 / 75 = 13.3, kept as 13 milliseconds per frame.
    EXPECT_EQ(display->millisecondsPerFrame, 13);
    EXPECT_EQ(display->initCount, 1);
    DDImage* screen = display->GetScreenImage();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetWidth(), 800);
    // The draw surface is opaque, so a fresh screen is presented as opaque black, 0xFF000000.
    EXPECT_FALSE(screen->HasTransparency());
    EXPECT_TRUE(display->Redraw());
    EXPECT_EQ(fake->firstPixel, 0xFF000000u);
    // Once the fake reports a lost device, Redraw fails and keeps the backend's error text in
    // errorString.
    fake->lost = true;
    EXPECT_FALSE(display->Redraw());
    EXPECT_EQ(display->errorString, "Redraw Windowed: lost");
}

TEST(DDInterfaceTest, RefusesUnusableDepthsAndPassesFailuresOn)
{
    FakeBackend* fake = nullptr;
    auto display = Display(fake);
    // A 24-bit mode is refused as an invalid colour depth.
    fake->mode.bitsPerPixel = 24;
    EXPECT_EQ(display->Init(nullptr, true), DDInterface::RESULT_INVALID_COLORDEPTH);
    fake->mode.bitsPerPixel = 32;
    // With the second Init argument false, the backend is asked for full screen; its mode-change
    // failure comes back as RESULT_DISPCHANGE_FAIL and leaves initCount at 0.
    fake->openResult = DisplayResult::ModeChangeFailed;
    EXPECT_EQ(display->Init(nullptr, false), DDInterface::RESULT_DISPCHANGE_FAIL);
    EXPECT_TRUE(fake->lastFullScreen);
    EXPECT_EQ(display->initCount, 0);
    // With no backend at all, Init reports a creation failure.
    EXPECT_EQ(DDInterface(nullptr).Init(nullptr, true), DDInterface::RESULT_DD_CREATE_FAIL);
}

TEST(DDInterfaceTest, ThreeDFallsBackWhenRefusedOrFailingItsTest)
{
    FakeBackend* fake = nullptr;
    auto display = Display(fake);
    display->SetIs3D(true);
    // The fake refuses only the accelerated open; Init still succeeds without 3D and keeps the
    // backend's message in d3dError.
    fake->acceleratedResult = DisplayResult::SurfaceFailed;
    ASSERT_EQ(display->Init(nullptr, true), DDInterface::RESULT_OK);
    EXPECT_FALSE(display->Is3DActive());
    EXPECT_EQ(display->d3dError, "3D init error: CreateSurface Windowed Primary: refused");

    fake->acceleratedResult = DisplayResult::Ok;
    // test3D replaces the device test; when it refuses, its reason goes into d3dError and the
    // accelerated open is never tried.
    display->test3D = [](DisplayBackend&, const std::string&, int, std::string& reason) {
        reason = "Clip problem detected.";
        return false;
    };
    ASSERT_EQ(display->Init(nullptr, true), DDInterface::RESULT_OK);
    EXPECT_FALSE(display->Is3DActive());
    EXPECT_TRUE(display->Test3DFailed());
    EXPECT_EQ(display->d3dError, "3D init error: Clip problem detected.");
    EXPECT_FALSE(fake->openedAccelerated);

    // A passing test3D leaves 3D active and clears the earlier error.
    display->test3D = [](DisplayBackend&, const std::string&, int, std::string&) { return true; };
    ASSERT_EQ(display->Init(nullptr, true), DDInterface::RESULT_OK);
    EXPECT_TRUE(display->Is3DActive());
    EXPECT_TRUE(display->d3dError.empty());
}

// The cursor is drawn over the presented copy only: the draw surface keeps the widgets' pixels,
// so nothing is left behind when the cursor moves.
TEST(DDInterfaceTest, SoftwareCursorIsDrawnOverThePresentedFrameOnly)
{
    FakeBackend* fake = nullptr;
    auto display = Display(fake);
    ASSERT_EQ(display->Init(nullptr, true), DDInterface::RESULT_OK);
    MemoryImage arrow;
    const std::uint32_t white[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    // A 2 x 2 all-white cursor picture.
    arrow.SetPixels(white, 2, 2);
    EXPECT_FALSE(display->DrawCursor(5, 5));  // no picture yet: nothing to show
    EXPECT_EQ(fake->presents, 0);

    EXPECT_TRUE(display->SetCursorImage(&arrow));
    // Setting the same picture again reports no change.
    EXPECT_FALSE(display->SetCursorImage(&arrow));
    EXPECT_TRUE(display->DrawCursor(10, 20));
    ASSERT_EQ(fake->lastFrame.size(), 800u * 600u);
    // Frame index is y * 800 + x: the 2 x 2 cursor at (10,20) covers (11,21) but not (12,22),
    // while the draw surface under it stays black.
    EXPECT_EQ(fake->lastFrame[20 * 800 + 10], 0xFFFFFFFFu);
    EXPECT_EQ(fake->lastFrame[21 * 800 + 11], 0xFFFFFFFFu);
    EXPECT_EQ(fake->lastFrame[22 * 800 + 12], 0xFF000000u);
    EXPECT_EQ(display->GetScreenImage()->GetPixels()[20 * 800 + 10], 0xFF000000u);

    // After moving the cursor, a redraw shows it at the new place and the old place as plain
    // surface.
    display->SetCursorPosition(0, 0);
    ASSERT_TRUE(display->Redraw());
    EXPECT_EQ(fake->lastFrame[0], 0xFFFFFFFFu);
    EXPECT_EQ(fake->lastFrame[20 * 800 + 10], 0xFF000000u);
    EXPECT_EQ(display->CursorX(), 0);

    // With no picture, Redraw presents the bare surface.
    display->SetCursorImage(nullptr);
    ASSERT_TRUE(display->Redraw());
    EXPECT_EQ(fake->lastFrame[0], 0xFF000000u);
}

// The accelerated renderer belongs to the main thread: the cursor thread only moves the cursor.
// A frame the accelerated renderer fails to show counts as a 3D problem of this run.
TEST(DDInterfaceTest, ThreeDModeKeepsCursorPresentsOnTheMainThreadAndNotesFailedFrames)
{
    FakeBackend* fake = nullptr;
    auto display = Display(fake);
    display->SetIs3D(true);
    ASSERT_EQ(display->Init(nullptr, true), DDInterface::RESULT_OK);
    ASSERT_TRUE(display->Is3DActive());
    MemoryImage arrow;
    arrow.CreateBlank(2, 2);
    display->SetCursorImage(&arrow);
    // In 3D mode DrawCursor only records the position: it returns false and presents nothing, yet
    // CursorY follows.
    EXPECT_FALSE(display->DrawCursor(7, 8));
    EXPECT_EQ(fake->presents, 0);
    EXPECT_EQ(display->CursorY(), 8);

    EXPECT_FALSE(display->Had3DProblems());
    fake->lost = true;
    EXPECT_FALSE(display->Redraw());
    // A failed accelerated frame counts as a 3D problem; initialising again without 3D clears it.
    EXPECT_TRUE(display->Had3DProblems());
    fake->lost = false;
    display->SetIs3D(false);
    ASSERT_EQ(display->Init(nullptr, true), DDInterface::RESULT_OK);
    EXPECT_FALSE(display->Had3DProblems());
    fake->lost = true;
    EXPECT_FALSE(display->Redraw());
    EXPECT_FALSE(display->Had3DProblems());  // a lost software frame is not a 3D problem
}

// The real backend on SDL's dummy video driver: a hidden window, the software renderer, a frame.
TEST(DDInterfaceTest, SdlBackendPresentsAFrame)
{
    // The inner scope closes and destroys the display before the window it draws into is
    // destroyed.
    void* window = CreateTestWindow(800, 600);
    ASSERT_NE(window, nullptr);
    {
        DDInterface display(CreatePlatformDisplay());
        ASSERT_EQ(display.Init(window, true), DDInterface::RESULT_OK) << display.errorString;
        // The depth depends on the host, so the test asks only that it be a multiple of 16.
        EXPECT_EQ(display.bitsPerPixel % 16, 0);
        display.GetScreenImage()->FillRect(Rect(0, 0, 10, 10), Color(255, 0, 0), 0);
        EXPECT_TRUE(display.Redraw()) << display.errorString;
        display.Close();
    }
    DestroyTestWindow(window);
}

}  // namespace
}  // namespace Zest

namespace Zest {
namespace {

// Where an accelerated renderer exists (under a real or virtual X server), every blend pattern
// reads back as a correct device draws it; elsewhere there is nothing to test.
TEST(DDInterfaceTest, AcceleratedBlendPatternsReadBackCorrectly)
{
    void* window = CreateTestWindow(64, 64);
    ASSERT_NE(window, nullptr);
    auto backend = CreatePlatformDisplay();
    std::string error;
    // The backend is opened directly, windowed and accelerated; without an accelerated renderer
    // the test is skipped, not failed.
    if (backend->Open(window, 64, 64, false, true, error) != DisplayResult::Ok) {
        DestroyTestWindow(window);
        GTEST_SKIP() << "no accelerated renderer here: " << error;
    }
    for (const char* test : {"Alpha", "Additive", "AlphaAdd", "AlphaModulated", "Clip"}) {
        const BlendReadback r = backend->RunBlendTest(test);
        ASSERT_TRUE(r.supported) << test;
        ASSERT_FALSE(r.pixels.empty()) << test;
        // Every byte of every pixel, alpha included, is compared with the expected colour,
        // allowing a difference of up to 3 per byte.
        for (std::uint32_t p : r.pixels)
            for (int shift = 0; shift < 32; shift += 8)
                EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF), static_cast<int>((r.expected >> shift) & 0xFF), 3)
                    << test << std::hex << " pixel " << p;
    }
    EXPECT_FALSE(backend->DeviceDescription().empty());
    backend->Close();
    DestroyTestWindow(window);
}

}  // namespace
}  // namespace Zest
