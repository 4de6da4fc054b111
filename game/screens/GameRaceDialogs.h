#pragma once

#include "game/match/RaceDialogs.h"

#include <string>

namespace Vantro {

class ScreenContext;

// The race's dialogs as the game's widgets: the lap result, the end of a course and the
// countdown, each opened over the race and deleting itself when it closes.
class GameRaceDialogs : public RaceDialogs {
public:
    // `context` is not owned and must outlive this object.
    explicit GameRaceDialogs(ScreenContext& context) : context(context) {}

    void ShowLapResult(bool won) override;
    void ShowEndOfCourse() override;
    void ShowCountdown() override;
    // A warning box with the text, titled SaveFailureTitle.
    void ShowSaveFailure(const std::string& text) override;

private:
    ScreenContext& context;
};

}  // namespace Vantro
