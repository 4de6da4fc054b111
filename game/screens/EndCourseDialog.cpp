#include "game/screens/EndCourseDialog.h"

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/data/CourseRecord.h"
#include "game/data/PlayerProfile.h"
#include "game/match/GameBoard.h"
#include "game/match/SoundIds.h"
#include "game/screens/CourseSelectScreen.h"
#include "game/screens/DialogInput.h"
#include "game/screens/GameApp.h"
#include "game/screens/ImageButton.h"
#include "game/screens/PlayEffect.h"
#include "game/screens/ScreenTransition.h"

#include <cstdio>

namespace Vantro {

namespace {

// White text at `at`, with its black shadow 2 pixels down and right.
struct TextSpot {
    int x;
    int y;
};
constexpr TextSpot TimeSpot{100, 254}, ScoreSpot{113, 302}, WonSpot{145, 351}, LostSpot{155, 401};
constexpr int ShadowOffset = 2;
constexpr Zest::Rect MessageArea{10, 412, 280, 60};

void DrawShadowed(Zest::Graphics& g, const std::string& text, TextSpot at)
{
    g.SetColor(Zest::Color::Black);
    g.DrawString(text, at.x + ShadowOffset, at.y + ShadowOffset);
    g.SetColor(Zest::Color::White);
    g.DrawString(text, at.x, at.y);
}

}  // namespace

std::string EndCourseDialog::FormatTime(int seconds)
{
    const int minutes = seconds / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds - 60 * minutes);
    return text;
}

const char* EndCourseDialog::MessageFor(int course, bool gold)
{
    if (!gold)
        return "Win a gold trophy to unlock next course!";
    return course == LastCourse ? "Congratulations!" : "You have unlocked the next course!";
}

const char* EndCourseDialog::MedalFileFor(const CourseRecord& record)
{
    if (record.gold)
        return "media/UI/goldmedal.png";
    if (record.silver)
        return "media/UI/silvermedal.png";
    if (record.bronze)
        return "media/UI/bronzemedal.png";
    return nullptr;
}

EndCourseDialog::EndCourseDialog(GameApp& app_) : app(app_)
{
    hasTransparencies = true;
}

EndCourseDialog::~EndCourseDialog() = default;

EndCourseDialog* EndCourseDialog::Open(GameApp& app)
{
    auto* dialog = new EndCourseDialog(app);
    dialog->Resize(X, Y, Width, Height);
    app.AdoptWidget(dialog);
    if (app.widgetManager)
        app.widgetManager->AddWidget(dialog);
    dialog->Show();
    return dialog;
}

void EndCourseDialog::Show()
{
    app.BringToFront(*this);
    app.SetFocus(*this);
}

const CourseRecord* EndCourseDialog::Course() const
{
    PlayerProfile* profile = app.CurrentProfile();
    return profile ? profile->CurrentCourse() : nullptr;
}

void EndCourseDialog::AddedToManager(Zest::WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    if (okButton)
        return;
    picture = app.GetImage("media/UI/EndCourseDialog.png");
    okButton = std::make_unique<ImageButton>(app, OkX, OkY, "media/UI/Ok.png", "media/UI/Okrollover.png");
    okButton->Reload();
    const CourseRecord* record = Course();
    if (const char* medalFile = record ? MedalFileFor(*record) : nullptr)
        medal = app.GetImage(medalFile);
}

void EndCourseDialog::Draw(Zest::Graphics* g)
{
    g->DrawImage(picture.get(), 0, 0);
    if (okButton)
        okButton->Draw(*g);
    const CourseRecord* record = Course();
    if (!record)
        return;
    DrawTotals(*g, *record);
    DrawMessage(*g, *record);
    if (medal)
        g->DrawImage(medal.get(), MedalCentreX - medal->GetWidth() / 2, MedalBottom - medal->GetHeight());
}

void EndCourseDialog::DrawTotals(Zest::Graphics& g, const CourseRecord& record)
{
    if (!app.smallFont)
        return;
    g.SetFont(app.smallFont.get());
    const int won = record.LapsWon();
    DrawShadowed(g, FormatTime(record.TotalTime()), TimeSpot);
    DrawShadowed(g, std::to_string(record.TotalScore()), ScoreSpot);
    DrawShadowed(g, std::to_string(won), WonSpot);
    DrawShadowed(g, std::to_string(CourseRecord::LapCount - won), LostSpot);
}

void EndCourseDialog::DrawMessage(Zest::Graphics& g, const CourseRecord& record)
{
    if (!app.smallestFont)
        return;
    g.SetFont(app.smallestFont.get());
    const PlayerProfile* profile = app.CurrentProfile();
    const std::string message = MessageFor(profile->currentCourse, record.gold);
    g.SetColor(Zest::Color::Black);
    g.DrawWordWrapped(Zest::Rect(MessageArea.x + ShadowOffset, MessageArea.y + ShadowOffset, MessageArea.width + 2,
                                 MessageArea.height),
                      message, -1, 0);
    g.SetColor(Zest::Color::White);
    g.DrawWordWrapped(MessageArea, message, -1, 0);
}

void EndCourseDialog::MouseMove(int x_, int y_)
{
    if (okButton)
        okButton->MouseMove(x_, y_);
    MarkDirty();
}

void EndCourseDialog::MouseDown(int x_, int y_, int clickCount)
{
    if (!DialogInput::IsClick(clickCount) || leaving || ScreenTransition::IsRunning(app))
        return;
    if (okButton && okButton->HitTest(x_, y_, false))
        Leave();
}

void EndCourseDialog::KeyDown(int key)
{
    if (key != DialogInput::ReturnKey || leaving || ScreenTransition::IsRunning(app))
        return;
    PlayEffect(app, SoundClick);
    Leave();
}

bool EndCourseDialog::WonTheLastCourse() const
{
    const PlayerProfile* profile = app.CurrentProfile();
    const CourseRecord* record = Course();
    return profile && record && profile->currentCourse == LastCourse && record->gold;
}

// The winner screen after gold on the last course; the course selection otherwise, and also
// while the game has no winner screen.
Zest::Widget* EndCourseDialog::NextScreen() const
{
    Zest::Widget* winner = WonTheLastCourse() ? app.ScreenForWinner() : nullptr;
    return winner ? winner : app.courseSelect.get();
}

void EndCourseDialog::Leave()
{
    leaving = true;
    if (Zest::Widget* next = NextScreen()) {
        GameApp::ShowWidget(*next);
        app.BringToFront(*next);
    }
    ScreenTransition::Start(app, *this, TransitionToNextScreen);
}

void EndCourseDialog::TransitionFinished(int /*id*/)
{
    app.ReturnToMenuMusic();
    if (app.board)
        GameApp::HideWidget(*app.board);
    if (Zest::Widget* next = NextScreen()) {
        app.SetFocus(*next);
        app.RefreshRollovers(*next);
    }
    if (widgetManager)
        widgetManager->RemoveWidget(this);
    app.NewLap();
    app.SafeDeleteWidget(this);
}

}  // namespace Vantro
