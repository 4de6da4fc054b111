// Checks the media tree that mediagen writes into the build: every name the game loads is there,
// in a format and at a size its layout needs.
#include "tests/media/MediaFiles.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace Vantro::Test {
namespace {

struct Expected {
    const char* name;  // as the game names it
    int width;         // 0: any size
    int height;
};

// Pictures with a fixed size: full-window backgrounds, the card set, sheets with a cell rule.
const Expected kFixed[] = {
    {"media/backgrounds/PalmIsland.jpg", 800, 600},
    {"media/backgrounds/WinterWonderland.jpg", 800, 600},
    {"media/backgrounds/ForestDeep.jpg", 800, 600},
    {"media/backgrounds/DestinationDesert.jpg", 800, 600},
    {"media/backgrounds/JingleJungle.jpg", 800, 600},
    {"media/backgrounds/MainMenu.jpg", 800, 600},
    {"media/backgrounds/PlayerSelect.jpg", 800, 600},
    {"media/backgrounds/Selectcourse.jpg", 800, 600},
    {"media/backgrounds/OptionsScreen.jpg", 800, 600},
    {"media/backgrounds/Credits.jpg", 800, 600},
    {"media/backgrounds/Loading.jpg", 800, 600},
    {"media/backgrounds/Winner.jpg", 800, 600},
    {"media/UI/HelpScreen.png", 800, 600},
    {"media/cards/_Card", 61, 74},
    {"media/cards/Back", 61, 74},
    {"media/cards/Flip", 61, 74},
    {"media/cards/Rollover", 61, 74},
    {"media/game/Cars", 768, 192},
    {"media/game/321go.png", 1480, 320},
    {"media/UI/wonlap.png", 256, 96},
    {"media/UI/LostLap.png", 256, 96},
    {"media/UI/AreYouSure.png", 256, 96},
    {"media/UI/EndCourseDialog.png", 296, 520},
};

// Every other picture the screens load; their sizes are checked against the layout below.
const char* const kOthers[] = {
    "media/transitions/transimg", "media/UI/Interface_LapSound", "media/UI/Interface_Score",
    "media/UI/Interface_Time", "media/UI/Interface_PauseandMenu", "media/game/Paused",
    "media/game/part.png", "media/game/TavixLogo.jpg", "media/UI/Pause", "media/UI/Pause_over",
    "media/UI/Menu", "media/UI/Menu_over", "media/UI/speaker.png", "media/UI/speakerover.png",
    "media/UI/speakeroff.png", "media/UI/speakeroffover.png", "media/buttons/Play.png",
    "media/buttons/PlayRollover.png", "media/UI/x.png", "media/UI/xrollover.png",
    "media/buttons/ChangePlayer.png", "media/buttons/ChangePlayerRollover.png",
    "media/UI/OptionsNormal.png", "media/UI/OptionsRollover", "media/UI/select.png",
    "media/UI/selectrollover.png", "media/UI/add.png", "media/UI/addrollover.png",
    "media/UI/delete.png", "media/UI/deleterollover.png", "media/UI/Ok.png", "media/UI/Okrollover.png",
    "media/UI/EnterName.jpg", "media/course/lock.png", "media/UI/goldmedal.png",
    "media/UI/silvermedal.png", "media/UI/bronzemedal.png", "media/UI/Easy.png", "media/UI/EasyOver.png",
    "media/UI/Normal.png", "media/UI/NormalOver.png", "media/UI/Hard.png", "media/UI/HardOver.png",
    "media/UI/SoundOff.png", "media/UI/SoundOffOver.png", "media/UI/SoundOn.png",
    "media/UI/SoundOnOver.png", "media/UI/MusicOff.png", "media/UI/MusicOffOver.png",
    "media/UI/MusicOn.png", "media/UI/MusicOnOver.png", "media/UI/Windowed.png",
    "media/UI/WindowedOver.png", "media/UI/FullScreen.png", "media/UI/FullScreenOver.png",
    "media/UI/Credits.png", "media/UI/CreditsOver.png", "media/UI/menuback.png",
    "media/UI/exittomenu.png", "media/UI/exittomenuover.png", "media/UI/optionsmenu.png",
    "media/UI/optionsmenuover.png", "media/UI/retrylap.png", "media/UI/retrylapover.png",
    "media/UI/retrycourse.png", "media/UI/retrycourseover.png", "media/UI/Keys.png", "media/UI/KeysOver.png",
    "media/UI/Defaults.png", "media/UI/DefaultsOver.png",
};

const char* const kCourses[] = {"PalmIsland", "WinterWonderland", "ForestDeep", "DestinationDesert",
                                "JingleJungle"};

PictureSize SizeOf(const std::string& name)
{
    const auto file = ResolvePicture(name);
    if (!file) {
        ADD_FAILURE() << "missing picture " << name;
        return {};
    }
    const auto size = ReadPictureSize(*file);
    if (!size) {
        ADD_FAILURE() << "not a PNG or JPEG picture: " << file->string();
        return {};
    }
    return *size;
}

// The card picture name as the game forms it: suits 1-3 pad ranks below 10 with a zero.
std::string CardName(int suit, int rank)
{
    char name[40];
    std::snprintf(name, sizeof name, suit >= 1 && rank < 10 ? "media/cards/Card%i0%i" : "media/cards/Card%i%i",
                  suit, rank);
    return name;
}

TEST(MediaTreeTest, EveryCardFaceExistsAtCardSize)
{
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            EXPECT_EQ(SizeOf(CardName(suit, rank)), (PictureSize{61, 74})) << CardName(suit, rank);
    EXPECT_EQ(CardName(0, 5), "media/cards/Card05");
    EXPECT_EQ(CardName(3, 13), "media/cards/Card313");
}

TEST(MediaTreeTest, FixedSizePicturesHaveTheirSize)
{
    for (const Expected& e : kFixed)
        EXPECT_EQ(SizeOf(e.name), (PictureSize{e.width, e.height})) << e.name;
}

TEST(MediaTreeTest, EveryOtherNamedPictureExists)
{
    for (const char* name : kOthers)
        EXPECT_GT(SizeOf(name).width, 0) << name;
    for (const char* course : kCourses) {
        for (const char* form : {"media/course/%sNoRollover.png", "media/course/%sRollover.png",
                                 "media/UI/%s.png", "media/UI/%sOver.png"}) {
            char name[96];
            std::snprintf(name, sizeof name, form, course);
            EXPECT_GT(SizeOf(name).width, 0) << name;
        }
    }
}

// A button of the given size placed at (x, y) stays inside the (w x h) area it belongs to.
void ExpectInside(const std::string& name, int x, int y, int w, int h)
{
    const PictureSize s = SizeOf(name);
    EXPECT_LE(x + s.width, w) << name << " overflows to the right";
    EXPECT_LE(y + s.height, h) << name << " overflows at the bottom";
}

TEST(MediaTreeTest, ButtonsFitWhereTheScreensPlaceThem)
{
    // Dialog-relative positions.
    ExpectInside("media/UI/Ok.png", 78, 56, 256, 96);
    ExpectInside("media/UI/Ok.png", 15, 55, 143, 96);  // left of the cancel button
    ExpectInside("media/UI/x.png", 143, 55, 256, 96);
    ExpectInside("media/UI/Ok.png", 99, 472, 296, 520);
    // The name entry picture is centred on (400, 300); its buttons and edit field are placed
    // from its size, at these offsets inside it.
    const PictureSize entry = SizeOf("media/UI/EnterName.jpg");
    ExpectInside("media/UI/Ok.png", 17, 111, 147, entry.height);
    ExpectInside("media/UI/x.png", 147, 111, entry.width, entry.height);
    EXPECT_LE(23 + 215, entry.width);
    EXPECT_LE(45 + 31, entry.height);
    // Window positions: nothing runs off the 800 x 600 window.
    ExpectInside("media/UI/x.png", 672, 544, 800, 600);
    ExpectInside("media/UI/Menu", 687, 564, 800, 600);
    ExpectInside("media/UI/speaker.png", 143, 554, 800, 600);
    ExpectInside("media/buttons/Play.png", 395, 468, 800, 600);
    ExpectInside("media/UI/Credits.png", 304, 533, 800, 600);
    ExpectInside("media/UI/Keys.png", 88, 533, 272, 600);     // left of the settings panel
    ExpectInside("media/UI/Defaults.png", 320, 536, 672, 600); // left of the close button
    // Stacked buttons do not overlap the next one down.
    ExpectInside("media/UI/Easy.png", 304, 353, 800, 414);
    ExpectInside("media/UI/SoundOn.png", 304, 414, 800, 454);
    ExpectInside("media/UI/retrylap.png", 297, 205, 800, 248);
    ExpectInside("media/UI/exittomenu.png", 297, 334, 800, 379);
    // The side panels of the race keep to their corners.
    ExpectInside("media/UI/Interface_PauseandMenu", 536, 560, 800, 600);
    ExpectInside("media/UI/Interface_Time", 600, 0, 800, 600);
    ExpectInside("media/UI/Interface_LapSound", 0, 504, 800, 600);
}

TEST(MediaTreeTest, CourseMapButtonsShareOneSizeAndMedalsFitTheirPlace)
{
    const PictureSize first = SizeOf("media/course/PalmIslandNoRollover.png");
    for (const char* course : kCourses) {
        EXPECT_EQ(SizeOf(std::string("media/course/") + course + "NoRollover.png"), first) << course;
        EXPECT_EQ(SizeOf(std::string("media/course/") + course + "Rollover.png"), first) << course;
    }
    for (const char* medal : {"media/UI/goldmedal.png", "media/UI/silvermedal.png", "media/UI/bronzemedal.png"}) {
        const PictureSize m = SizeOf(medal);
        EXPECT_LE(m.height, 140) << medal << " would run over the end-of-course title";
        EXPECT_LE(m.width, 120) << medal;
    }
}

}  // namespace
}  // namespace Vantro::Test
