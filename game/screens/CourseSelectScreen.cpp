#include "game/screens/CourseSelectScreen.h"

#include "framework/audio/MusicInterface.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ProfileStore.h"
#include "game/match/GameBoard.h"
#include "game/match/Race.h"
#include "game/match/SoundIds.h"
#include "game/screens/GameApp.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/ImageButton.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/ScreenTransition.h"

#include <string>

namespace Vantro {

namespace {
constexpr int CloseX = 31, CloseY = 544;
const Zest::Color ScoreColor(255, 255, 255);
const Zest::Color ScoreShadowColor(0, 0, 0);

bool IsClick(int clickCount)
{
    return clickCount == 1 || clickCount == 2;
}
}  // namespace

CourseSelectScreen::CourseSelectScreen(GameApp& app_) : app(app_)
{
    background = app.GetImage("media/backgrounds/Selectcourse.jpg");
    lock = app.GetImage("media/course/lock.png");
    Medal(CourseMap::Medal::Gold) = app.GetImage("media/UI/goldmedal.png");
    Medal(CourseMap::Medal::Silver) = app.GetImage("media/UI/silvermedal.png");
    Medal(CourseMap::Medal::Bronze) = app.GetImage("media/UI/bronzemedal.png");
    closeButton = std::make_unique<ImageButton>(app, CloseX, CloseY, "media/UI/x.png", "media/UI/xrollover.png");
    closeButton->Reload();
    for (int k = 0; k < CourseMap::CourseCount; ++k) {
        const CourseMapEntry& course = CourseMap::courses[static_cast<std::size_t>(k)];
        auto map = std::make_unique<ImageButton>(app, course.mapX, course.mapY, course.mapPicture, course.mapRollover);
        auto label = std::make_unique<ImageButton>(app, course.labelX, course.labelY, course.labelPicture,
                                                   course.labelRollover);
        map->Reload();
        label->Reload();
        mapButtons[static_cast<std::size_t>(k)] = std::move(map);
        labelButtons[static_cast<std::size_t>(k)] = std::move(label);
    }
}

CourseSelectScreen::~CourseSelectScreen()
{
    if (help && help->widgetManager) help->widgetManager->RemoveWidget(help.get());
}

std::unique_ptr<Zest::DDImage>& CourseSelectScreen::Medal(CourseMap::Medal medal)
{
    return medals[static_cast<std::size_t>(medal)];
}

PlayerProfile* CourseSelectScreen::Player() const
{
    return app.CurrentProfile();
}

void CourseSelectScreen::RefreshProgress()
{
    if (PlayerProfile* player = Player()) player->UpdateProgress();
}

// --- Drawing ------------------------------------------------------------------------------------

void CourseSelectScreen::Draw(Zest::Graphics* g)
{
    RefreshProgress();
    if (background) g->DrawImage(background.get(), 0, 0);
    closeButton->Draw(*g);
    for (std::size_t k = 0; k < mapButtons.size(); ++k) {
        mapButtons[k]->Draw(*g);
        labelButtons[k]->Draw(*g);
    }
    const PlayerProfile* player = Player();
    if (player) {
        for (int k = 0; k < CourseMap::CourseCount; ++k) {
            const CourseMapEntry& course = CourseMap::courses[static_cast<std::size_t>(k)];
            DrawMedal(*g, course.mapX, course.mapY, k);
        }
    }
    for (int k = 0; k < CourseMap::CourseCount; ++k)
        if (CourseMap::ShowsLock(player, k)) DrawLock(*g, k);
    if (player) DrawScores(*g);
}

Zest::Rect CourseSelectScreen::MapButtonRect(int course) const
{
    const ImageButton& button = *mapButtons[static_cast<std::size_t>(course)];
    const Zest::DDImage* picture = button.CurrentImage();
    return {button.x, button.y, picture ? picture->GetWidth() : 0, picture ? picture->GetHeight() : 0};
}

// The map button is drawn again first, so the lock sits on top of whatever overlapped it.
void CourseSelectScreen::DrawLock(Zest::Graphics& g, int course)
{
    mapButtons[static_cast<std::size_t>(course)]->Draw(g);
    if (!lock) return;
    const Zest::Rect where = CourseMap::LockRect(MapButtonRect(course), lock->GetWidth(), lock->GetHeight());
    g.DrawImage(lock.get(), where.x, where.y);
}

void CourseSelectScreen::DrawMedal(Zest::Graphics& g, int x, int y, int course)
{
    const PlayerProfile* player = Player();
    if (!player || course < 0 || course >= CourseMap::CourseCount) return;
    Zest::DDImage* picture = Medal(CourseMap::BestMedal(player->courses[static_cast<std::size_t>(course)])).get();
    if (!picture) return;
    const Zest::Rect first = MapButtonRect(0);
    const Zest::Rect where =
        CourseMap::MedalRect(x, y, first.width, first.height, picture->GetWidth(), picture->GetHeight());
    g.DrawImage(picture, where.x, where.y);
}

void CourseSelectScreen::DrawScores(Zest::Graphics& g)
{
    if (!app.smallFont) return;
    g.SetFont(app.smallFont.get());
    for (int k = 0; k < CourseMap::CourseCount; ++k) {
        const CourseMapEntry& course = CourseMap::courses[static_cast<std::size_t>(k)];
        const std::string text = std::to_string(Player()->HighScore(k));
        g.SetColor(ScoreShadowColor);
        g.DrawString(text, course.scoreX + CourseMap::ScoreShadowOffset, course.scoreY + CourseMap::ScoreShadowOffset);
        g.SetColor(ScoreColor);
        g.DrawString(text, course.scoreX, course.scoreY);
    }
}

// --- Updates and input --------------------------------------------------------------------------

void CourseSelectScreen::Update()
{
    Widget::Update();
    if (!visible) return;
    app.CountScreenUpdate();
    MarkDirty();
}

// A course's map picture and its name light up together; only the one under the pointer plays
// the rollover sound. Locked courses do not react.
void CourseSelectScreen::MouseMove(int x, int y)
{
    RefreshProgress();
    closeButton->MouseMove(x, y);
    for (int k = 0; k < CourseMap::CourseCount; ++k) {
        if (!CourseMap::IsUnlocked(Player(), k)) continue;
        ImageButton& map = *mapButtons[static_cast<std::size_t>(k)];
        ImageButton& label = *labelButtons[static_cast<std::size_t>(k)];
        if (map.MouseMove(x, y)) {
            label.hover = true;
            label.Reload();
        } else if (label.MouseMove(x, y)) {
            map.hover = true;
            map.Reload();
        }
    }
}

void CourseSelectScreen::MouseDown(int x, int y, int clickCount)
{
    if (!IsClick(clickCount) || ScreenTransition::IsRunning(app)) return;
    RefreshProgress();
    if (closeButton->HitTest(x, y, false)) {
        Close();
        return;
    }
    for (int k = 0; k < CourseMap::CourseCount; ++k) {
        if (CourseMap::IsUnlocked(Player(), k) && Clicked(k, x, y)) {
            ChooseCourse(k);
            return;
        }
    }
}

bool CourseSelectScreen::Clicked(int course, int x, int y)
{
    return mapButtons[static_cast<std::size_t>(course)]->HitTest(x, y, false) ||
           labelButtons[static_cast<std::size_t>(course)]->HitTest(x, y, false);
}

void CourseSelectScreen::Close()
{
    closeButton->hover = false;
    closeButton->Reload();
    GameApp::HideWidget(*this);
    MarkDirty();
    if (app.mainMenu) {
        GameApp::ShowWidget(*app.mainMenu);
        app.BringToFront(*app.mainMenu);
    }
    ScreenTransition::Start(app, *this, ToMainMenu);
    if (app.mainMenu) app.SetFocus(*app.mainMenu);
}

void CourseSelectScreen::ChooseCourse(int course)
{
    ImageButton& map = *mapButtons[static_cast<std::size_t>(course)];
    ImageButton& label = *labelButtons[static_cast<std::size_t>(course)];
    map.hover = label.hover = false;
    map.Reload();
    label.Reload();
    app.raceBackground.reset();
    app.raceBackground = app.GetImage(CourseMap::courses[static_cast<std::size_t>(course)].background);
    PlayerProfile& player = *Player();
    if (player.currentCourse != course) {
        player.currentCourse = course;
        app.NewLap();
    }
    app.SelectMusicTrack(MusicFirstCourse + course);
    StartCourse();
}

void CourseSelectScreen::StartCourse()
{
    // Paused and held, a finished course starts over, the computer's strength from the level
    // file and the difficulty.
    app.race->StartCourse(app.currentMusicTrack - MusicFirstCourse);
    GameApp::HideWidget(*this);
    MarkDirty();
    if (app.speakerButton) {
        app.speakerButton->SetState(app.profileStore->musicOff && app.profileStore->soundOff);
        app.speakerButton->Reload();
    }
    if (app.board) {
        GameApp::ShowWidget(*app.board);
        app.BringToFront(*app.board);
    }
    ScreenTransition::Start(app, *this, ToRace);
}

// --- After the fade -----------------------------------------------------------------------------

void CourseSelectScreen::TransitionFinished(int id)
{
    if (id == ToMainMenu) {
        if (app.mainMenu) app.RefreshRollovers(*app.mainMenu);
        return;
    }
    if (id != ToRace) return;
    EnterRace();
    FadeToCourseMusic();
    if (app.board) app.SetFocus(*app.board);
}

void CourseSelectScreen::EnterRace()
{
    RaceState& state = app.race->state;
    if (state.inRaceMenu) {
        // Back from the pause menu to the same course: no new lap was dealt, the lap goes on.
        app.ResumeRace();
        state.inRaceMenu = false;
        if (app.board) app.RefreshRollovers(*app.board);
        return;
    }
    if (!state.paused) return;
    const PlayerProfile* player = Player();
    if (!player || !player->Bronze(0))
        ShowHelp();
    else
        app.ShowCountdown();
}

void CourseSelectScreen::ShowHelp()
{
    if (help) {  // a help screen still open from before goes away first
        if (help->widgetManager) help->widgetManager->RemoveWidget(help.get());
        app.SafeDeleteWidget(help.release());
    }
    help = std::make_unique<HelpScreen>(app, [this] { app.SafeDeleteWidget(help.release()); });
    help->Resize(0, 0, GameApp::ScreenWidth, GameApp::ScreenHeight);
    if (app.widgetManager) app.widgetManager->AddWidget(help.get());
    help->Show();
}

void CourseSelectScreen::FadeToCourseMusic()
{
    // Back to the course the music already plays: it goes on undisturbed.
    if (app.musicInterface && !app.musicInterface->IsPlaying(app.currentMusicTrack)) app.CrossFadeMusic();
}

}  // namespace Vantro
