#pragma once

#include "framework/types/Rect.h"

#include <array>

namespace Vantro {

class CourseRecord;
class PlayerProfile;

// One course on the course selection map. The index in CourseMap::courses is the course index
// of the profile records and the level file. Positions are window pixels.
struct CourseMapEntry {
    const char* name;
    int mapX, mapY;              // the map picture's button
    const char* mapPicture;
    const char* mapRollover;
    int labelX, labelY;          // the course name's button
    const char* labelPicture;
    const char* labelRollover;
    const char* background;      // the race background while the course is raced
    int scoreX, scoreY;          // the best score text; its shadow sits ScoreShadowOffset further
};

// The five courses and the pixel arithmetic of the map: where locks, medals and scores go.
class CourseMap {
public:
    static constexpr int CourseCount = 5;
    static constexpr int ScoreShadowOffset = 2;  // pixels right and down

    static const std::array<CourseMapEntry, CourseCount> courses;

    enum class Medal { None, Bronze, Silver, Gold };

    // Course 0 is always open; course k needs gold on course k - 1. With no player nothing is
    // open (mend for a missing current profile: the course buttons stay inert).
    static bool IsUnlocked(const PlayerProfile* player, int course);
    // The lock covers course k whenever k > 0 and course k - 1 has no gold (or there is no player).
    static bool ShowsLock(const PlayerProfile* player, int course);
    // The best medal of a course: gold, else silver, else bronze, else none.
    static Medal BestMedal(const CourseRecord& course);

    // Where a lock of size lockWidth x lockHeight goes: centred on the map button `button`.
    static Zest::Rect LockRect(const Zest::Rect& button, int lockWidth, int lockHeight);
    // Where a medal of size medalWidth x medalHeight goes for a map button at (x, y). The centre
    // is taken from the first course's map picture size (all five are drawn the same size):
    // (x - first width / 2 + 25, y + first height / 2), and the medal hangs 10 pixels below it.
    static Zest::Rect MedalRect(int x, int y, int firstWidth, int firstHeight, int medalWidth, int medalHeight);
};

}  // namespace Vantro
