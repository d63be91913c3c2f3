#pragma once

#include "framework/framework_types.h"
#include "support/app_fixture.h"

namespace tf::testing {

/// The application fixture with the framework's classes registered, so that its objects clone.
class FrameworkTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterFrameworkTypes();
    }
};

}  // namespace tf::testing
