/*
 * Draws the end-of-course dialog and turns its OK into a screen-flow event. AddedToManager loads
 * the background, the OK button, its focus stop and the medal, and it does this only once. Draw
 * reads the current profile's course record again on every frame, so the totals and the message
 * follow whatever record the context holds. Mouse clicks and focus keys both end in PressOk, which
 * plays the click and calls Leave. The leaving flag and a running screen transition stop any
 * further presses. Leave then chooses between OkAfterGold and Ok as the event it raises.
 */
#include "game/screens/EndCourseDialog.h"

#include "framework/app/ZestAppBase.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/data/CourseRecord.h"
#include "game/data/PlayerProfile.h"
#include "game/screens/DialogInput.h"
#include "game/screens/FocusKeys.h"
#include "game/screens/ImageButton.h"
#include "game/screens/ScreenContext.h"

#include <cstdio>

namespace Vantro {

namespace {

// White text at `at`, with its black shadow 2 pixels down and right.
struct TextSpot {
    int x;
    int y;
};
// Pixel positions within the dialog for the total time, total score, laps won and laps lost lines.
constexpr TextSpot TimeSpot{100, 254}, ScoreSpot{113, 302}, WonSpot{145, 351}, LostSpot{155, 401};
constexpr int ShadowOffset = 2;
// The word-wrapped message's box within the dialog; its shadow copy is drawn shifted by
// ShadowOffset.
constexpr Zest::Rect MessageArea{10, 412, 280, 60};

// The shadow is drawn first so the white text lands on top; the graphics colour is left white
// afterwards.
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
    // Integer division splits the seconds: 125 seconds gives minutes 2 and remainder 5, so
    // "02:05". %02d only pads, so 6000 seconds or more gives three minute digits, as in "100:00".
    const int minutes = seconds / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds - 60 * minutes);
    return text;
}

const char* EndCourseDialog::MessageFor(int course, bool gold)
{
    if (!gold)
        return "Win a gold trophy to unlock next course!";
    // Gold on the last course has no next course to unlock, so it gets its own line.
    return course == LastCourse ? "Congratulations!" : "You have unlocked the next course!";
}

const char* EndCourseDialog::MedalFileFor(const CourseRecord& record)
{
    // Checked from gold down to bronze, so when several flags are set the best medal wins.
    if (record.gold)
        return "media/UI/goldmedal.png";
    if (record.silver)
        return "media/UI/silvermedal.png";
    if (record.bronze)
        return "media/UI/bronzemedal.png";
    return nullptr;
}

EndCourseDialog::EndCourseDialog(ScreenContext& context_) : context(context_)
{
    hasTransparencies = true;
}

EndCourseDialog::~EndCourseDialog() = default;

EndCourseDialog* EndCourseDialog::Open(ScreenContext& context)
{
    // Created with new because AdoptWidget takes it over; the flow deletes it after its move.
    auto* dialog = new EndCourseDialog(context);
    dialog->Resize(X, Y, Width, Height);
    Zest::ZestAppBase& framework = context.Framework();
    framework.AdoptWidget(dialog);
    // Without a widget manager the dialog is only adopted, not added.
    if (framework.widgetManager)
        framework.widgetManager->AddWidget(dialog);
    dialog->Show();
    return dialog;
}

void EndCourseDialog::Show()
{
    context.BringToFront(*this);
    context.SetFocus(*this);
}

const CourseRecord* EndCourseDialog::Course() const
{
    PlayerProfile* profile = context.CurrentProfile();
    return profile ? profile->CurrentCourse() : nullptr;
}

