// The main loop: message dispatch, the fixed-step frame step, drawing, presentation and the idle
// check.
#include "framework/app/ZestAppBase.h"

#include "framework/app/DemoStream.h"
#include "framework/app/FramePacing.h"

#include "framework/audio/MusicInterface.h"
#include "framework/audio/SoundManager.h"
#include "framework/fonts/OverlayText.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/EventPump.h"
#include "framework/platform/FaultSignals.h"
#include "framework/platform/Platform.h"
#include "framework/platform/SingleInstance.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Zest {

namespace {

constexpr std::int64_t MsPerSecond = 1000;
constexpr int OverlayInset = 10;  // pixels from the right and bottom edges
constexpr int OverlayGap = 5;     // pixels between the frame rate and the demo time

}  // namespace

int ZestAppBase::RunLoop(int dialogId)
{
    if (dialogId != -1 && !GetDialog(dialogId))
        return 0;
    while (!shutdown) {
        // After a fault on another thread the game must not play on: here no lock is held.
        HoldWhileAFaultIsHandled();
        DispatchWindowMessages();
        ProcessDemo();
        ProcessDeferredMessages();
        // A dialog's result is not modelled yet: waiting ends when the dialog is killed.
        if (dialogId != -1 && !GetDialog(dialogId))
            break;
        if (!shutdown)
            Process(true);
    }
    return 0;
}

void ZestAppBase::DispatchWindowMessages()
{
    WindowMessage message;
    while (!shutdown && eventPump && eventPump->Poll(message))
        WindowProc(message);
    // A second copy's knock is looked for ten times a second: that is quick enough to be seen as
    // at once, and far cheaper than a system call on every pass.
    const std::int64_t now = clock->NowMs();
    if (!shutdown && singleInstance && now - lastNotifyCheck >= 100) {
        lastNotifyCheck = now;
        if (singleInstance->TakeNotify())
            WindowProc(WindowMessage{MessageTarget::Main, MessageKind::Notify, 0, 0});
    }
}

// One pass of the frame step:
//
//   debt < interval, draw pending      -> DrawDirtyStuff
//   debt < interval, nothing pending   -> sleep until the next update is due
//   debt >= interval                   -> one update step, debt -= interval
//   ceil(10 x speed) passes since the last draw, once loaded -> draw whatever the debt
//
// The debt grows by the real time between passes and is capped at 1000 ms, so a long stall costs
// at most one second of catching up; while noCatchUpTimeMs runs, it is dropped after each update.
bool ZestAppBase::Process(bool allowSleep)
{
    if (OpenDemoDialog())
        return ServeDemoDialog(allowSleep);
    if (playingDemo && CatchUpDemo(allowSleep))
        return true;
    if (paused || updateSpeed <= 0) {
        // Nothing runs, but the loop still must not spin while it waits for input.
        DeletePendingWidgets();
        if (!allowSleep)
            return false;
        ++sleepCount;
        clock->SleepMs(frameTime);
        return true;
    }
    const double updateInterval = frameTime / updateSpeed;
    const std::int64_t now = clock->NowMs();
    int slept = 0;
    AccumulateDebt(now);
    ++stepsSinceDraw;
    const bool forceDraw = loaded && stepsSinceDraw >= static_cast<int>(std::ceil(updateSpeed * 10));
    if (forceDraw || timeDebt < updateInterval) {
        stepsSinceDraw = 0;
        if (hasPendingDraw) {
            DrawDirtyStuff();
        } else {
            // Rounded up, so that a remainder under 1 ms sleeps instead of spinning.
            const int batch = UpdatesPerWake();
            const int sleep = static_cast<int>(std::ceil(batch * updateInterval - timeDebt));
            if (sleep > 0) {
                if (!allowSleep)
                    return false;
                ++sleepCount;
                if (batch > 1 && mainWindow)
                    eventPump->WaitForInput(sleep);
                else
                    clock->SleepMs(sleep);
                slept = sleep;
            }
        }
    } else {
        RunUpdateStep();
        timeDebt -= updateInterval;
        if (noCatchUpTimeMs > 0)
            timeDebt = 0;
        hasPendingDraw = true;
    }
    if (throttleWhileLoading && !ThrottleForLoading(now, slept, allowSleep))
        return false;
    DeletePendingWidgets();
    return true;
}

