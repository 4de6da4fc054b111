// The demo kept after a fault: written from prepared bytes, closed with filler records at the
// fault's update, loadable and replayable up to that point.
#include "framework/app/CrashHandler.h"
#include "framework/app/DemoCrashCopy.h"
#include "framework/app/DemoFile.h"
#include "framework/app/DemoStream.h"
#include "framework/app/ZestAppBase.h"
#include "framework/platform/FaultSignals.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Zest {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each record of the stream as (kind, update it falls on), read as playback reads them.
std::vector<std::pair<int, int>> Replay(const std::vector<std::uint8_t>& stream, int length, bool& cleanEnd)
{
    int update = 0;
    DemoStream player(update);
    player.mode = DemoStream::Mode::Play;
    player.buffer.SetData(stream.data(), stream.size());
    std::vector<std::pair<int, int>> records;
    for (; update <= length; ++update) {
        while (player.RecordDue()) {
            records.emplace_back(player.DueType(), update);
            player.TakeInput();
        }
    }
    cleanEnd = !player.failed && player.buffer.RemainingBits() < 8;
    return records;
}

TEST(DemoCrashCopyTest, ClosesTheStreamWithFillersUpToTheFaultsUpdate)
{
    struct Case {
        const char* what;
        int charUpdate;  // -1: nothing recorded
        int faultUpdate;
        std::vector<std::pair<int, int>> records;
    };
    std::vector<std::pair<int, int>> longIdle;
    for (int update = 15; update <= 4500; update += 15)
        longIdle.emplace_back(RecFiller, update);
    const Case cases[] = {
        {"nothing recorded, fault at once", -1, 0, {{RecFiller, 0}}},
        {"a fault in the update of the last record", 7, 7, {{RecChar, 7}, {RecFiller, 7}}},
        {"a gap of 40 updates", 5, 45, {{RecChar, 5}, {RecFiller, 20}, {RecFiller, 35}, {RecFiller, 45}}},
        {"an idle run longer than the closing room", -1, 4500, longIdle},
    };
    const fs::path path = Zest::Test::ScratchDir() / "crash-copy" / "kept.dmo";
    for (const Case& c : cases) {
        int update = 0;
        DemoStream recorder(update);
        recorder.mode = DemoStream::Mode::Record;
        if (c.charUpdate >= 0) {
            update = c.charUpdate;
            recorder.RecordCode(RecChar, 'q');  // 18 bits: the closing records start mid-byte
        }
        DemoFile header;
        header.seed = 1234;
        header.versionText = "1.2";
        DemoCrashCopy copy;
        copy.Prepare(header, path.string());
        ASSERT_TRUE(copy.Write(recorder.buffer, recorder.lastRecordUpdate, c.faultUpdate)) << c.what;
        EXPECT_EQ(copy.Path(), path.string());
        EXPECT_FALSE(fs::exists(path.string() + ".tmp")) << c.what;

        const DemoFileResult parsed = ParseDemoFile(ReadBytes(path), "1.2");
        ASSERT_TRUE(parsed.file) << c.what << ": " << parsed.error;
        EXPECT_EQ(parsed.file->seed, 1234u);
        EXPECT_EQ(parsed.file->length, c.faultUpdate);
        bool cleanEnd = false;
        EXPECT_EQ(Replay(parsed.file->stream, c.faultUpdate, cleanEnd), c.records) << c.what;
        EXPECT_TRUE(cleanEnd) << c.what;
    }
}

TEST(DemoCrashCopyTest, UnpreparedOrUnwritableLeavesTheOlderFile)
{
    const fs::path folder = Zest::Test::ScratchDir() / "crash-unwritable";
    fs::create_directories(folder);
    std::ofstream(folder / "old.dmo") << "older demo";
    Buffer stream;
    EXPECT_FALSE(DemoCrashCopy().Write(stream, 0, 10));
    DemoCrashCopy copy;
    copy.Prepare(DemoFile{}, (folder / "old.dmo").string());
    fs::create_directory(folder / "old.dmo.tmp");  // the temporary cannot be made
    EXPECT_FALSE(copy.Write(stream, 0, 10));
    EXPECT_EQ(ReadBytes(folder / "old.dmo").size(), 10u);
}

// Logs the input it receives with the update it arrived in.
class LogWidget : public Widget {
public:
    explicit LogWidget(const int& update) : update(update) {}
    bool WantsFocus() const override { return true; }
    void KeyDown(int key) override { log.push_back(std::to_string(update) + " down " + std::to_string(key)); }
    void KeyChar(unsigned char c) override { log.push_back(std::to_string(update) + " char " + std::to_string(c)); }
    const int& update;
    std::vector<std::string> log;
};

class RecordingApp : public ZestAppBase {
public:
    RecordingApp()
    {
        widgetManager = CreateWidgetManager();
        widgetManager->Resize(800, 600);
        widgetManager->AddWidget(&probe);
        widgetManager->SetFocus(&probe);
    }
    ~RecordingApp() override { widgetManager->RemoveWidget(&probe); }
    void Input(int atUpdate, MessageKind kind, std::uint32_t code)
    {
        updateCount = atUpdate;
        WindowProc(WindowMessage{MessageTarget::Main, kind, code, 0});
        ProcessDeferredMessages();
    }
    using ZestAppBase::KeepDemoAtFault;
    using ZestAppBase::StartDemo;

    LogWidget probe{updateCount};
};

constexpr int kFaultUpdate = 57;

// Records a key at update 3 and a character at 20 into `demo`, and runs on to update 57.
void RecordKeyAndChar(RecordingApp& app, const fs::path& demo)
{
    app.demoFileName = demo.string();
    app.recordingDemo = true;
    app.startTicks = 777;
    app.StartDemo();
    app.Input(3, MessageKind::KeyDown, 'A');
    app.Input(20, MessageKind::Char, 'a');
    app.updateCount = kFaultUpdate;
}

