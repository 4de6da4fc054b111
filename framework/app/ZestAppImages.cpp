// The application's side of the display: the display device's set-up and presentation, image
// loading, and the set of live in-memory images kept under the display lock.
#include "framework/app/ZestAppBase.h"

#include "framework/app/PlatformBackends.h"
#include "framework/graphics/D3DTester.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/ImageLib.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"

#include <utility>

namespace Zest {

int ZestAppBase::InitDisplay()
{
    if (!display) {
        display = std::make_unique<DDInterface>(CreateDisplayBackend(), &displayLock);
        resourceManager->SetDisplay(display.get());
    }
    display->width = width;
    display->height = height;
    display->SetIs3D(is3DRequested);
    display->SetAlphaDisabled(alphaDisabled);
    display->syncDriverInfo = [this](const std::string& description) {
        return driverTextInDemo ? SyncString(description) : description;
    };
    if (!registryKey.empty())
        display->test3D = [this](DisplayBackend& backend, const std::string& description, int screenBits,
                                 std::string& reason) {
            D3DTester tester(Settings(), "SOFTWARE\\" + registryKey);
            const bool usable = tester.TestD3D(backend, screenBits, description);
            reason = tester.GetFailureReason();
            return usable;
        };
    const int result = display->Init(mainWindow ? mainWindow->NativeWindow() : nullptr, isPhysWindowed);
    if (display->Test3DFailed())
        RegistryEraseValue("Is3D");
    refreshRate = display->refreshRate;
    if (result == DDInterface::RESULT_OK && widgetManager)
        widgetManager->SetScreenImage(display->GetScreenImage());
    return result;
}

// Without a display device (the loop run on its own, in tests) there is nothing to present.
// A frame the accelerated renderer fails to show counts as a 3D failure during play: it is
// remembered so that later starts do not enable 3D again.
bool ZestAppBase::PresentScreen()
{
    if (!display || display->Redraw())
        return true;
    if (display->Is3DActive() && !registryKey.empty())
        D3DTester(Settings(), "SOFTWARE\\" + registryKey).RecordRuntimeError(display->errorString);
    return false;
}

void ZestAppBase::RemakeDisplayOutsideReplay(const std::function<void()>& remake)
{
    const bool before = std::exchange(driverTextInDemo, false);
    remake();
    driverTextInDemo = before;
}

// Re-initialises the display in place (after its 3D mode changed), keeping the window.
void ZestAppBase::ReinitDisplay()
{
    if (widgetManager)
        widgetManager->SetScreenImage(nullptr);
    PreDisplayInitHook();
    if (InitDisplay() != DDInterface::RESULT_OK)
        return;
    RestoreImages();
    if (widgetManager)
        widgetManager->MarkAllDirty();
}

std::unique_ptr<DDImage> ZestAppBase::GetImage(const std::string& path)
{
    const std::unique_ptr<ImageLib::Image> loaded = ImageLib::GetImage(path, true);
    if (!loaded)
        return nullptr;
    auto image = std::make_unique<DDImage>(display.get());
    image->SetPixels(loaded->pixels.data(), loaded->width, loaded->height);
    return image;
}

void ZestAppBase::AddImage(MemoryImage* image)
{
    std::lock_guard lock(displayLock);
    liveImages.insert(image);
}

void ZestAppBase::RemoveImage(MemoryImage* image)
{
    std::lock_guard lock(displayLock);
    liveImages.erase(image);
}

void ZestAppBase::ReleaseImageDisplayData(MemoryImage* image)
{
    if (display)
        display->RemoveImageData(image);
}

// Images keep nothing on the display side (only the draw surface is uploaded), so there is
// nothing to bring back; only their data in the screen's pixel layout may now be wrong.
void ZestAppBase::RestoreImages()
{
    std::lock_guard lock(displayLock);
    for (MemoryImage* image : liveImages)
        image->ReleaseNativeData();
}

void ZestAppBase::ReleaseAllImages()
{
    std::lock_guard lock(displayLock);
    for (MemoryImage* image : liveImages)
        image->ReleaseAll();
}

// Images that outlive the application must not report back to it.
void ZestAppBase::DetachLiveImages()
{
    std::lock_guard lock(displayLock);
    for (MemoryImage* image : liveImages)
        image->DetachRegistry();
    liveImages.clear();
    if (ImageRegistry::Current() == this)
        ImageRegistry::SetCurrent(nullptr);
}

}  // namespace Zest
