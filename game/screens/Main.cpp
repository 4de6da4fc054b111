// The entry function: make the game's application, start it up, run it until it quits. Started
// again by the crash handler, the same program only shows the crash report.
#include "framework/app/CrashHandler.h"
#include "game/screens/GameApp.h"

#include <memory>

int main(int argc, char** argv)
{
    if (Zest::CrashHandler::ShowReportWindowIfAsked())
        return 0;
    Zest::ZestAppBase::PrepareProcess(Vantro::GameApp::ProductName);
    Zest::CrashHandler::Install();
    Zest::ZestAppBase::SetProcessArguments(argc, argv);
    auto app = std::make_unique<Vantro::GameApp>();
    app->Init();
    app->Start();
    app.reset();
    Zest::CrashHandler::Remove();
    return 0;
}
