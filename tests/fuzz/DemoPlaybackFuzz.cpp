// A demo's event stream is handed to the program inside a demo file: any stream replays through
// the application's playback (headless) and either reaches its end, is shut down by a close
// record, or stops with "Invalid demo file." It never stalls: a record that nothing takes when it
// is due ends the replay.
#include "framework/app/DemoStream.h"
#include "framework/app/ZestAppBase.h"
#include "framework/graphics/DDInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/graphics/DisplayTestSupport.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

const char* const InvalidDemo = "Invalid demo file.";
// Updates a record can move the replay on (its 4-bit delta), and records a byte can hold at most.
constexpr long MaxUpdatesPerRecord = 15;
constexpr long MinRecordBits = 6;

// Where the debug keys' screenshots and picture pages go, made once, removed at exit.
class ScratchState {
public:
    ScratchState()
    {
        std::error_code error;
        folder = std::filesystem::temp_directory_path(error) / ("vantro-fuzz-playback-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder, error);
        setenv("XDG_STATE_HOME", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~ScratchState()
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

private:
    std::filesystem::path folder;
};

// The application's playback with a fake display: every operation a game asks the stream for
// when its record is due (a synchronised block, a settings read or write) is asked here too;
// file and network records have no taker, as in a program that makes none of those.
class PlaybackApp : public Zest::ZestAppBase {
public:
    explicit PlaybackApp(const std::uint8_t* data, std::size_t size)
    {
        registryKey = "ZestAppFramework\\Fuzz";
        is3DRequested = true;
        display = std::make_unique<Zest::DDInterface>(std::make_unique<Zest::Test::FakeBackend>());
        display->SetIs3D(is3DRequested);
        widgetManager = CreateWidgetManager();
        widgetManager->Resize(800, 600);
        playingDemo = true;
        loaded = true;
        loadingThreadCompleted = true;
        Demo().mode = Zest::DemoStream::Mode::Play;
        Demo().buffer.SetData(data, size);
        settingsDemoHook = &Demo();
    }

    void Popup(const std::string& text) override
    {
        if (text != InvalidDemo)
            std::abort();
        ++popups;
    }
    int MsgBox(const std::string&, const std::string&, int) override { return Zest::IdOk; }
    bool ShellOpen(const std::string&) override { return true; }

    // One pass of the loop: the input and the operations due now, in their order, then an
    // update unless the replay holds it.
    void Pass()
    {
        do
            ProcessDemo();
        while (!shutdown && TakeDueOperation());
        if (!shutdown && !DemoHoldsUpdates())
            UpdateApp();
    }

    int popups = 0;

private:
    // True when a record was due and taken.
    bool TakeDueOperation()
    {
        if (!Demo().RecordDue())
            return false;
        int value = 0;
        switch (Demo().DueType()) {
        case Zest::RecSyncBlock: SyncLong(0); return true;
        case Zest::RecSettingsRead: RegistryReadInteger("Value", value); return true;
        case Zest::RecSettingsWrite: RegistryWriteInteger("Value", 1); return true;
        default: return false;
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScratchState scratch;
    PlaybackApp app(data, size);
    // Every record moves the replay on by at most 15 updates; a pass either takes a record or
    // runs an update, so this many passes reach the end of any stream that does not stall.
    const long records = static_cast<long>(size) * 8 / MinRecordBits + 1;
    const long passes = 2 * records * (MaxUpdatesPerRecord + 1) + 16;
    for (long pass = 0; pass < passes && !app.shutdown; ++pass) {
        if (app.Demo().Finished() && !app.Demo().failed)
            break;
        app.Pass();
    }
    if (!app.shutdown && !app.Demo().Finished())
        std::abort();  // the replay stalled
    if (app.Demo().failed && app.popups == 0)
        std::abort();  // a failure nobody was told of
    return 0;
}
