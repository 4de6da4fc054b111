#pragma once

namespace Vantro {

class LevelData;

// How strong the computer is: updates between its decision points and the speed of its
// travelling card. Set at course start, raised after every lap, doubled while the player is
// stuck. The think time never falls below 1 update and the move speed is always a positive
// number of pixels, whatever the level file says.
class ComputerStrength {
public:
    static constexpr int MinThinkTime = 1;
    static constexpr float DefaultMoveSpeed = 0.5f;  // pixels per update

    // `speed` when it is a positive finite number, else DefaultMoveSpeed: a missing or damaged
    // level file gives 0, and a card that never moves would hold the computer forever.
    static float UsableMoveSpeed(float speed);

    // From the level file's course entry and the difficulty (0 Easy, 1 Normal, 2 Hard); any
    // other difficulty leaves both numbers as they were. Both are then held to usable values.
    void SetForCourse(const LevelData& levels, int course, int difficulty);
    // After each counted lap: 10 updates less thinking, 0.1 pixel per update faster.
    void SpeedUpAfterLap();
    // At the start of each computer step: halve the think time and double the speed while the
    // player has no legal play, and restore them the first update it has one again.
    void ApplyStall(bool playerCanMove);

    int thinkTime = 800;      // updates
    float moveSpeed = DefaultMoveSpeed;  // pixels per update
    int savedThinkTime = 0;
    float savedMoveSpeed = 0.0f;
    bool stalled = false;
};

}  // namespace Vantro
