/*
 * Holds the fixed table of the five courses, in unlock order, and works out locks, best medals and
 * the positions of lock and medal pictures from it. Every function is static and reads only its
 * arguments and the profile passed in. The index of an entry is the course index that
 * PlayerProfile::Gold and the screen's button arrays use.
 */
#include "game/screens/CourseMap.h"

#include "game/data/PlayerProfile.h"

namespace Vantro {

namespace {
constexpr int MedalCentreShiftX = 25;
constexpr int MedalDropY = 10;
}  // namespace

// The order is the unlock chain: each entry needs gold on the one before it.
const std::array<CourseMapEntry, CourseMap::CourseCount> CourseMap::courses = {{
    {"PalmIsland", 48, 85, "media/course/PalmIslandNoRollover.png", "media/course/PalmIslandRollover.png", 132, 99,
     "media/UI/PalmIsland.png", "media/UI/PalmIslandOver.png", "media/backgrounds/PalmIsland.jpg", 285, 170},
    {"WinterWonderland", 93, 191, "media/course/WinterWonderlandNoRollover.png",
     "media/course/WinterWonderlandRollover.png", 178, 205, "media/UI/WinterWonderland.png",
     "media/UI/WinterWonderlandOver.png", "media/backgrounds/WinterWonderland.jpg", 338, 272},
    {"ForestDeep", 163, 295, "media/course/ForestDeepNoRollover.png", "media/course/ForestDeepRollover.png", 254, 308,
     "media/UI/ForestDeep.png", "media/UI/ForestDeepOver.png", "media/backgrounds/ForestDeep.jpg", 404, 371},
    {"DestinationDesert", 232, 393, "media/course/DestinationDesertNoRollover.png",
     "media/course/DestinationDesertRollover.png", 318, 406, "media/UI/DestinationDesert.png",
     "media/UI/DestinationDesertOver.png", "media/backgrounds/DestinationDesert.jpg", 477, 472},
    {"JingleJungle", 295, 491, "media/course/JingleJungleNoRollover.png", "media/course/JingleJungleRollover.png", 379,
     502, "media/UI/JingleJungle.png", "media/UI/JingleJungleOver.png", "media/backgrounds/JingleJungle.jpg", 533, 568},
}};

bool CourseMap::IsUnlocked(const PlayerProfile* player, int course)
{
    // A null player or an index out of range is never unlocked.
    if (!player || course < 0 || course >= CourseCount) return false;
    // Example: course 3 opens once Gold(2) is true.
    return course == 0 || player->Gold(course - 1);
}

bool CourseMap::ShowsLock(const PlayerProfile* player, int course)
{
    // Course 0 and indices out of range never show a lock. With no player, courses 1 to 4 all show
    // one.
    return course > 0 && course < CourseCount && !IsUnlocked(player, course);
}

CourseMap::Medal CourseMap::BestMedal(const CourseRecord& course)
{
    if (course.gold) return Medal::Gold;
    if (course.silver) return Medal::Silver;
    if (course.bronze) return Medal::Bronze;
    return Medal::None;
}

Zest::Rect CourseMap::LockRect(const Zest::Rect& button, int lockWidth, int lockHeight)
{
    // Example: button (48, 85, 100, 60) with a 40 x 50 lock gives (78, 90, 40, 50). Integer
    // halving truncates odd sizes.
    return {button.x + button.width / 2 - lockWidth / 2, button.y + button.height / 2 - lockHeight / 2, lockWidth,
            lockHeight};
}

Zest::Rect CourseMap::MedalRect(int x, int y, int firstWidth, int firstHeight, int medalWidth, int medalHeight)
{
    const int centreX = x - firstWidth / 2 + MedalCentreShiftX;
    const int centreY = y + firstHeight / 2;
    // Example: x 48, y 85, first picture 100 x 60, medal 30 x 30: the centre is (23, 115) and the
    // rectangle is (8, 110, 30, 30).
    return {centreX - medalWidth / 2, centreY - medalHeight / 2 + MedalDropY, medalWidth, medalHeight};
}

}  // namespace Vantro
