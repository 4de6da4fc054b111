#include "game/screens/GameRaceDialogs.h"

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

}  // namespace Vantro