// The child records, then faults at update 57 with the crash handler installed, as the program
// runs.
[[noreturn]] void RecordAndFault(const fs::path& demo, const fs::path& state)
{
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    CrashHandler::Install();
    CrashHandler::SetShowDialog(false);
    RecordingApp app;
    RecordKeyAndChar(app, demo);
    CauseAccessViolation();
    _exit(0);
}

// The demo that RecordAndFault's run leaves replays its key and character to the fault.
void ExpectReplaysToTheFault(const fs::path& demo)
{
    const DemoFileResult parsed = ParseDemoFile(ReadBytes(demo), RecordingApp().productVersion);
    ASSERT_TRUE(parsed.file) << parsed.error;
    EXPECT_EQ(parsed.file->seed, 777u);
    EXPECT_EQ(parsed.file->length, kFaultUpdate);

    RecordingApp playing;
    playing.playingDemo = true;
    playing.Demo().mode = DemoStream::Mode::Play;
    playing.Demo().buffer.SetData(parsed.file->stream.data(), parsed.file->stream.size());
    for (int update = 0; update <= kFaultUpdate; ++update) {
        playing.updateCount = update;
        playing.ProcessDemo();
    }
    EXPECT_EQ(playing.probe.log, (std::vector<std::string>{"3 down 65", "20 char 97"}));
    EXPECT_FALSE(playing.Demo().failed);
    EXPECT_LT(playing.Demo().buffer.RemainingBits(), 8) << "the stream ends at the fault's update";
    EXPECT_EQ(playing.Demo().lastRecordUpdate, kFaultUpdate);
}

TEST(DemoCrashCopyTest, ARecordingThatFaultsLeavesADemoThatReplaysToTheFault)
{
    const fs::path demo = Zest::Test::ScratchDir() / "crash-run" / "run.dmo";
    const fs::path state = Zest::Test::ScratchDir() / "crash-run" / "state";
    const pid_t child = fork();
    if (child == 0)
        RecordAndFault(demo, state);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child must end by its fault";
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_TRUE(fs::exists(state / "vantro" / "crash.txt"));

    ExpectReplaysToTheFault(demo);
}

// The fault may come while the recording's buffer is being moved to a bigger block, or halfway
// through a record: the kept demo is made of the records published whole, never of the buffer
// itself. Here half a record follows the last whole one and the buffer's bytes are overwritten,
// as storage given back by a move and used again would be.
TEST(DemoCrashCopyTest, TheKeptDemoHoldsTheWholeRecordsWhateverTheBufferHolds)
{
    const fs::path demo = Zest::Test::ScratchDir() / "crash-published" / "run.dmo";
    RecordingApp app;
    RecordKeyAndChar(app, demo);
    app.Demo().buffer.WriteNumBits(0b1011, 4);
    std::fill(app.Demo().buffer.data.begin(), app.Demo().buffer.data.end(), 0xA5);
    ASSERT_STREQ(app.KeepDemoAtFault(), demo.c_str());
    ExpectReplaysToTheFault(demo);
}

// Copies taken on one thread while another records (its buffer growing and moving all along)
// are each a whole demo: every record complete, closed with fillers at the copy's update.
TEST(DemoCrashCopyTest, CopiesTakenWhileAnotherThreadRecordsAreWholeDemos)
{
    const fs::path path = Zest::Test::ScratchDir() / "crash-threads" / "run.dmo";
    DemoCrashCopy copy;
    copy.Prepare(DemoFile{}, path.string());
    constexpr int Records = 60000;
    constexpr int FaultUpdate = Records + 100;
    int update = 0;
    DemoStream recorder(update);
    recorder.mode = DemoStream::Mode::Record;
    recorder.crashCopy = &copy;
    std::atomic<bool> done{false};
    std::thread recording([&] {
        for (update = 0; update < Records; ++update) {
            recorder.RecordCode(RecChar, update & 0xFF);
            if (update % 3 == 0)
                recorder.RecordBlock(std::vector<std::uint8_t>(static_cast<std::size_t>(update % 40), 7));
        }
        done = true;
    });
    // A copy's trouble, or "" for a whole demo; `chars` counts its character records.
    const auto check = [&](int& chars) -> std::string {
        if (!copy.WritePublished(FaultUpdate))
            return "not written";
        const DemoFileResult parsed = ParseDemoFile(ReadBytes(path), "");
        if (!parsed.file)
            return parsed.error;
        int at = 0;
        DemoStream player(at);
        player.mode = DemoStream::Mode::Play;
        player.buffer.SetData(parsed.file->stream.data(), parsed.file->stream.size());
        for (; at <= FaultUpdate && !player.failed; ++at) {
            while (player.RecordDue()) {
                std::vector<std::uint8_t> block;
                if (player.DueType() == RecSyncBlock)
                    player.TakeBlock(block);
                else if (player.TakeInput().type == RecChar)
                    ++chars;
            }
        }
        if (player.failed || player.buffer.RemainingBits() >= 8 || player.lastRecordUpdate != FaultUpdate)
            return "a record cut short or the closing fillers misplaced";
        return "";
    };
    std::string trouble;
    int copies = 0;
    int chars = 0;
    for (bool last = false; !last && trouble.empty(); ++copies) {
        last = done;
        chars = 0;
        trouble = check(chars);
    }
    recording.join();
    EXPECT_EQ(trouble, "") << "copy " << copies;
    EXPECT_EQ(chars, Records) << "the last copy holds every record";
}

}  // namespace
}  // namespace Zest
