#pragma once

#include "framework/widgets/KeyFocus.h"
#include "framework/widgets/Widget.h"

#include <memory>
#include <string>

namespace Zest {
class DDImage;
}

namespace Vantro {

class CourseRecord;
class ImageButton;
class ScreenContext;

// The course's totals and its best medal after the fifth lap, with what the player unlocked.
//
//   OK clicked, or Return (plus the click sound)   ->  raises OkAfterGold (fifth course with gold,
//                                                      while there is a winner screen) or Ok;
//                                                      further OKs are ignored
//
// The flow takes the dialog out and deletes it when the move has ended.
//
// It takes the focus when shown so that its keys reach it: Return and Space press OK (Tab and the
// arrows show the ring on it first, if wanted); a press by a held key's repeat is ignored.
class EndCourseDialog : public Zest::Widget {
public:
    static constexpr int X = 252, Y = 40, Width = 296, Height = 520;  // screen pixels
    static constexpr int OkX = 99, OkY = 472;                          // within the dialog
    static constexpr int MedalCentreX = 154, MedalBottom = 200;
    static constexpr int LastCourse = 4;

    // Text for the course's totals, as shown.
    static std::string FormatTime(int seconds);  // "mm:ss"
    // The line under the totals: what gold on this course (0-4) means.
    static const char* MessageFor(int course, bool gold);
    // The best medal's picture, or none without a medal.
    static const char* MedalFileFor(const CourseRecord& record);

    // `context` is not owned and must outlive the dialog.
    explicit EndCourseDialog(ScreenContext& context);
    ~EndCourseDialog() override;

    // Creates the dialog, places it, adds it and shows it. It is deleted after its move; the
    // returned pointer is not the caller's. The application holds it until then (see
    // AdoptWidget).
    static EndCourseDialog* Open(ScreenContext& context);

    // Brings the dialog to the front and gives it the focus.
    void Show();

    void AddedToManager(Zest::WidgetManager* manager) override;
    void Draw(Zest::Graphics* g) override;
    bool WantsFocus() const override { return true; }
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void KeyDown(int key) override;
    using Zest::Widget::MouseDown;

    Zest::KeyFocus keyFocus;

private:
    static constexpr int OkId = 0;

    // OK hit by the pointer or pressed by a key: its click, then the dialog goes.
    void PressOk();
    void Leave();
    bool WonTheLastCourse() const;
    const CourseRecord* Course() const;
    void DrawTotals(Zest::Graphics& g, const CourseRecord& record);
    void DrawMessage(Zest::Graphics& g, const CourseRecord& record);

    ScreenContext& context;
    std::unique_ptr<Zest::DDImage> picture;  // null when missing
    std::unique_ptr<Zest::DDImage> medal;    // null without a medal
    std::unique_ptr<ImageButton> okButton;
    bool leaving = false;                     // OK started the move
};

}  // namespace Vantro
