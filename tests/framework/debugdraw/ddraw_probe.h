#pragma once

#include "engine/render/debug_lines.h"
#include "framework/debugdraw/ddraw.h"
#include "framework/framework_fixture.h"

#include <vector>

namespace tf::testing {

/// Keeps the debug lines that were issued this frame, read late in the frame after the queue has
/// drawn (it is made after the queue, so its late hook runs after the queue's).
class LineProbe : public Component {
public:
    std::vector<DebugLines::Line> lines;

protected:
    void OnLateFrame() override { lines = DebugLines::lines(); }
};

/// A development run (so that debug lines are kept) with a drawing queue and a probe behind it.
class DDrawFixture : public FrameworkTest {
protected:
    void SetUp() override {
        options_.debug = true;
        FrameworkTest::SetUp();
        ddraw = &Make("Debug").Add<DDraw>();
        probe = &Make("Probe").Add<LineProbe>();
    }
    DDraw* ddraw = nullptr;
    LineProbe* probe = nullptr;
};

}  // namespace tf::testing