// Batches only in plain running: not while loading (it is throttled by its own sleeps), not in
// playback (it keeps its records' pace), not while the catch-up is off (the debt a batch waits
// for would be dropped). Without a window to wait on, a batch is one plain sleep.
int ZestAppBase::UpdatesPerWake() const
{
    if (!loaded || throttleWhileLoading || playingDemo || noCatchUpTimeMs > 0 || !eventPump)
        return 1;
    return Zest::UpdatesPerWake(stillFrames);
}

// Playback behind its target (a jump key, Jump To Time, a marker) or fast-forwarding to the end
// runs updates back to back, muted, without drawing except once per second of real time, so the
// viewer sees it move; a single step (N) draws at once and stays audible. Jumping backwards is
// not possible: a target behind the current update is simply never "behind".
//
//   entering (not a single step)   inFastForward, Mute(true), the redraw clock starts
//   each update                    timing reset; one that cannot run (a record is due, or the
//                                  loading thread has not caught up with the recording) ends
//                                  the pass, so that RunLoop replays the record
//   a second since the last redraw DrawDirtyStuff, and the pass ends (a single step: at once)
//   target reached                 every sound stopped, Unmute(true), on with the normal pace
//
// Returns true when the pass was spent here.
bool ZestAppBase::CatchUpDemo(bool allowSleep)
{
    while (!shutdown && (updateCount < playbackTargetUpdate || FastForwardingToEnd())) {
        if (!inFastForward && !fastForwardStep) {
            inFastForward = true;
            Mute(true);
            catchUpDrawTime = clock->NowMs();
        }
        ResetTiming(false);
        const int before = updateCount;
        RunUpdateStep();
        if (updateCount == before) {
            // Waiting for the loading thread: give it the processor instead of spinning.
            if (allowSleep && !demoStream->RecordDue())
                clock->SleepMs(1);
            return true;
        }
        // Reaching the target ends the catch-up at once (the normal pace draws next), so that a
        // close due right there finds the sound back on.
        const bool reached = updateCount >= playbackTargetUpdate && !FastForwardingToEnd();
        const std::int64_t now = clock->NowMs();
        if (fastForwardStep || (!reached && now - catchUpDrawTime >= MsPerSecond)) {
            fastForwardStep = false;
            catchUpDrawTime = now;
            DrawDirtyStuff();
            return true;
        }
    }
    fastForwardStep = false;
    if (inFastForward) {
        inFastForward = false;
        if (soundManager)
            soundManager->StopAllSounds();
        Unmute(true);
    }
    return false;
}

// A recording normally ends with its close, which stops the fast-forward by ending the run; one
// without (a crashed run's) stops where its records and its length run out.
bool ZestAppBase::FastForwardingToEnd()
{
    if (fastForwardToEnd && updateCount >= demoLength && demoStream->Finished())
        fastForwardToEnd = false;
    return fastForwardToEnd;
}

// While the loading thread runs, the main thread sleeps twice its own working time per pass (at
// most 250 ms) to leave the processor to the loader.
bool ZestAppBase::ThrottleForLoading(std::int64_t passStart, int slept, bool allowSleep)
{
    std::int64_t t = 2 * (clock->NowMs() - slept - passStart) - slept;
    t = std::min<std::int64_t>(t, 250);
    if (t < 0)
        return true;
    if (!allowSleep)
        return false;
    clock->SleepMs(static_cast<int>(t));
    return true;
}

void ZestAppBase::AccumulateDebt(std::int64_t now)
{
    if (lastDebtTime != 0) {
        const std::int64_t elapsed = std::max<std::int64_t>(now - lastDebtTime, 0);
        timeDebt = std::min(timeDebt + static_cast<double>(elapsed), 1000.0);
        if (noCatchUpTimeMs > 0)
            noCatchUpTimeMs = static_cast<int>(std::max<std::int64_t>(noCatchUpTimeMs - elapsed, 0));
    }
    lastDebtTime = now;
}

