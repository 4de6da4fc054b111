// The developer aids behind the debug keys: memory report, screenshots, image dump, profiler and
// the 3D switch.
#include "framework/app/DebugReportText.h"
#include "framework/app/ZestAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Platform.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace Zest {

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr int kThumbnailSide = 64;  // pixels, the longer side of a dump thumbnail
constexpr std::uint64_t kPaletteBytes = 256 * 4;
// Test hook of replay checks (tests/demos), unset in normal use: the PNG file the final picture
// of a recorded or replayed run is written to.
const char* const kReplayEndPictureVariable = "ZEST_REPLAY_END_PICTURE";

std::uint64_t PixelBytes(MemoryImage& image)
{
    const auto count = static_cast<std::uint64_t>(image.GetWidth()) * static_cast<std::uint64_t>(image.GetHeight());
    if (image.IsPalettized())
        return kPaletteBytes + count;
    return image.HasPixels() ? count * 4 : 0;
}

// The image's pixels as a file picture; opaque forces alpha to 255 (the screen has no
// transparency, whatever the draw surface keeps in its alpha bits).
ImageLib::Image ToFilePicture(MemoryImage& image, bool opaque)
{
    ImageLib::Image picture(image.GetWidth(), image.GetHeight());
    const std::uint32_t* pixels = image.GetPixels();
    const std::uint32_t fill = opaque ? kOpaque : 0;
    std::transform(pixels, pixels + picture.pixels.size(), picture.pixels.begin(),
                   [fill](std::uint32_t pixel) { return pixel | fill; });
    return picture;
}

// Nearest-pixel reduction to at most kThumbnailSide on the longer side.
ImageLib::Image Thumbnail(const ImageLib::Image& full)
{
    const int longer = std::max(full.width, full.height);
    const int width = std::max(1, full.width * std::min(longer, kThumbnailSide) / longer);
    const int height = std::max(1, full.height * std::min(longer, kThumbnailSide) / longer);
    ImageLib::Image small(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            small.pixels[static_cast<std::size_t>(y) * width + x] =
                full.pixels[static_cast<std::size_t>(y * full.height / height) * full.width + x * full.width / width];
    }
    return small;
}

std::string DumpRow(int index, MemoryImage& image, std::uint64_t bytes)
{
    char name[32];
    std::snprintf(name, sizeof(name), "img%04d.png", index);
    char thumb[32];
    std::snprintf(thumb, sizeof(thumb), "thumb%04d.jpg", index);
    char size[96];
    std::snprintf(size, sizeof(size), "%d x %d<BR>%s bytes", image.GetWidth(), image.GetHeight(),
                  FormatGrouped(bytes).c_str());
    std::string row = "<TR><TD><A HREF=" + std::string(name) + "><IMG SRC=" + thumb + " WIDTH=" +
                      std::to_string(std::min(image.GetWidth(), kThumbnailSide)) + " HEIGHT=" +
                      std::to_string(std::min(image.GetHeight(), kThumbnailSide)) + "></A></TD>";
    row += "<TD ALIGN=RIGHT>" + std::string(size) + "</TD>";
    row += "<TD>" + std::string(image.IsPalettized() ? "Palletized<BR>" : "mBits<BR>") + FormatGrouped(bytes) + "</TD>";
    std::string flags;
    for (const auto& [on, word] : {std::pair{image.IsVolatile(), "Volatile"}, std::pair{image.FlagsForced(), "Forced"},
                                   std::pair{image.HasAlpha(), "HasAlpha"}, std::pair{image.HasTransparency(), "HasTrans"}})
        if (on)
            flags += std::string(flags.empty() ? "" : "<BR>") + word;
    row += "<TD>" + (flags.empty() ? std::string("&nbsp;") : flags) + "</TD></TR>";
    return row;
}

}  // namespace

std::string ZestAppBase::DebugReportFolder()
{
    return UserStateDirectory();
}

void ZestAppBase::ShowMemoryReport()
{
    MemoryReportData data;
    // This platform reports no video memory and keeps no texture data: those lines stay at 0.
    if (display) {
        data.is3DOn = display->Is3DActive();
        data.is3DSupported = !display->Test3DFailed() && !display->Had3DProblems();
    }
    {
        std::lock_guard<std::recursive_mutex> lock(displayLock);
        for (MemoryImage* image : liveImages)
            data.images.push_back({image->GetWidth(), image->GetHeight(), PixelBytes(*image), image->IsPalettized()});
    }
    MsgBox(MemoryReportText(data), "Memory Usage", MbOk);
}

