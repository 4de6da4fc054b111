/*
 * Draws the course map for the current profile and turns mouse and keyboard input into either
 * choosing a course or closing, each raised through the context as a screen event. Progress is
 * refreshed from the profile before every draw and before acting on input, so locks and medals
 * follow the latest laps. Focus stops 0 to 4 are the courses and are enabled only while unlocked;
 * CloseId is the close button. After the flow has moved to the race, EnterRace chooses between
 * resuming a paused lap, the help screen and the countdown.
 */
#include "game/screens/CourseSelectScreen.h"

#include "framework/app/ZestAppBase.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/KeyCodes.h"
#include "framework/widgets/WidgetManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/ProfileStore.h"
#include "game/match/Race.h"
#include "game/match/SoundIds.h"
#include "game/screens/DialogInput.h"
#include "game/screens/FocusKeys.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/ImageButton.h"
#include "game/screens/ScreenContext.h"

#include <string>

namespace Vantro {

namespace {
constexpr int CloseX = 31, CloseY = 544;
const Zest::Color ScoreColor(255, 255, 255);
const Zest::Color ScoreShadowColor(0, 0, 0);
}  // namespace

CourseSelectScreen::CourseSelectScreen(ScreenContext& context_) : context(context_)
{
    background = context.GetImage("media/backgrounds/Selectcourse.jpg");
    lock = context.GetImage("media/course/lock.png");
    // Medals are indexed by enum value (Bronze 1, Silver 2, Gold 3), so slot 0 for None stays null
    // and draws nothing.
    Medal(CourseMap::Medal::Gold) = context.GetImage("media/UI/goldmedal.png");
    Medal(CourseMap::Medal::Silver) = context.GetImage("media/UI/silvermedal.png");
    Medal(CourseMap::Medal::Bronze) = context.GetImage("media/UI/bronzemedal.png");
    closeButton = std::make_unique<ImageButton>(context.Framework(), CloseX, CloseY, "media/UI/x.png", "media/UI/xrollover.png");
    closeButton->Reload();
    for (int k = 0; k < CourseMap::CourseCount; ++k) {
        const CourseMapEntry& course = CourseMap::courses[static_cast<std::size_t>(k)];
        auto map = std::make_unique<ImageButton>(context.Framework(), course.mapX, course.mapY, course.mapPicture, course.mapRollover);
        auto label = std::make_unique<ImageButton>(context.Framework(), course.labelX, course.labelY, course.labelPicture,
                                                   course.labelRollover);
        map->Reload();
        label->Reload();
        mapButtons[static_cast<std::size_t>(k)] = std::move(map);
        labelButtons[static_cast<std::size_t>(k)] = std::move(label);
    }
    std::vector<Zest::KeyFocus::Stop> stops;
    for (int k = 0; k < CourseMap::CourseCount; ++k)
        stops.push_back(FocusStop(k, *mapButtons[static_cast<std::size_t>(k)],
                                  [this, k] { return CourseMap::IsUnlocked(Player(), k); }));
    stops.push_back(FocusStop(CloseId, *closeButton));
    keyFocus.SetStops(std::move(stops));
    SelectDefaultStop();
}

CourseSelectScreen::~CourseSelectScreen()
{
    // Takes the help screen out of its manager before the unique_ptr deletes it.
    if (help && help->widgetManager) help->widgetManager->RemoveWidget(help.get());
}

std::unique_ptr<Zest::DDImage>& CourseSelectScreen::Medal(CourseMap::Medal medal)
{
    return medals[static_cast<std::size_t>(medal)];
}

PlayerProfile* CourseSelectScreen::Player() const
{
    return context.CurrentProfile();
}

void CourseSelectScreen::RefreshProgress()
{
    if (PlayerProfile* player = Player()) player->UpdateProgress();
}

// --- Drawing ------------------------------------------------------------------------------------

void CourseSelectScreen::Draw(Zest::Graphics* g)
{
    // Refreshing first means a gold just earned lifts the next course's lock in this same frame.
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
    // Locks are drawn after every button and medal so they stay on top; this also runs with no
    // player, when courses 1 to 4 are locked.
    for (int k = 0; k < CourseMap::CourseCount; ++k)
        if (CourseMap::ShowsLock(player, k)) DrawLock(*g, k);
    if (player) DrawScores(*g);
    keyFocus.Draw(*g);
}

Zest::Rect CourseSelectScreen::MapButtonRect(int course) const
{
    const ImageButton& button = *mapButtons[static_cast<std::size_t>(course)];
    const Zest::DDImage* picture = button.CurrentImage();
    // Uses the size of the button's current picture, or 0 x 0 when it has none, in which case the
    // lock centres on the button's top-left corner.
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
    // BestMedal None selects the empty slot, so courses with no medal return at the next line.
    Zest::DDImage* picture = Medal(CourseMap::BestMedal(player->courses[static_cast<std::size_t>(course)])).get();
    if (!picture) return;
    // Every medal is offset using course 0's picture size, not its own button's.
    const Zest::Rect first = MapButtonRect(0);
    const Zest::Rect where =
        CourseMap::MedalRect(x, y, first.width, first.height, picture->GetWidth(), picture->GetHeight());
    g.DrawImage(picture, where.x, where.y);
}

void CourseSelectScreen::DrawScores(Zest::Graphics& g)
{
    Zest::ImageFont* font = context.Font(GameFont::Small);
    if (!font) return;
    g.SetFont(font);
    for (int k = 0; k < CourseMap::CourseCount; ++k) {
        const CourseMapEntry& course = CourseMap::courses[static_cast<std::size_t>(k)];
        // Player() is non-null here because Draw calls DrawScores only when there is a player. The
        // black shadow is drawn first so the white text sits on top of it.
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
    // A hidden screen neither counts updates nor asks to be redrawn.
    if (!visible) return;
    context.CountScreenUpdate();
    MarkDirty();
}

// A course's map picture and its name light up together; only the one under the pointer plays
// the rollover sound. Locked courses do not react.
void CourseSelectScreen::MouseMove(int x, int y)
{
    RefreshProgress();
    closeButton->MouseMove(x, y);
    for (int k = 0; k < CourseMap::CourseCount; ++k) {
        // Locked courses get no MouseMove at all, so they never light up or play a sound.
        if (!CourseMap::IsUnlocked(Player(), k)) continue;
        ImageButton& map = *mapButtons[static_cast<std::size_t>(k)];
        ImageButton& label = *labelButtons[static_cast<std::size_t>(k)];
        // With else-if, when the map picture is hit, the label's own MouseMove is skipped and it
        // is lit directly; when neither is hit, both get MouseMove.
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
    // Only what DialogInput::IsClick accepts counts; other click counts are ignored.
    if (!DialogInput::IsClick(clickCount)) return;
    keyFocus.Hide();
    MarkDirty();
    // During a screen change a click only hides the ring.
    if (context.ScreenChanging()) return;
    RefreshProgress();
    // Close is checked before the courses, so it wins wherever it overlaps one.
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

void CourseSelectScreen::KeyDown(int key)
{
    // While ShortcutHeld reports true the key is ignored completely.
    if (ShortcutHeld(*this)) return;
    RefreshProgress();
    const bool arrow = key == Zest::KeyLeft || key == Zest::KeyUp || key == Zest::KeyRight || key == Zest::KeyDown;
    // Arrows step between courses only while the ring is shown; otherwise they go to ApplyFocusKey
    // like any other key.
    if (arrow && keyFocus.Shown()) {
        const int next = NextOpenCourse(keyFocus.CurrentId(), key == Zest::KeyRight || key == Zest::KeyDown);
        // With no course open the selection stays where it is, but the screen is still redrawn.
        if (next >= 0) keyFocus.Select(next);
        MarkDirty();
        return;
    }
    ApplyFocusKey(*this, keyFocus, key, [this](int id) { Press(id); }, [this] { Press(CloseId); });
}

int CourseSelectScreen::NextOpenCourse(int from, bool forward) const
{
    const int count = CourseMap::CourseCount;
    const bool onCourse = from >= 0 && from < count;
    for (int n = 1; n <= count; ++n) {
        // On a course the index wraps in both directions: from 0 going back, ((0 - 1) % 5 + 5) % 5
        // = 4. From close, forward tries 0, 1, ... and backward tries 4, 3, .... When n = 5 the
        // loop comes back to `from` itself, so the only open course returns itself.
        const int course = onCourse ? ((from + (forward ? n : -n)) % count + count) % count : (forward ? n - 1 : count - n);
        if (CourseMap::IsUnlocked(Player(), course)) return course;
    }
    // Reached only when no course is open, for example when there is no player.
    return -1;
}

void CourseSelectScreen::GotFocus()
{
    Widget::GotFocus();
    keyFocus.Hide();
    RefreshProgress();
    SelectDefaultStop();
    MarkDirty();
}

void CourseSelectScreen::SelectDefaultStop()
{
    const PlayerProfile* player = Player();
    // The player's current course when it is open, otherwise stop 0.
    keyFocus.Select(player && CourseMap::IsUnlocked(player, player->currentCourse) ? player->currentCourse : 0);
}

void CourseSelectScreen::Press(int id)
{
    if (context.ScreenChanging()) return;
    RefreshProgress();
    if (id == CloseId) {
        closeButton->Click();
        Close();
    } else if (CourseMap::IsUnlocked(Player(), id)) {
        mapButtons[static_cast<std::size_t>(id)]->Click();
        ChooseCourse(id);
    }
}

bool CourseSelectScreen::Clicked(int course, int x, int y)
{
    return mapButtons[static_cast<std::size_t>(course)]->HitTest(x, y, false) ||
           labelButtons[static_cast<std::size_t>(course)]->HitTest(x, y, false);
}

void CourseSelectScreen::Close()
{
    // The close button's hover is cleared so it does not show as rolled over when the screen comes
    // back.
    closeButton->hover = false;
    closeButton->Reload();
    context.Raise(Screen::CourseSelect, ScreenEvent::Close, this);
}

void CourseSelectScreen::ChooseCourse(int course)
{
    ImageButton& map = *mapButtons[static_cast<std::size_t>(course)];
    ImageButton& label = *labelButtons[static_cast<std::size_t>(course)];
    // Both buttons of the course lose their hover before the screen is left.
    map.hover = label.hover = false;
    map.Reload();
    label.Reload();
    context.ChangeRaceBackground(CourseMap::courses[static_cast<std::size_t>(course)].background);
    // Callers reach this only for an unlocked course, and IsUnlocked needs a player, so the
    // dereference has a profile behind it.
    PlayerProfile& player = *Player();
    // A new lap is dealt only when the course changes; choosing the same course keeps the current
    // lap.
    if (player.currentCourse != course) {
        player.currentCourse = course;
        context.NewLap();
    }
    context.SelectMusicTrack(CourseMusic(course));
    StartCourse(course);
}

void CourseSelectScreen::StartCourse(int course)
{
    // Paused and held, a finished course starts over, the computer's strength from the level
    // file and the difficulty.
    context.CurrentRace().StartCourse(course);
    // Raised only after the race has been set up for the course.
    context.Raise(Screen::CourseSelect, ScreenEvent::Course, this);
}

// --- After the move to the race -----------------------------------------------------------------

void CourseSelectScreen::EnterRace()
{
    RaceState& state = context.CurrentRace().state;
    if (state.inRaceMenu) {
        // Back from the pause menu to the same course: no new lap was dealt, the lap goes on.
        context.ResumeRace();
        // The flag is cleared after the resume so that the next entry into the race takes the
        // normal path.
        state.inRaceMenu = false;
        context.RefreshRaceRollovers();
        return;
    }
    // A race that is not paused is left alone.
    if (!state.paused) return;
    const PlayerProfile* player = Player();
    // Without a player, or before bronze on course 0, the help screen comes first instead of the
    // countdown.
    if (!player || !player->Bronze(0))
        ShowHelp();
    else
        context.ShowCountdown();
}

void CourseSelectScreen::ShowHelp()
{
    Zest::ZestAppBase& framework = context.Framework();
    if (help) {  // a help screen still open from before goes away first
        if (help->widgetManager) help->widgetManager->RemoveWidget(help.get());
        // release() hands ownership to the deferred deletion, so help is null before the new
        // screen is made.
        framework.SafeDeleteWidget(help.release());
    }
    // Closing releases help into the deferred deletion, so Help() returns null from then on.
    help = std::make_unique<HelpScreen>(context, [this] { context.Framework().SafeDeleteWidget(help.release()); });
    help->Resize(0, 0, framework.width, framework.height);
    if (framework.widgetManager) framework.widgetManager->AddWidget(help.get());
    help->Show();
}

void CourseSelectScreen::FadeToCourseMusic()
{
    // Back to the course the music already plays: it goes on undisturbed.
    if (!context.MusicPlaying(context.CurrentMusicTrack())) context.CrossFadeMusic();
}

}  // namespace Vantro