void EndCourseDialog::AddedToManager(Zest::WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    // The button marks the media as loaded, so a second add to a manager keeps the first images
    // and focus stop.
    if (okButton)
        return;
    picture = context.GetImage("media/UI/EndCourseDialog.png");
    okButton = std::make_unique<ImageButton>(context.Framework(), OkX, OkY, "media/UI/Ok.png", "media/UI/Okrollover.png");
    okButton->Reload();
    // StopWithin keeps the ring inside the 520-pixel dialog: with OK at y 472 the ring's rectangle
    // is at most 520 - 6 - 472 = 42 pixels tall.
    keyFocus.SetStops({DialogInput::StopWithin(OkId, *okButton, Height)});
    const CourseRecord* record = Course();
    // The medal is chosen once, from the record as it is when the dialog is added.
    if (const char* medalFile = record ? MedalFileFor(*record) : nullptr)
        medal = context.GetImage(medalFile);
}

void EndCourseDialog::Draw(Zest::Graphics* g)
{
    g->DrawImage(picture.get(), 0, 0);
    if (okButton)
        okButton->Draw(*g);
    const CourseRecord* record = Course();
    // Without a profile or course record, only the background and OK are drawn, and the focus ring
    // is skipped as well.
    if (!record)
        return;
    DrawTotals(*g, *record);
    DrawMessage(*g, *record);
    if (medal)
        g->DrawImage(medal.get(), MedalCentreX - medal->GetWidth() / 2, MedalBottom - medal->GetHeight());
    keyFocus.Draw(*g);
}

void EndCourseDialog::DrawTotals(Zest::Graphics& g, const CourseRecord& record)
{
    Zest::ImageFont* font = context.Font(GameFont::Small);
    if (!font)
        return;
    g.SetFont(font);
    const int won = record.LapsWon();
    DrawShadowed(g, FormatTime(record.TotalTime()), TimeSpot);
    DrawShadowed(g, std::to_string(record.TotalScore()), ScoreSpot);
    DrawShadowed(g, std::to_string(won), WonSpot);
    // Laps lost are the laps not won out of CourseRecord::LapCount.
    DrawShadowed(g, std::to_string(CourseRecord::LapCount - won), LostSpot);
}

void EndCourseDialog::DrawMessage(Zest::Graphics& g, const CourseRecord& record)
{
    Zest::ImageFont* font = context.Font(GameFont::Smallest);
    if (!font)
        return;
    g.SetFont(font);
    const PlayerProfile* profile = context.CurrentProfile();
    // The profile is used without a check here; Draw calls this only after Course() found a
    // record, and that needs a current profile.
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
    // Redraws on every pointer move so the button's rollover state shows at once.
    MarkDirty();
}

void EndCourseDialog::MouseDown(int x_, int y_, int clickCount)
{
    if (!DialogInput::IsClick(clickCount))
        return;
    // Any left click hides the ring, even one that misses OK.
    keyFocus.Hide();
    MarkDirty();
    if (okButton && okButton->HitTest(x_, y_, true))
        PressOk();
}

void EndCourseDialog::KeyDown(int key)
{
    // OK is the only stop, so every press outcome is PressOk; no back handler is given, so a Back
    // outcome does nothing here.
    ApplyFocusKey(*this, keyFocus, key, [this](int) { PressOk(); });
}

void EndCourseDialog::PressOk()
{
    // Ignores every press after the first and any press while a screen transition runs, so the
    // click sound and the event happen once.
    if (leaving || context.ScreenChanging())
        return;
    okButton->Click();
    Leave();
}

bool EndCourseDialog::WonTheLastCourse() const
{
    const PlayerProfile* profile = context.CurrentProfile();
    const CourseRecord* record = Course();
    return profile && record && profile->currentCourse == LastCourse && record->gold;
}

// The winner screen after gold on the last course; the course selection otherwise, and also
// while the game has no winner screen.
void EndCourseDialog::Leave()
{
    // Set before Raise so that a press arriving during the move is ignored.
    leaving = true;
    const bool winner = WonTheLastCourse() && context.Leads(Screen::EndOfCourse, ScreenEvent::OkAfterGold);
    context.Raise(Screen::EndOfCourse, winner ? ScreenEvent::OkAfterGold : ScreenEvent::Ok, this);
}

}  // namespace Vantro