void ZestAppBase::TakeScreenshot()
{
    if (!display || !display->GetScreenImage())
        return;
    const fs::path folder = fs::path(DebugReportFolder()) / "_screenshots";
    std::error_code error;
    fs::create_directories(folder, error);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    const fs::path file = folder / ("image" + std::to_string(NextScreenshotNumber(names)) + ".png");
    ImageLib::Image picture;
    {
        std::lock_guard<std::recursive_mutex> lock(displayLock);
        DDImage& screen = *display->GetScreenImage();
        if (screen.GetWidth() <= 0 || screen.GetHeight() <= 0)
            return;
        picture = ToFilePicture(screen, true);
    }
    ImageLib::WritePNGImage(file.string(), picture);
    ResetTiming(false);
}

// The picture a recorded or replayed run ends on, drawn afresh from the widgets as they stand (the
// last presented frame depends on when draws happened to fall, and a replay's carries the time
// overlay), saved as a PNG.
void ZestAppBase::WriteReplayEndPicture()
{
    const char* path = std::getenv(kReplayEndPictureVariable);
    if (!(playingDemo || recordingDemo) || !path || !*path || !display || !display->GetScreenImage() || !widgetManager)
        return;
    ImageLib::Image picture;
    {
        std::lock_guard<std::recursive_mutex> lock(displayLock);
        DDImage& screen = *display->GetScreenImage();
        if (screen.GetWidth() <= 0 || screen.GetHeight() <= 0)
            return;
        screen.FillRect(Rect(0, 0, screen.GetWidth(), screen.GetHeight()), Color::Black, 0);
        widgetManager->MarkAllDirty();
        widgetManager->DrawScreen();
        picture = ToFilePicture(screen, true);
    }
    if (!ImageLib::WritePNGImage(path, picture))
        DebugOutput(std::string("Replay end picture not written: ") + path + "\r\n");
}

void ZestAppBase::DumpImages()
{
    const fs::path folder = fs::path(DebugReportFolder()) / "_dump";
    std::error_code error;
    fs::create_directories(folder, error);
    std::string rows;
    std::uint64_t total = 0;
    int index = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(displayLock);
        for (MemoryImage* image : liveImages) {
            const std::uint64_t bytes = PixelBytes(*image);
            total += bytes;
            if (image->GetWidth() <= 0 || image->GetHeight() <= 0 || bytes == 0)
                continue;
            char name[32];
            std::snprintf(name, sizeof(name), "img%04d.png", index);
            const ImageLib::Image picture = ToFilePicture(*image, false);
            ImageLib::WritePNGImage((folder / name).string(), picture);
            std::snprintf(name, sizeof(name), "thumb%04d.jpg", index);
            ImageLib::WriteJPEGImage((folder / name).string(), Thumbnail(picture));
            rows += DumpRow(index++, *image, bytes);
        }
    }
    std::ofstream page(folder / "imagelist.html", std::ios::binary | std::ios::trunc);
    page << "<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>"
         << "Total Image Allocation: " << FormatGrouped(total) << " bytes<BR>" << "</B></FONT><BR>"
         << "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>" << rows << "<TR><TD>Totals</TD><TD>&nbsp;</TD><TD>"
         << FormatGrouped(total) << "</TD><TD>&nbsp;</TD></TR>" << "</TABLE></CENTER></BODY></HTML>";
}

// F2: the first press starts counting, the second shows what happened in between.
void ZestAppBase::ToggleProfiler()
{
    const std::int64_t now = clock->NowMs();
    if (!profiling) {
        profiling = true;
        profileStartMs = now;
        profileStartUpdates = updateCount;
        profileStartDraws = drawCount;
        profileStartDrawTime = drawTimeTotal;
        return;
    }
    profiling = false;
    const std::int64_t elapsed = std::max<std::int64_t>(now - profileStartMs, 1);
    const int draws = drawCount - profileStartDraws;
    char text[256];
    std::snprintf(text, sizeof(text),
                  "Time: %lld ms\r\nUpdates: %d\r\nDraws: %d (%.1f per second)\r\nDraw time: %d ms (%.2f ms per draw)\r\n",
                  static_cast<long long>(elapsed), updateCount - profileStartUpdates, draws, draws * 1000.0 / elapsed,
                  drawTimeTotal - profileStartDrawTime,
                  draws > 0 ? static_cast<double>(drawTimeTotal - profileStartDrawTime) / draws : 0.0);
    MsgBox(text, "Perf Results", MbOk);
}

// F8: the display's 3D mode the other way round, re-made in place.
void ZestAppBase::Toggle3DMode()
{
    const bool want = !(display ? display->GetIs3D() : is3DRequested);
    SwitchScreenMode(windowed, want);
    const bool now = display && display->Is3DActive();
    MsgBox(std::string("3D-Mode: ") + (now ? "On" : "Off"), "Mode Switch", MbOk);
}

}  // namespace Zest
