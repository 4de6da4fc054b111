/*
 * Runs a second window beside the main one. Open makes the platform window, a display backend and
 * a blank display image of the same size, then gives that image to its own widget manager and
 * sizes the background widget to match. HandleMessage turns routed messages into widget manager
 * calls. Draw has the manager draw changed areas into the picture and presents only those, while a
 * paint message presents the whole picture. The destructor removes the background and closes the
 * display before the window member goes.
 */
#include "framework/app/ToolWindow.h"

#include "framework/app/PlatformBackends.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/DDImage.h"
#include "framework/platform/DisplayBackend.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/app/ButtonMessage.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

#include <vector>

namespace Zest {

namespace {

// Wheel delta per notch: a delta of 240 gives 2 notches, and integer division turns a partial
// delta such as 60 into 0.
constexpr int WheelUnit = 120;

}  // namespace

const Color ToolWindow::FaceColor{212, 208, 200};

// Fills the window, so that a widget drawn again never shows what it drew before.
class ToolWindow::Background : public Widget {
public:
    void Draw(Graphics* g) override
    {
        g->SetColor(FaceColor);
        g->FillRect(0, 0, width, height);
    }
};

ToolWindow::ToolWindow()
    : widgets(std::make_unique<WidgetManager>()), background(std::make_unique<Background>())
{
    // Added at construction, before any widget a caller adds.
    widgets->AddWidget(background.get());
}

ToolWindow::~ToolWindow()
{
    widgets->RemoveWidget(background.get());
    if (display)
        display->Close();  // the renderer goes before its window
}

bool ToolWindow::Open(const std::string& title, int width, int height, int centerX, int centerY)
{
    window = std::make_unique<PlatformWindow>();
    // The top-left is the centre less half the size: centre (400, 300) with 200 x 100 gives (300,
    // 250).
    if (!window->Create(title, width, height, false, centerX - width / 2, centerY - height / 2))
        return false;
    display = CreateDisplayBackend();
    std::string error;
    if (!display || display->Open(window->NativeWindow(), width, height, false, false, error) != DisplayResult::Ok) {
        // Both are dropped on failure, so WindowId returns 0 again and Present returns false.
        display.reset();
        window.reset();
        return false;
    }
    picture = std::make_unique<DDImage>();
    picture->CreateBlank(width, height);
    widgets->Resize(width, height);
    widgets->SetScreenImage(picture.get());
    background->Resize(0, 0, width, height);
    // Without this the first Draw would paint nothing, since nothing is dirty yet.
    widgets->MarkAllDirty();
    window->Show();
    window->Raise();
    return true;
}

unsigned ToolWindow::WindowId() const
{
    return window ? window->WindowId() : 0;
}

void ToolWindow::AddWidget(Widget* widget)
{
    widgets->AddWidget(widget);
}

void ToolWindow::RemoveWidget(Widget* widget)
{
    widgets->RemoveWidget(widget);
}

void ToolWindow::SetFocus(Widget* widget)
{
    widgets->SetFocus(widget);
}

void ToolWindow::HandleMessage(const WindowMessage& message)
{
    const int x = PointParamX(message.lParam);
    const int y = PointParamY(message.lParam);
    if (const std::optional<ButtonMessage> button = ButtonMessageOf(message.kind)) {
        // The pointer is moved first so the press or release is seen at the position the message
        // carries.
        widgets->MouseMove(x, y);
        if (button->press)
            widgets->MouseDown(x, y, button->clickCount);
        else
            widgets->MouseUp(x, y, button->clickCount);
        return;
    }
    switch (message.kind) {
    case MessageKind::MouseMove: widgets->MouseMove(x, y); break;
    case MessageKind::MouseWheel: widgets->MouseWheel(WheelParamDelta(message.wParam) / WheelUnit); break;
    case MessageKind::KeyDown:
    case MessageKind::SysKeyDown: widgets->KeyDown(static_cast<int>(message.wParam)); break;
    case MessageKind::KeyUp:
    case MessageKind::SysKeyUp: widgets->KeyUp(static_cast<int>(message.wParam)); break;
    // Only the low byte of the character code reaches the widgets.
    case MessageKind::Char: widgets->KeyChar(static_cast<unsigned char>(message.wParam)); break;
    case MessageKind::ActivateApp:
        if (message.wParam != 0)
            widgets->GotFocus();
        else
            widgets->LostFocus();
        break;
    case MessageKind::Close: closeRequested = true; break;
    // Shows the picture as last drawn, without drawing again.
    case MessageKind::Paint: Present(true); break;
    default: break;
    }
}

void ToolWindow::Update()
{
    widgets->UpdateFrame();
}

const MemoryImage& ToolWindow::Picture() const
{
    return *picture;
}

bool ToolWindow::Draw()
{
    // A false DrawScreen means nothing changed, so nothing is presented.
    if (!picture || !widgets->DrawScreen())
        return false;
    return Present(false);
}

bool ToolWindow::Present(bool whole)
{
    if (!display || !picture)
        return false;
    const std::vector<Rect> all{Rect(0, 0, picture->GetWidth(), picture->GetHeight())};
    std::string error;
    return display->Present(picture->GetPixels(), picture->GetWidth(), picture->GetHeight(),
                            whole ? all : widgets->DrawnAreas(), error);
}

}  // namespace Zest
