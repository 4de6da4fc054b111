#include "game/screens/GameRaceDialogs.h"

#include "game/data/SaveFailureMessage.h"
#include "game/screens/CountdownWidget.h"
#include "game/screens/EndCourseDialog.h"
#include "game/screens/GameApp.h"
#include "game/screens/LapResultDialog.h"

namespace Vantro {

void GameRaceDialogs::ShowLapResult(bool won)
{
    LapResultDialog::Open(app, won);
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
