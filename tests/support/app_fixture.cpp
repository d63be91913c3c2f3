#include "support/app_fixture.h"

#include "engine/engine_setup.h"

namespace tf::testing {

void AppTest::SetUp() {
    options_.headless = true;
    if (!options_.seed) options_.seed = 1;
    options_.fixedFrameTime = kFrame;
    Start();
}

void AppTest::Start() {
    app_ = std::make_unique<Application>(options_);
    RegisterEngineTypes();
    InstallEngineServices(*app_);
    faults::SetPrinting(false);
    faults::SetObserver([this](const Fault& fault) {
        seen_.push_back(fault);
        if (seen_.size() > expected_) ADD_FAILURE() << "unexpected fault in " << fault.where << ": " << fault.what;
    });
    scene_ = &app_->world().CreateScene("Test");
}

void AppTest::TearDown() {
    app_.reset();
    EXPECT_EQ(seen_.size(), expected_) << "a fault the test expected did not happen";
}

void AppTest::Restart(AppOptions options) {
    app_.reset();
    options.headless = true;
    if (!options.seed) options.seed = 1;
    options.fixedFrameTime = kFrame;
    options_ = options;
    Start();
}

void AppTest::Step(int count, float frameTime) {
    for (int i = 0; i < count; ++i) app_->Frame(frameTime);
}

void AppTest::StepSeconds(float seconds, float frameTime) {
    const int frames = static_cast<int>(seconds / frameTime + 0.5f);
    Step(frames, frameTime);
}

void AppTest::ExpectFaults(std::size_t count) {
    expected_ += count;
}

}  // namespace tf::testing
