// Message boxes, the dialog registry, the strings table and URL opening.
#include "framework/app/ZestAppBase.h"

#include "framework/platform/Platform.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace Zest {

// Uses find rather than operator[], so looking up an id that is not in the table returns the
// fallback and adds no entry.
std::string ZestAppBase::GetString(const std::string& id, const std::string& fallback) const
{
    const auto it = strings.find(id);
    return it == strings.end() ? fallback : it->second;
}

// Overwrites any text already held under the same id.
void ZestAppBase::SetString(const std::string& id, const std::string& text)
{
    strings[id] = text;
}

// --- Message boxes ---------------------------------------------------------------------------------

// In full screen the window covers the desktop and would hide the box: it steps back to a window
// while the box is up.
void ZestAppBase::BeginPopup()
{
    if (!isPhysWindowed && mainWindow)
        mainWindow->HandToDesktop(true);
    // While this is set, WindowProc drops every queued message except a close, so input made
    // during the box never reaches the widgets.
    popupUp = true;
}

void ZestAppBase::EndPopup()
{
    // Going back to full screen means the whole window must be drawn again, so every widget is
    // marked dirty.
    if (!isPhysWindowed && mainWindow) {
        mainWindow->HandToDesktop(false);
        if (widgetManager)
            widgetManager->MarkAllDirty();
    }
    popupUp = false;
    // The time spent waiting on the box is dropped from the update debt rather than caught up.
    ResetTiming(false);
    // Key releases that came while the box was up were dropped, so every key is cleared; otherwise
    // a key could stay held.
    if (widgetManager)
        widgetManager->keyDown.fill(false);
}

int ZestAppBase::MsgBox(const std::string& text, const std::string& boxTitle, int flags)
{
    // A screen saver shows no box: the text is logged and the caller gets IdOk, as if it had been
    // accepted.
    if (isScreenSaver) {
        LogScreenSaverError(text);
        return IdOk;
    }
    BeginPopup();
    const int answer = messageBox(mainWindow.get(), boxTitle, text, flags);
    EndPopup();
    return answer;
}

void ZestAppBase::Popup(const std::string& text)
{
    if (isScreenSaver) {
        LogScreenSaverError(text);
        return;
    }
    BeginPopup();
    // Once shutdown has begun no box is shown, but the popup state is still set and cleared around
    // it.
    if (!shutdown)
        messageBox(mainWindow.get(), "FATAL ERROR", text, MbOk | MbIconError);
    EndPopup();
}

std::string ZestAppBase::ScreenSaverLogPath()
{
    return UserStateDirectory() + "/ScrError.txt";
}

void ZestAppBase::LogScreenSaverError(const std::string& text)
{
    const std::string path = ScreenSaverLogPath();
    std::error_code ignored;
    // Errors are ignored here; if the folder cannot be made, fopen fails and the message is lost.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file)
        return;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    // Each line holds the local time, the text and the clock's millisecond count.
    std::fprintf(file, "%s %s %u\n", stamp, text.c_str(), static_cast<unsigned>(clock->NowMs()));
    std::fclose(file);
}

// --- Dialog registry ------------------------------------------------------------------------------

Widget* ZestAppBase::NewDialog(int, bool, const std::string&, const std::string&, const std::string&, int)
{
    // Builds no widget here, so DoDialog only kills any dialog with that id and returns null.
    return nullptr;
}

Widget* ZestAppBase::DoDialog(int id, bool modal, const std::string& dialogTitle, const std::string& body,
                              const std::string& footer, int buttonMode)
{
    // Killing first replaces a dialog with the same id; AddDialog's own kill then finds nothing.
    KillDialog(id);
    Widget* dialog = NewDialog(id, modal, dialogTitle, body, footer, buttonMode);
    if (dialog)
        AddDialog(id, dialog, modal);
    return dialog;
}

Widget* ZestAppBase::GetDialog(int id) const
{
    const auto it = std::find_if(dialogs.begin(), dialogs.end(), [id](const RegisteredDialog& d) { return d.id == id; });
    return it == dialogs.end() ? nullptr : it->widget.get();
}

void ZestAppBase::AddDialog(int id, Widget* dialog, bool modal)
{
    KillDialog(id);
    if (!dialog)
        return;
    dialogs.push_back(RegisteredDialog{id, std::unique_ptr<Widget>(dialog), modal});
    ++dialogCount;
    if (widgetManager)
        widgetManager->AddWidget(dialog);
    if (modal)
        ModalOpen();
}

bool ZestAppBase::KillDialog(Widget* dialog)
{
    for (const RegisteredDialog& registered : dialogs) {
        // Returns at once, because the kill by id erases from dialogs while this loop walks it.
        if (registered.widget.get() == dialog)
            return KillDialog(registered.id);
    }
    return false;
}

bool ZestAppBase::KillDialog(int id)
{
    const auto it = std::find_if(dialogs.begin(), dialogs.end(), [id](const RegisteredDialog& d) { return d.id == id; });
    if (it == dialogs.end())
        return false;
    // The entry is moved out before the erase so the widget outlives it. The widget goes to
    // SafeDeleteWidget, which queues it until DeletePendingWidgets instead of deleting it now.
    RegisteredDialog killed = std::move(*it);
    dialogs.erase(it);
    --dialogCount;
    if (killed.modal)
        ModalClose();
    if (widgetManager)
        widgetManager->RemoveWidget(killed.widget.get());
    SafeDeleteWidget(killed.widget.release());
    return true;
}

int ZestAppBase::GetDialogCount() const
{
    return dialogCount;
}

// --- URLs -------------------------------------------------------------------------------------------

// The outcome of opening a URL shows later: the browser taking the focus counts as success
// (HandleActivation, CheckPendingURL), staying active for 12 s as failure.
bool ZestAppBase::OpenURL(const std::string& url, bool shutdownAfter)
{
    // Asking again for the URL still pending counts as success and opens nothing.
    if (urlPending && url == pendingURL)
        return true;
    urlPending = true;
    shutdownAfterURL = shutdownAfter;
    pendingURL = url;
    urlOpenTime = clock->NowMs();
    if (!ShellOpen(url)) {
        URLOpenFailed(url);
        return false;
    }
    return true;
}

bool ZestAppBase::ShellOpen(const std::string& url)
{
    return OpenUrlInShell(url);
}

void ZestAppBase::CheckPendingURL(std::int64_t now)
{
    // Nothing is decided within 5 s after the timer resumes from a stall, so the stall is not
    // taken as waiting time. Example: a URL is opened at 0 ms; if the window is inactive at 9000
    // ms, it succeeded; if it is still active at 13000 ms, it failed.
    if (!urlPending || now - timerResumeTick <= 5000)
        return;
    if (now - urlOpenTime > 8000 && !active)
        URLOpenSucceeded(pendingURL);
    else if (now - urlOpenTime > 12000 && active)
        URLOpenFailed(pendingURL);
}

void ZestAppBase::URLOpenFailed(const std::string&)
{
    urlPending = false;
}

void ZestAppBase::URLOpenSucceeded(const std::string&)
{
    urlPending = false;
    // Only success can shut down; a failure leaves the application running.
    if (shutdownAfterURL)
        Shutdown();
}

}  // namespace Zest
