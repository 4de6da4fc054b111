// An application whose loading thread divides by zero once the main loop runs: a real fault on a
// thread other than the main one, before any game code exists.
#include "framework/app/CrashHandler.h"
#include "framework/app/ZestAppBase.h"

#include <memory>

namespace Zest::Probe {

class FaultingLoaderApp : public ZestAppBase {
public:
    FaultingLoaderApp()
    {
        productName = "CrashProbe";
        noSound = true;
    }

    void LoadingThreadProc() override { loadingDone = DivideLoadedBy(zero); }

    // The processor's own fault is wanted here, not the undefined-behaviour checker's report.
    __attribute__((no_sanitize("undefined"))) int DivideLoadedBy(int divisor) { return loadingTotal.load() / divisor; }

    volatile int zero = 0;
};

}  // namespace Zest::Probe

int main(int argc, char** argv)
{
    if (Zest::CrashHandler::ShowReportWindowIfAsked())
        return 0;
    Zest::CrashHandler::Install();
    Zest::ZestAppBase::SetProcessArguments(argc, argv);
    auto app = std::make_unique<Zest::Probe::FaultingLoaderApp>();
    app->Init();
    app->Start();
    return 0;
}
