#pragma once

#include "framework/fonts/FontData.h"

#include <memory>
#include <string>

namespace Zest {

class ImageFont;
class ZestAppBase;

// Glyph pictures through app's image loading (GetImage). app null: the running application's,
// if any, else the picture (with its alpha picture) straight from disk as a display image.
FontImageLoader AppFontImageLoader(ZestAppBase* app);

// Font descriptor errors to app's pop-up. app null: the running application's, if any, else
// standard error.
FontErrorReporter AppFontErrorReporter(ZestAppBase* app);

// The bitmap font of the descriptor at path, loaded with the two above. Never null: a font that
// failed to load measures and draws nothing (its error was reported).
std::unique_ptr<ImageFont> LoadImageFont(const std::string& path, ZestAppBase* app = nullptr);

}  // namespace Zest
