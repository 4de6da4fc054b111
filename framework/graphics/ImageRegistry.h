#pragma once

namespace Zest {

class MemoryImage;

// The application's set of live in-memory images, guarded by the display lock. Every
// MemoryImage adds itself when created and removes itself when destroyed, so the display's
// data of every image can be dropped when the display is rebuilt.
class ImageRegistry {
public:
    virtual ~ImageRegistry() = default;

    // Both take the display lock.
    virtual void AddImage(MemoryImage* image) = 0;
    virtual void RemoveImage(MemoryImage* image) = 0;
    // Asks the display device to drop what it holds for this image.
    virtual void ReleaseImageDisplayData(MemoryImage* image) = 0;

    // The registry new images join; null when there is none (images then stay unregistered).
    static ImageRegistry* Current();
    static void SetCurrent(ImageRegistry* registry);
};

}  // namespace Zest
