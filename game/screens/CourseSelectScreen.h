#pragma once

#include "framework/widgets/KeyFocus.h"
#include "framework/widgets/Widget.h"
#include "game/screens/CourseMap.h"

#include <array>
#include <memory>

namespace Zest {
class DDImage;
}

namespace Vantro {

class HelpScreen;
class ImageButton;
class PlayerProfile;
class ScreenContext;

// The map of the five courses for the selected player: locks, best medals and best scores, and
// the start of a course. Its clicks:
//
//   click                 what happens                                  raises (ScreenFlow.h)
//   close                                                               Close
//   an open course        its background, music track and race set up   Course
//   a locked course       nothing
//
// When the move to the race has ended the flow calls EnterRace and FadeToCourseMusic.
//
// By keyboard (KeyFocus) the ring goes over the open courses in path order, then close (Tab,
// Shift+Tab); the arrows step between open courses only, skipping locked ones. Return or Space
// presses the course or close the ring is on (until the ring moves: the player's current course
// when open), Escape presses close.
//
// With no selected player nothing of a player is drawn and only the close button works.
class CourseSelectScreen : public Zest::Widget {
public:
    // Loads the map, the lock, the medals and every button. `context` is not owned.
    explicit CourseSelectScreen(ScreenContext& context);
    ~CourseSelectScreen() override;

    void Draw(Zest::Graphics* g) override;
    void Update() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    using Zest::Widget::MouseDown;
    void KeyDown(int key) override;
    // The ring shows again only after a key on this visit, starting from the current course.
    void GotFocus() override;

    // Hands `course` over to the race and raises Course.
    void StartCourse(int course);
    // The best medal of `course` beside the map button at (x, y).
    void DrawMedal(Zest::Graphics& g, int x, int y, int course);

    // In the race: a lap left through the pause menu goes on where it was; otherwise the help
    // screen (no bronze on the first course yet) or the countdown.
    void EnterRace();
    // The music fades over to the course's track, unless that already plays.
    void FadeToCourseMusic();

    // The open help screen, or null.
    HelpScreen* Help() const { return help.get(); }

    // The stops: course k is k, then close.
    static constexpr int CloseId = CourseMap::CourseCount;
    Zest::KeyFocus keyFocus;

private:
    // A hit by the keyboard: the button's click, then what a click on it does.
    void Press(int id);
    // The open course after (or before) the stop `from` in path order, wrapping; from close the
    // first (or last) one. -1 when none is open.
    int NextOpenCourse(int from, bool forward) const;
    void SelectDefaultStop();
    std::unique_ptr<Zest::DDImage>& Medal(CourseMap::Medal medal);
    PlayerProfile* Player() const;
    // Medals and unlocks follow the laps; refreshed before they are drawn or acted upon.
    void RefreshProgress();
    bool Clicked(int course, int x, int y);
    void ChooseCourse(int course);
    void Close();
    void ShowHelp();
    void DrawLock(Zest::Graphics& g, int course);
    void DrawScores(Zest::Graphics& g);
    Zest::Rect MapButtonRect(int course) const;

    ScreenContext& context;
    std::unique_ptr<Zest::DDImage> background;
    std::unique_ptr<Zest::DDImage> lock;
    // By CourseMap::Medal; none for Medal::None, and any picture may be missing.
    std::array<std::unique_ptr<Zest::DDImage>, 4> medals;
    std::unique_ptr<ImageButton> closeButton;
    std::array<std::unique_ptr<ImageButton>, CourseMap::CourseCount> mapButtons;
    std::array<std::unique_ptr<ImageButton>, CourseMap::CourseCount> labelButtons;
    std::unique_ptr<HelpScreen> help;  // while it is shown; deleted through SafeDeleteWidget
};

}  // namespace Vantro
