#pragma once

#include "framework/widgets/Widget.h"
#include "game/screens/TransitionListener.h"

#include <memory>
#include <string>

namespace Zest {
class DDImage;
}

namespace Vantro {

class CourseRecord;
class GameApp;
class ImageButton;

// The course's totals and its best medal after the fifth lap, with what the player unlocked.
//
//   OK clicked, or Return (plus the click sound)   ->  winner screen (fifth course with gold) or
//                                                      course selection, fade id 0; further OKs
//                                                      are ignored
//   fade ends                                      ->  menu music, board hidden, a fresh deal,
//                                                      the dialog removed and deleted
//
// It takes the focus when shown so that Return reaches it.
class EndCourseDialog : public Zest::Widget, public TransitionListener {
public:
    static constexpr int X = 252, Y = 40, Width = 296, Height = 520;  // screen pixels
    static constexpr int OkX = 99, OkY = 472;                          // within the dialog
    static constexpr int MedalCentreX = 154, MedalBottom = 200;
    static constexpr int LastCourse = 4;
    static constexpr int TransitionToNextScreen = 0;

    // Text for the course's totals, as shown.
    static std::string FormatTime(int seconds);  // "mm:ss"
    // The line under the totals: what gold on this course (0-4) means.
    static const char* MessageFor(int course, bool gold);
    // The best medal's picture, or none without a medal.
    static const char* MedalFileFor(const CourseRecord& record);

    // `app` is not owned and must outlive the dialog.
    explicit EndCourseDialog(GameApp& app);
    ~EndCourseDialog() override;

    // Creates the dialog, places it, adds it and shows it. It deletes itself after its fade; the
    // returned pointer is not the caller's. The application holds it until then (see
    // AdoptWidget).
    static EndCourseDialog* Open(GameApp& app);

    // Brings the dialog to the front and gives it the focus.
    void Show();

    void AddedToManager(Zest::WidgetManager* manager) override;
    void Draw(Zest::Graphics* g) override;
    bool WantsFocus() const override { return true; }
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void KeyDown(int key) override;
    using Zest::Widget::MouseDown;
    void TransitionFinished(int id) override;

private:
    void Leave();
    Zest::Widget* NextScreen() const;
    bool WonTheLastCourse() const;
    const CourseRecord* Course() const;
    void DrawTotals(Zest::Graphics& g, const CourseRecord& record);
    void DrawMessage(Zest::Graphics& g, const CourseRecord& record);

    GameApp& app;
    std::unique_ptr<Zest::DDImage> picture;  // null when missing
    std::unique_ptr<Zest::DDImage> medal;    // null without a medal
    std::unique_ptr<ImageButton> okButton;
    bool leaving = false;                     // OK started the fade
};

}  // namespace Vantro
