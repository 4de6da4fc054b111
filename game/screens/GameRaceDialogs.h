#pragma once

#include "game/match/RaceDialogs.h"

#include <string>

namespace Vantro {

class LapHistory;
class ScreenContext;

// The race's dialogs as the game's widgets: the lap result, the end of a course and the
// countdown, each opened over the race and deleting itself when it closes. A lap's end, handed
// up by the race's update, is recorded and saved here too.
class GameRaceDialogs : public RaceDialogs {
public:
    // `context` is not owned and must outlive this object.
    explicit GameRaceDialogs(ScreenContext& context) : context(context) {}

    // The lap into the current course and the racing history, the lap result dialog, then the
    // profiles saved (a failed save is told in ShowSaveFailure's box, a history that could not
    // be written in ShowHistoryMessage's).
    void LapEnded(const LapEnd& lap) override;
    void ShowEndOfCourse() override;
    void ShowCountdown() override;
    // A warning box telling the player that their progress could not be saved (`text` says why);
    // the race goes on. Titled SaveFailureTitle.
    void ShowSaveFailure(const std::string& text);
    // What the racing history has to tell, if anything, in a warning box; the race goes on.
    void ShowHistoryMessage();
    // The racing history laps are added to; not owned, may be null (no history).
    void SetHistory(LapHistory* lapHistory) { history = lapHistory; }

private:
    ScreenContext& context;
    LapHistory* history = nullptr;
};

}  // namespace Vantro
