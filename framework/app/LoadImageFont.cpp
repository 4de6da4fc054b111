/*
 * Supplies fonts with an image loader and an error reporter. Each is a lambda that picks its
 * target application when called, falling back to loading from disk or writing to standard error
 * when there is no application.
 */
#include "framework/app/LoadImageFont.h"

#include "framework/app/ZestAppBase.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/ImageLib.h"

#include <cstdio>

namespace Zest {

namespace {

// Without an application, what its image loading does: the picture (with its alpha picture,
// if any) as a display image.
std::unique_ptr<MemoryImage> LoadDisplayImage(const std::string& path)
{
    const auto loaded = ImageLib::GetImage(path, true);
    // With no picture, this gives null, and the font is left to handle the missing glyph image.
    if (!loaded) return nullptr;
    auto image = std::make_unique<DDImage>();
    image->SetPixels(loaded->pixels.data(), loaded->width, loaded->height);
    return image;
}

}  // namespace

FontImageLoader AppFontImageLoader(ZestAppBase* app)
{
    return [app](const std::string& path) -> std::unique_ptr<MemoryImage> {
        // The target is chosen on each call, not when the lambda is made. A loader built with a
        // null app therefore uses whichever application is running when it loads.
        ZestAppBase* target = app ? app : gZestApp;
        if (target) return target->GetImage(path);
        return LoadDisplayImage(path);
    };
}

FontErrorReporter AppFontErrorReporter(ZestAppBase* app)
{
    return [app](const std::string& text) {
        ZestAppBase* target = app ? app : gZestApp;
        if (target) target->Popup(text);
        else std::fprintf(stderr, "%s\r\n", text.c_str());
    };
}

std::unique_ptr<ImageFont> LoadImageFont(const std::string& path, ZestAppBase* app)
{
    return std::make_unique<ImageFont>(path, AppFontImageLoader(app), AppFontErrorReporter(app));
}

}  // namespace Zest
