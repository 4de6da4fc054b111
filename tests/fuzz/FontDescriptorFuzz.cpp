// Font descriptors are text files anyone can edit: every input must end in a loaded font or an
// error report, never a crash. The fake image loader gives a 32 x 16 picture for most names and
// fails for names containing "missing"; the font is then measured and drawn at a few sizes.
#include "framework/fonts/FontData.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<Zest::MemoryImage> FakeImage(const std::string& path)
{
    if (path.find("missing") != std::string::npos) return nullptr;
    std::vector<std::uint32_t> pixels(32 * 16);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i % 3) ? 0xFFFFFFFFu : 0x80FF8000u;
    auto image = std::make_unique<Zest::MemoryImage>();
    image->SetPixels(pixels.data(), 32, 16);
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    int reports = 0;
    auto fontData = std::make_shared<Zest::FontData>(FakeImage, [&](const std::string&) { ++reports; });
    const bool loaded = fontData->LoadFromText(text, "fuzz/font.txt");
    if (loaded == (reports != 0)) __builtin_trap();  // exactly one report for a failed load
    Zest::ImageFont font(fontData);
    Zest::MemoryImage canvas;
    canvas.CreateBlank(64, 24);
    Zest::Graphics g(&canvas);
    const std::string sample = text.substr(0, 24) + "Ab c";
    for (int pointSize : {font.GetDefaultPointSize(), 7, 13}) {
        font.SetPointSize(pointSize);
        font.StringWidth(sample);
        font.GetHeight();
        font.DrawString(&g, 1, 12, sample, Zest::Color(200, 150, 100), g.GetClipRect());
    }
    return 0;
}
