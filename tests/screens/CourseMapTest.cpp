/*
 * Checks the static rules CourseMap applies to a player profile: which courses are open, which
 * show a lock, the best medal a course record earns, and where lock and medal pictures sit
 * relative to a map button.
 */
#include "game/data/PlayerProfile.h"
#include "game/screens/CourseMap.h"

#include <gtest/gtest.h>

namespace Vantro {
namespace {

TEST(CourseMapTest, EachGoldOpensOnlyTheNextCourseAndNoPlayerOpensNothing)
{
    PlayerProfile player("Ann");
    player.courses[0].gold = true;
    player.courses[1].silver = player.courses[1].bronze = true;  // silver opens nothing
    player.courses[3].gold = true;                               // course 4 opens though 2 is shut
    // Course 0 is open for any player, and course k opens only if course k - 1 has gold, whatever
    // the courses before it hold.
    const bool unlocked[] = {true, true, false, false, true};
    for (int k = 0; k < CourseMap::CourseCount; ++k) {
        EXPECT_EQ(CourseMap::IsUnlocked(&player, k), unlocked[k]) << k;
        EXPECT_EQ(CourseMap::ShowsLock(&player, k), !unlocked[k]) << k;
        // With no player nothing is open, yet course 0 shows no lock.
        EXPECT_FALSE(CourseMap::IsUnlocked(nullptr, k)) << k;
        EXPECT_EQ(CourseMap::ShowsLock(nullptr, k), k > 0) << k;
    }
    // Out-of-range indexes are never open, and index 5 shows no lock.
    EXPECT_FALSE(CourseMap::IsUnlocked(&player, -1));
    EXPECT_FALSE(CourseMap::IsUnlocked(&player, 5));
    EXPECT_FALSE(CourseMap::ShowsLock(&player, 5));
}

TEST(CourseMapTest, BestMedalIsTheHighestFlagSet)
{
    struct Case {
        bool bronze, silver, gold;
        CourseMap::Medal medal;
    } cases[] = {
        {false, false, false, CourseMap::Medal::None},   {true, false, false, CourseMap::Medal::Bronze},
        {true, true, false, CourseMap::Medal::Silver},   {true, true, true, CourseMap::Medal::Gold},
        {false, false, true, CourseMap::Medal::Gold},    {false, true, false, CourseMap::Medal::Silver},
    };
    // Only the highest flag set counts, and lower ones need not be set.
    for (const Case& c : cases) {
        CourseRecord course;
        course.bronze = c.bronze;
        course.silver = c.silver;
        course.gold = c.gold;
        EXPECT_EQ(CourseMap::BestMedal(course), c.medal) << c.bronze << c.silver << c.gold;
    }
}

TEST(CourseMapTest, LocksCentreOnTheButtonAndMedalsHangLeftOfIt)
{
    struct LockCase {
        Zest::Rect button;
        int width, height;
        Zest::Rect expected;
    } locks[] = {
        {{93, 191, 80, 80}, 40, 48, {113, 207, 40, 48}},
        {{0, 0, 81, 81}, 41, 47, {20, 17, 41, 47}},  // halves truncate separately
        {{295, 491, 80, 80}, 0, 0, {335, 531, 0, 0}},
    };
    // Second case: x = 0 + 81/2 - 41/2 = 40 - 20 = 20 and y = 40 - 47/2 = 40 - 23 = 17.
    for (const LockCase& c : locks) EXPECT_EQ(CourseMap::LockRect(c.button, c.width, c.height), c.expected);

    struct MedalCase {
        int x, y, firstWidth, firstHeight, width, height;
        Zest::Rect expected;
    } medals[] = {
        {48, 85, 80, 80, 48, 64, {9, 103, 48, 64}},     // centre (33, 125), 10 pixels lower
        {295, 491, 80, 80, 48, 64, {256, 509, 48, 64}},
        {100, 100, 81, 79, 31, 21, {70, 139, 31, 21}},  // centre (85, 139)
    };
    // In each case the centre x is x - 15 and the centre y is y + firstHeight / 2, and the medal
    // hangs 10 lower. Third case: 85 - 31/2 = 70 and 139 + 10 - 21/2 = 139.
    for (const MedalCase& c : medals)
        EXPECT_EQ(CourseMap::MedalRect(c.x, c.y, c.firstWidth, c.firstHeight, c.width, c.height), c.expected);
}

}  // namespace
}  // namespace Vantro
