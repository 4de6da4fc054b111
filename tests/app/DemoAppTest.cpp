#include "framework/app/DemoStream.h"
#include "framework/app/ZestAppBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zest {
namespace {

// Record kinds in the order the recorder wrote them.
std::vector<int> RecordedTypes(DemoStream& recorded)
{
    int update = recorded.lastRecordUpdate;
    DemoStream player(update);
    player.mode = DemoStream::Mode::Play;
    player.buffer.SetData(recorded.buffer.GetData(), recorded.buffer.GetDataLen());
    std::vector<int> types;
    while (player.RecordDue()) {
        types.push_back(player.DueType());
        if (player.DueType() == RecSyncBlock) {
            std::vector<std::uint8_t> ignored;
            player.TakeBlock(ignored);
        } else {
            player.TakeInput();
        }
    }
    return types;
}

// Puts the app into playback of what `recorder` wrote.
void PlayBack(ZestAppBase& app, const DemoStream& recorder)
{
    app.playingDemo = true;
    app.Demo().mode = DemoStream::Mode::Play;
    app.Demo().buffer.SetData(recorder.buffer.GetData(), recorder.buffer.GetDataLen());
}

TEST(DemoAppTest, QueuedInputAndTheCloseBehindItAreRecordedInOrder)
{
    ZestAppBase app;
    app.recordingDemo = true;
    app.Demo().mode = DemoStream::Mode::Record;
    app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::KeyDown, 'A', 0});
    app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::Char, 'a', 0});
    app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::Close, 0, 0});
    app.ProcessDeferredMessages();
    EXPECT_TRUE(app.shutdown);
    EXPECT_EQ(RecordedTypes(app.Demo()), (std::vector<int>{RecKeyDown, RecChar, RecClose}));
}

TEST(DemoAppTest, PlaybackIgnoresLiveFocusButFollowsTheRecordedOne)
{
    int update = 0;
    DemoStream recorder(update);
    recorder.mode = DemoStream::Mode::Record;
    recorder.RecordBit(RecActivation, false);
    ZestAppBase app;
    PlayBack(app, recorder);
    app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::ActivateApp, 0, 0});
    app.WindowProc(WindowMessage{MessageTarget::Main, MessageKind::Size, SizeMinimized, 0});
    app.ProcessDeferredMessages();
    EXPECT_TRUE(app.active);
    EXPECT_FALSE(app.minimized);
    app.ProcessDemo();
    EXPECT_FALSE(app.active);
}

TEST(DemoAppTest, SyncedTextIsCutAtALineBreakAndReplacedInPlayback)
{
    ZestAppBase recording;
    recording.recordingDemo = true;
    recording.Demo().mode = DemoStream::Mode::Record;
    EXPECT_EQ(recording.SyncString("first line\r\nsecond"), "first line");
    EXPECT_EQ(recording.SyncString(std::string(70000, 'x')).size(), 65535u);
    EXPECT_EQ(recording.SyncLong(-1234567890123), -1234567890123);

    ZestAppBase playing;
    PlayBack(playing, recording.Demo());
    EXPECT_EQ(playing.SyncString("live text"), "first line");
    EXPECT_EQ(playing.SyncString("live"), std::string(65535, 'x'));
    EXPECT_EQ(playing.SyncLong(5), -1234567890123);
    EXPECT_FALSE(playing.Demo().failed);
}

}  // namespace
}  // namespace Zest
