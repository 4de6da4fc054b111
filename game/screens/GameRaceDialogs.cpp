#include "game/screens/GameRaceDialogs.h"

#include "framework/app/ZestAppBase.h"
#include "game/data/SaveFailureMessage.h"
#include "game/screens/CountdownWidget.h"
#include "game/screens/EndCourseDialog.h"
#include "game/screens/LapResultDialog.h"
#include "game/screens/ScreenContext.h"

namespace Vantro {

void GameRaceDialogs::ShowLapResult(bool won)
{
    LapResultDialog::Open(context, won);
}

void GameRaceDialogs::ShowEndOfCourse()
{
    EndCourseDialog::Open(context);
}

void GameRaceDialogs::ShowCountdown()
{
    CountdownWidget::Open(context);
}

void GameRaceDialogs::ShowSaveFailure(const std::string& text)
{
    context.Framework().MsgBox(text, SaveFailureTitle, Zest::MbOk | Zest::MbIconWarning);
}

}  // namespace Vantro
