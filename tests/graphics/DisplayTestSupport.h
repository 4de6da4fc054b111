/*
 * Provides FakeBackend, a DisplayBackend whose public fields set the answers it gives and collect
 * what it was asked, so tests can drive DDInterface and D3DTester without a device. A test sets
 * mode, the two open results, lost, description and readbacks before a call. Afterwards it reads
 * the counters, the flags of the last Open and the copies of the last frame.
 */
#pragma once

#include "framework/platform/DisplayBackend.h"

#include <map>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Zest::Test {

// A display backend that records what it is asked and answers as set up.
class FakeBackend : public DisplayBackend {
public:
    DisplayResult Open(void*, int w, int h, bool fullScreen, bool accelerated, std::string& error) override
    {
        ++opens;
        lastFullScreen = fullScreen;
        openedAccelerated = accelerated;
        width = w, height = h;
        // Accelerated and plain opens fail separately, so a test can refuse only the accelerated
        // path; either failure sets the same error text.
        const DisplayResult result = accelerated ? acceleratedResult : openResult;
        if (result != DisplayResult::Ok)
            error = "CreateSurface Windowed Primary: refused";
        return result;
    }
    void Close() override { ++closes; }
    DisplayModeInfo Mode() override { return mode; }
    bool Present(const std::uint32_t* pixels, int w, int h, const std::vector<Rect>& changed,
                 std::string& error) override
    {
        ++presents;
        // Reads pixels[0] and copies w * h pixels, so the caller must pass a frame of at least
        // that size.
        firstPixel = pixels[0];
        lastFrame.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        lastChanged = changed;
        // What a texture would hold: only the changed areas are copied in.
        texture.resize(lastFrame.size());
        // The texture is resized, not cleared, so pixels outside this call's rectangles keep what
        // earlier Presents uploaded; each rectangle must lie inside the w x h frame.
        for (const Rect& r : changed)
            for (int y = r.y; y < r.Bottom(); ++y)
                for (int x = r.x; x < r.Right(); ++x)
                    texture[static_cast<std::size_t>(y * w + x)] = pixels[y * w + x];
        // The frame is recorded even when lost; only the return value and the error change.
        if (lost)
            error = "Redraw Windowed: lost";
        return !lost;
    }
    std::string DeviceDescription() override { return description; }
    BlendReadback RunBlendTest(const std::string& test) override
    {
        ++blendTests;
        const auto found = readbacks.find(test);
        // A test with no readback set gets two pixels equal to the expected colour.
        if (found != readbacks.end())
            return found->second;
        BlendReadback good;
        good.pixels = {0xFF102030, 0xFF102030};
        good.expected = 0xFF102030;
        return good;
    }

    DisplayModeInfo mode;
    DisplayResult openResult = DisplayResult::Ok;
    DisplayResult acceleratedResult = DisplayResult::Ok;
    bool lost = false;
    std::string description = "Radeon test device";
    std::map<std::string, BlendReadback> readbacks;
    // Counters the tests read after each call.
    int opens = 0, closes = 0, presents = 0, blendTests = 0, width = 0, height = 0;
    bool lastFullScreen = false, openedAccelerated = false;
    std::uint32_t firstPixel = 0;
    std::vector<std::uint32_t> lastFrame;  // the pixels of the last Present
    std::vector<Rect> lastChanged;         // the areas the last Present uploaded
    std::vector<std::uint32_t> texture;    // the uploaded areas of every Present so far
};

}  // namespace Zest::Test