void ZestAppBase::ResetTiming(bool noCatchUp)
{
    lastDebtTime = clock->NowMs();
    timeDebt = 0;
    if (noCatchUp)
        noCatchUpTimeMs = 1000;
}

void ZestAppBase::RunUpdateStep()
{
    if (!UpdateStep())
        return;
    DeletePendingWidgets();
    UpdateFraction(1.0);
    DeletePendingWidgets();
}

bool ZestAppBase::UpdateStep()
{
    if (updatesSuspended || DemoHoldsUpdates())
        return false;
    if (loadingThreadCompleted && !loaded && (!playingDemo || demoLoadingComplete)) {
        if (!shutdown)
            demoStream->RecordSimple(RecLoadingComplete);
        loaded = true;
        throttleWhileLoading = false;
        ApplyScreenSaverRule();
        LoadingThreadCompleted();
    }
    UpdateApp();
    return true;
}

void ZestAppBase::UpdateApp()
{
    ++updateCount;
    if (!minimized && widgetManager)
        widgetManager->UpdateFrame();
    if (musicInterface)
        musicInterface->Update();
}

bool ZestAppBase::DrawDirtyStuff()
{
    const std::int64_t start = clock->NowMs();
    if (displayLost) {
        Redraw(nullptr);
        return EndEmptyDraw();
    }
    const bool overlayChanged = (showFPS || playingDemo) && RenderFpsOverlay();
    if (start - lastIdleCheck > 1000)
        CheckIdle(start);
    if (updatesSuspended)
        return EndEmptyDraw();
    // A frame is drawn and shown at most once per refresh of the display (less often while the
    // picture stays the same): until then the widgets stay dirty, and the next update's draw
    // pass takes them.
    if (start - lastFrameTime < FrameIntervalMs(refreshRate, stillFrames))
        return EndEmptyDraw();
    lastFrameTime = start;
    inDrawRoutine = true;
    const bool drew = widgetManager && widgetManager->DrawScreen();
    inDrawRoutine = false;
    const std::int64_t now = clock->NowMs();
    // An unchanged frame is not presented again (widgets that drew the same pixels change
    // nothing): the texture still holds it, and an uncovered window asks for it through a paint
    // message.
    const bool changed = display ? display->HasChanges() : drew;
    if (!changed && !overlayChanged && !customCursorDirty) {
        ++stillFrames;
        return EndEmptyDraw();
    }
    stillFrames = 0;
    if (now < nextDrawTime)
        return EndEmptyDraw();
    Present(start, now);
    const std::int64_t end = clock->NowMs();
    if (loadingThreadStarted && !loadingThreadCompleted) {
        nextDrawTime += std::max<std::int64_t>(end - start, 15) + 35;
        if (end < nextDrawTime)
            return EndDraw();
    }
    nextDrawTime = end;
    return EndDraw();
}

void ZestAppBase::Present(std::int64_t drawStart, std::int64_t drawEnd)
{
    ++drawCount;
    const int drawTime = static_cast<int>(drawEnd - drawStart);
    drawTimeTotal += drawTime;
    fpsDrawTime += drawTime;
    ++fpsDrawCount;
    if (showFPS || playingDemo)
        DrawFpsOverlay();
    if (waitForVSync && isPhysWindowed && softVSyncWait && refreshRate > 0) {
        const std::int64_t interval = 1000 / refreshRate;
        const std::int64_t since = clock->NowMs() - lastPresentTime;
        if (since < interval)
            clock->SleepMs(static_cast<int>(interval - since));
    }
    lastPresentTime = clock->NowMs();
    Redraw(nullptr);
    const std::int64_t after = clock->NowMs();
    AccumulateDebt(after);
    lastScreenBltTime = static_cast<int>(after - lastPresentTime);
}

bool ZestAppBase::EndDraw()
{
    hasPendingDraw = false;
    customCursorDirty = false;
    return true;
}

bool ZestAppBase::EndEmptyDraw()
{
    hasPendingDraw = false;
    lastDrawWasEmpty = true;
    return false;
}

