/*
 * Keeps the computer's think time and card speed: set for each course and difficulty, raised after
 * each lap, and swapped for faster values while the player is stuck, with the old values saved so
 * they can be restored.
 */
#include "game/match/ComputerStrength.h"

#include "game/data/LevelData.h"

#include <algorithm>
#include <cmath>

namespace Vantro {

float ComputerStrength::UsableMoveSpeed(float speed)
{
    return speed > 0.0f && std::isfinite(speed) ? speed : DefaultMoveSpeed;
}

void ComputerStrength::SetForCourse(const LevelData& levels, int course, int difficulty)
{
    const float moveTime = levels.GetMoveTime(course);
    const int think = levels.GetThinkTime(course);
    switch (difficulty) {
    case 0:
        moveSpeed = moveTime * 0.5f;
        // Doubling a think time above 0x3fffffff would pass the int range, so it takes the int
        // maximum instead.
        thinkTime = think > 0x3fffffff ? 0x7fffffff : think * 2;
        break;
    case 1:
        moveSpeed = moveTime;
        thinkTime = think;
        break;
    case 2:
        moveSpeed = moveTime * 2.0f;
        // A think time of 100 and a move time of 2 give 50 updates and 4 pixels here; a think time
        // of 1 halves to 0 and is raised back to 1 below.
        thinkTime = think / 2;
        break;
    default:
        break;
    }
    thinkTime = std::max(thinkTime, MinThinkTime);
    moveSpeed = UsableMoveSpeed(moveSpeed);
    stalled = false;  // the new course's numbers hold; nothing saved before them comes back
}

void ComputerStrength::SpeedUpAfterLap()
{
    thinkTime = std::max(thinkTime - 10, MinThinkTime);
    moveSpeed += 0.1f;
    // A lap that ended during a stall: the speed-up also applies to the numbers the stall restores.
    if (stalled) {
        // A think time of 15 drops to 5, and one of 5 stops at 1.
        savedThinkTime = std::max(savedThinkTime - 10, MinThinkTime);
        savedMoveSpeed += 0.1f;
    }
}

void ComputerStrength::ApplyStall(bool playerCanMove)
{
    if (!stalled && !playerCanMove) {
        savedThinkTime = thinkTime;
        savedMoveSpeed = moveSpeed;
        // A think time of 50 and a speed of 1 become 25 and 2 until the player can move again.
        thinkTime = std::max(thinkTime / 2, MinThinkTime);
        moveSpeed *= 2.0f;
        stalled = true;
    }
    if (stalled && playerCanMove) {
        thinkTime = savedThinkTime;
        moveSpeed = savedMoveSpeed;
        stalled = false;
    }
}

}  // namespace Vantro
