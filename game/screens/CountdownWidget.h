#pragma once

#include "framework/types/Rect.h"
#include "framework/widgets/Widget.h"

#include <memory>

namespace Zest {
class DDImage;
class Graphics;
class MemoryImage;
}  // namespace Zest

namespace Vantro {

class ScreenContext;

// 3, 2, 1, GO before every lap, over the whole window. Each stage lasts 200 updates; its
// picture grows from nothing to twice its size about (400, 300) while it fades out.
//
//   update 1      stage 0 (3), sound 1        update 600   stage 3 (GO), sound 2
//   update 200    stage 1 (2), sound 1        update 800   ResumeRace; the widget removes itself
//   update 400    stage 2 (1), sound 1                     and is deleted after the update
//
// Nothing moves while the application is inactive. Clicks stop here: the board below gets none.
class CountdownWidget : public Zest::Widget {
public:
    static constexpr int StageUpdates = 200;
    static constexpr int GoStage = 3;
    static constexpr int FinishedStage = 4;
    static constexpr int CellSize = 320;    // the digits are 320 x 320 cells of the strip
    static constexpr int GoWidth = 520;     // GO is 520 wide, the last cell
    static constexpr int CentreX = 400;     // screen pixels
    static constexpr int CentreY = 300;

    // Where one frame of a stage lands, all in pixels.
    struct Frame {
        Zest::Rect source;  // the stage's cell of the strip
        int workX;          // where the cell goes in the 520-wide work picture
        int alpha;          // 255 at the start of the stage, falling to 0
        Zest::Rect dest;    // the work picture stretched, on the screen
    };
    // The frame `elapsed` updates into `stage` (0-3).
    static Frame FrameFor(int stage, int elapsed);

    // `context` is not owned and must outlive the widget.
    explicit CountdownWidget(ScreenContext& context);
    ~CountdownWidget() override;

    // Creates the countdown over the window, adds it and brings it to the front. It deletes
    // itself when it ends; the returned pointer is not the caller's. The application holds it
    // until then (see AdoptWidget).
    static CountdownWidget* Open(ScreenContext& context);

    void AddedToManager(Zest::WidgetManager* manager) override;
    void Update() override;
    void Draw(Zest::Graphics* g) override;

    int elapsed = 0;
    int stage = 0;
    bool soundPending = true;

private:
    void PlayStageSound();
    void Finish();

    ScreenContext& context;
    std::unique_ptr<Zest::DDImage> strip;      // "media/game/321go.png"; null when missing
    std::unique_ptr<Zest::MemoryImage> work;   // one stage composed here, 520 x 320
};

}  // namespace Vantro