// The overlays: with F3 the frame rate over the FPS totals (or, in mode 1, the pointer position)
// in the bottom right corner; during playback the demo's remaining time, 5 pixels above it, or in
// the corner itself when the frame rate is off. When a text changes, the widgets are redrawn so
// that the old text does not stay underneath.
bool ZestAppBase::RenderFpsOverlay()
{
    bool changed = false;
    if (showFPS) {
        char text[48];
        if (fpsMode == 1 && widgetManager) {
            std::snprintf(text, sizeof text, "%d,%d", widgetManager->lastMouseX, widgetManager->lastMouseY);
        } else {
            const int fps = fpsDrawTime > 0 ? static_cast<int>(std::lround(fpsDrawCount * 1000.0 / fpsDrawTime)) : 0;
            std::snprintf(text, sizeof text, "FPS: %d", fps);
        }
        changed |= RenderOverlay(fpsOverlay, text);
    }
    if (playingDemo)
        changed |= RenderOverlay(demoTimeOverlay, DemoTimeText());
    if (changed && widgetManager)
        widgetManager->MarkAllDirty();
    return changed;
}

bool ZestAppBase::RenderOverlay(std::unique_ptr<OverlayText>& overlay, const std::string& text)
{
    if (!overlay)
        overlay = std::make_unique<OverlayText>();
    if (overlay->GetText() == text)
        return false;
    overlay->Render(text);
    return true;
}

void ZestAppBase::DrawFpsOverlay()
{
    Image* screen = widgetManager ? widgetManager->screenImage : nullptr;
    if (!screen)
        return;
    int bottom = height - OverlayInset;
    const auto draw = [&](OverlayText& overlay) {
        DDImage& image = overlay.GetImage();
        const int x = width - image.GetWidth() - OverlayInset;
        const int y = bottom - image.GetHeight();
        Graphics g(screen);
        g.DrawImage(&image, x, y);
        if (display)
            display->MarkChanged(Rect(x, y, image.GetWidth(), image.GetHeight()));
        bottom = y - OverlayGap;
    };
    if (showFPS && fpsOverlay)
        draw(*fpsOverlay);
    if (playingDemo && demoTimeOverlay)
        draw(*demoTimeOverlay);
}

void ZestAppBase::Redraw(const Rect*)
{
    if (inDrawRoutine || shutdown || updatesSuspended)
        return;
    if (PresentScreen()) {
        ++redrawCount;
        displayLost = false;
        displayLostTime = 0;
        return;
    }
    displayLost = true;
    const std::int64_t now = clock->NowMs();
    if (!active && (now - displayLostTime < 1001 || !isPhysWindowed))
        return;
    if (minimized)
        return;
    ++redrawCount;
    displayLostTime = now;
    if (widgetManager)
        widgetManager->SetScreenImage(nullptr);
    PreDisplayInitHook();
    int result = DDInterface::RESULT_OK;
    RemakeDisplayOutsideReplay([&] {
        result = InitDisplay();
        if (result == DDInterface::RESULT_INVALID_COLORDEPTH && windowed && active) {
            SwitchScreenMode(false);
            windowedUnavailable = true;
        }
    });
    if (result != DDInterface::RESULT_OK)
        return;
    demoStream->RecordScreenMode(windowed, refreshRate);
    RestoreImages();
    if (widgetManager)
        widgetManager->MarkAllDirty();
}


// Idle suspension lets the desktop's screen saver start while nobody plays: once the user has been
// idle for longer than the screen saver's time-out (less 2 s), updates and drawing stop until input
// returns. Linux gives no portable way (through SDL) to read that time-out, the desktop-wide time
// of the last input, or whether the screen saver runs now, so suspension only happens where the
// platform reports them; here it reports none, and the game keeps running.
void ZestAppBase::CheckIdle(std::int64_t now)
{
    lastIdleCheck = now;
    if (!isPhysWindowed || isScreenSaver)
        return;
    if (lastScreenSaverQuery == 0 || now - lastScreenSaverQuery >= 10000) {
        lastScreenSaverQuery = now;
        screenSaverInfo = QueryScreenSaver();
        if (screenSaverInfo.timeoutSeconds > 0)
            idleLimitMs = std::max(screenSaverInfo.timeoutSeconds - 2, 1) * 1000LL;
    }
    if (!screenSaverInfo.known || !screenSaverInfo.enabled) {
        ResumeUpdates();
        return;
    }
    const std::int64_t idle = now - lastUserInputTime;
    if (updatesSuspended && !screenSaverInfo.running && idle < idleLimitMs)
        ResumeUpdates();
    else if (!updatesSuspended && idle > idleLimitMs)
        updatesSuspended = true;
}

