/*
 * Implements the race's dialog hooks by opening the game's widgets through the screen context. At
 * a lap's end it files the lap in the racing history when one is set, records the lap in the race,
 * opens the result dialog, saves the profiles and reports a failed save or a history message in
 * warning boxes. The history entry is built before RecordLap, because HistoryLapOf reads the race
 * as it stood when the lap ended.
 */
#include "game/screens/GameRaceDialogs.h"

#include "framework/app/ZestAppBase.h"
#include "game/data/LapHistory.h"
#include "game/data/ProfileStore.h"
#include "game/data/SaveFailureMessage.h"
#include "game/match/LapEnd.h"
#include "game/match/LapLog.h"
#include "game/match/Race.h"
#include "game/screens/CountdownWidget.h"
#include "game/screens/EndCourseDialog.h"
#include "game/screens/HistoryLapOf.h"
#include "game/screens/LapResultDialog.h"
#include "game/screens/ScreenContext.h"

namespace Vantro {

void GameRaceDialogs::LapEnded(const LapEnd& lap)
{
    Race& race = context.CurrentRace();
    if (history) {
        // HistoryLapOf gives nothing without a current course; then nothing is added or offered.
        if (const std::optional<HistoryLap> entry = HistoryLapOf(race, lap)) {
            history->AddLap(*entry);
            // A lap without a card of the player's shows nothing worth watching again.
            const LapLog* log = race.FinishedLapLog();
            // The finished lap's log must exist; its bytes go to the history with the score and
            // time.
            if (log && entry->cardsLaid > 0)
                history->OfferBestLap(entry->player, entry->course, entry->difficulty, entry->score,
                                      entry->timeHundredths, log->ToBytes());
        }
    }
    race.RecordLap(lap);
    LapResultDialog::Open(context, lap.won);
    ProfileStore* store = race.profiles;
    // A null profile store skips the save entirely; a failed Save builds the box text from the
    // file name and the store's last error, tagged as a lap-end save.
    if (store && !store->Save())
        ShowSaveFailure(SaveFailureMessage(store->FileName(), store->LastSaveError(), SaveMoment::LapEnd));
    // Comes after the save so any history message follows the save-failure box.
    ShowHistoryMessage();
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

void GameRaceDialogs::ShowHistoryMessage()
{
    if (!history) return;
    const std::string text = history->TakeMessage();
    // An empty message means the history has nothing to tell: no box opens.
    if (!text.empty()) context.Framework().MsgBox(text, HistoryMessageTitle, Zest::MbOk | Zest::MbIconWarning);
}

}  // namespace Vantro
