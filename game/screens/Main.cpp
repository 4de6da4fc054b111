// The entry function: make the game's application, start it up, run it until it quits.
#include "game/screens/GameApp.h"

#include <memory>

int main(int argc, char** argv)
{
    Zest::ZestAppBase::SetProcessArguments(argc, argv);
    auto app = std::make_unique<Vantro::GameApp>();
    app->Init();
    app->Start();
    app.reset();
    return 0;
}