void ZestAppBase::ApplyScreenSaverRule()
{
    AllowScreenSaver(loaded && isPhysWindowed, mainWindow.get());
}

ZestAppBase::ScreenSaverInfo ZestAppBase::QueryScreenSaver()
{
    ScreenSaverInfo info;
    info.enabled = ScreenSaverEnabled();
    return info;
}

void ZestAppBase::ResumeUpdates()
{
    if (!updatesSuspended)
        return;
    updatesSuspended = false;
    if (widgetManager)
        widgetManager->MarkAllDirty();
}

void ZestAppBase::WriteStatistics(std::int64_t startMs)
{
    char line[96];
    const auto put = [&](const char* format, auto value) {
        std::snprintf(line, sizeof line, format, value);
        DebugOutput(line);
    };
    put("Seconds       = %g\r\n", static_cast<double>(clock->NowMs() - startMs) / 1000.0);
    put("Sleep Count   = %d\r\n", sleepCount);
    put("Update Count  = %d\r\n", updateCount);
    put("Draw Count    = %d\r\n", drawCount);
    put("Draw Time     = %d\r\n", drawTimeTotal);
    put("Screen Blt    = %d\r\n", lastScreenBltTime);
    if (drawTimeTotal + lastScreenBltTime > 0)
        put("Avg FPS       = %d\r\n", drawCount * 1000 / (drawTimeTotal + lastScreenBltTime));
}

void ZestAppBase::AdoptWidget(Widget* widget)
{
    const auto held = [widget](const std::unique_ptr<Widget>& adopted) { return adopted.get() == widget; };
    if (widget && std::none_of(adoptedWidgets.begin(), adoptedWidgets.end(), held))
        adoptedWidgets.emplace_back(widget);
}

void ZestAppBase::DeleteAdoptedWidgets()
{
    // A destructor may adopt or delete more, so take the list first.
    while (!adoptedWidgets.empty()) {
        std::vector<std::unique_ptr<Widget>> open;
        open.swap(adoptedWidgets);
        for (std::unique_ptr<Widget>& widget : open) {
            if (widgetManager)
                widgetManager->RemoveWidget(widget.get());
            widget.reset();
        }
    }
}

void ZestAppBase::SafeDeleteWidget(Widget* widget)
{
    // An adopted widget changes hands: from now on the deletion below owns it.
    const auto adopted = std::find_if(adoptedWidgets.begin(), adoptedWidgets.end(),
                                      [widget](const std::unique_ptr<Widget>& held) { return held.get() == widget; });
    if (adopted != adoptedWidgets.end()) {
        adopted->release();
        adoptedWidgets.erase(adopted);
    }
    const auto queued = [widget](const std::unique_ptr<Widget>& pending) { return pending.get() == widget; };
    if (widget && std::none_of(pendingDeletes.begin(), pendingDeletes.end(), queued))
        pendingDeletes.emplace_back(widget);
}

std::vector<Widget*> ZestAppBase::PendingDeletions() const
{
    std::vector<Widget*> widgets;
    for (const std::unique_ptr<Widget>& pending : pendingDeletes)
        widgets.push_back(pending.get());
    return widgets;
}

void ZestAppBase::DeletePendingWidgets()
{
    // A destructor may queue more deletions, so take the list before deleting.
    while (!pendingDeletes.empty()) {
        std::vector<std::unique_ptr<Widget>> batch;
        batch.swap(pendingDeletes);
        for (std::unique_ptr<Widget>& widget : batch)
            widget.reset();
    }
}

}  // namespace Zest
