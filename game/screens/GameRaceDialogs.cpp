#include "game/screens/GameRaceDialogs.h"

#include "game/data/ProfileStore.h"
#include "game/data/SaveFailureMessage.h"
#include "game/match/LapEnd.h"
#include "game/match/Race.h"
#include "game/screens/CountdownWidget.h"
#include "game/screens/EndCourseDialog.h"
#include "game/screens/GameApp.h"
#include "game/screens/LapResultDialog.h"

namespace Vantro {

void GameRaceDialogs::LapEnded(const LapEnd& lap)
{
    Race& race = *app.race;
    race.RecordLap(lap);
    LapResultDialog::Open(app, lap.won);
    ProfileStore* store = race.profiles;
    if (store && !store->Save())
        ShowSaveFailure(SaveFailureMessage(store->FileName(), store->LastSaveError(), SaveMoment::LapEnd));
}

void GameRaceDialogs::ShowEndOfCourse()
{
    EndCourseDialog::Open(app);
}

void GameRaceDialogs::ShowCountdown()
{
    CountdownWidget::Open(app);
}

void GameRaceDialogs::ShowSaveFailure(const std::string& text)
{
    app.MsgBox(text, SaveFailureTitle, Zest::MbOk | Zest::MbIconWarning);
}

}  // namespace Vantro
