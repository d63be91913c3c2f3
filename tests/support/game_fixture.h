#pragma once

#include "app/game.h"
#include "sdk/sdk_setup.h"
#include "support/app_fixture.h"

namespace tf::testing {

/// The application fixture with every subsystem's classes and the start order registered, and
/// both SDK stand-ins installed (headless, answering with their defaults), as the game has them.
class GameTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Install();
    }

    /// A restarted game needs its classes and stand-ins again.
    void Restart(AppOptions options = {}) {
        AppTest::Restart(options);
        Install();
    }

private:
    void Install() {
        app::RegisterSubsystems();
        InstallSdk(app());
    }
};

}  // namespace tf::testing
