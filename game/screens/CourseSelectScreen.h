#pragma once

#include "framework/widgets/Widget.h"
#include "game/screens/CourseMap.h"
#include "game/screens/TransitionListener.h"

#include <array>
#include <memory>

namespace Zest {
class DDImage;
}

namespace Vantro {

class GameApp;
class HelpScreen;
class ImageButton;
class PlayerProfile;

// The map of the five courses for the selected player: locks, best medals and best scores, and
// the start of a course. Where its clicks lead:
//
//   click                 what happens                                  transition id
//   close                 the main menu, which gets the focus at once   ToMainMenu (0)
//   an open course        its background and music; the race board      ToRace (1)
//   a locked course       nothing
//
// When the fade to the race ends: a lap left through the pause menu goes on where it was;
// otherwise the help screen (no bronze on the first course yet) or the countdown; the music
// fades over to the course's track.
//
// With no selected player nothing of a player is drawn and only the close button works.
class CourseSelectScreen : public Zest::Widget, public TransitionListener {
public:
    static constexpr int ToMainMenu = 0;
    static constexpr int ToRace = 1;

    // Loads the map, the lock, the medals and every button.
    explicit CourseSelectScreen(GameApp& app);
    ~CourseSelectScreen() override;

    void Draw(Zest::Graphics* g) override;
    void Update() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    using Zest::Widget::MouseDown;

    // Hands the chosen course (the current music track's) over to the race board.
    void StartCourse();
    // The best medal of `course` beside the map button at (x, y).
    void DrawMedal(Zest::Graphics& g, int x, int y, int course);

    void TransitionFinished(int id) override;

    // The open help screen, or null.
    HelpScreen* Help() const { return help.get(); }

private:
    std::unique_ptr<Zest::DDImage>& Medal(CourseMap::Medal medal);
    PlayerProfile* Player() const;
    // Medals and unlocks follow the laps; refreshed before they are drawn or acted upon.
    void RefreshProgress();
    bool Clicked(int course, int x, int y);
    void ChooseCourse(int course);
    void Close();
    void EnterRace();
    void ShowHelp();
    void FadeToCourseMusic();
    void DrawLock(Zest::Graphics& g, int course);
    void DrawScores(Zest::Graphics& g);
    Zest::Rect MapButtonRect(int course) const;

    GameApp& app;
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
