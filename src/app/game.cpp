#include "app/game.h"

#include "app/start_order.h"

#include "engine/application.h"
#include "engine/engine_setup.h"
#include "engine/render/window.h"
#include "sdk/sdk_setup.h"

#include <iostream>

namespace tf::app {

void RegisterSubsystems() {
    RegisterEngineTypes();
}

int RunGame(const CommandLine& commandLine) {
    try {
        Application application(commandLine.options);
        RegisterSubsystems();
        InstallEngineServices(application);
        InstallSdk(application);
        if (commandLine.checkContent) return 0;
        return application.Run();
    } catch (const WindowError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}

}  // namespace tf::app
