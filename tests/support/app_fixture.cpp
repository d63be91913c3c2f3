/*
 * Runs the real application frame by frame inside a test. Setting up starts it from options_ and
 * collects its faults in seen_; the test then spawns objects and steps frames; the tear-down
 * destroys the application, removes the content folder and compares the number of faults with
 * expected_. A restart builds a new application within the same test, while the content folder,
 * seen_ and expected_ carry over. Pointers into the old application, scene_ included, end with it.
 */
#include "support/app_fixture.h"

#include "engine/content/content.h"
#include "engine/engine_setup.h"

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>

namespace tf::testing {

void AppTest::SetUp() {
    options_.headless = !drawn_;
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
        // The check runs as each fault arrives, so ExpectFaults must be called before the step
        // that causes the fault.
        if (seen_.size() > expected_) ADD_FAILURE() << "unexpected fault in " << fault.where << ": " << fault.what;
    });
    scene_ = &app_->world().CreateScene("Test");
}

void AppTest::TearDown() {
    app_.reset();
    if (!contentFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(contentFolder_, ignored);
    }
    EXPECT_EQ(seen_.size(), expected_) << "a fault the test expected did not happen";
}

void AppTest::Restart(AppOptions options) {
    app_.reset();
    options.headless = !drawn_;
    if (!options.seed) options.seed = 1;
    options.fixedFrameTime = kFrame;
    if (options.contentDir.empty()) options.contentDir = contentFolder_;
    options_ = options;
    Start();
}

void AppTest::Step(int count, float frameTime) {
    for (int i = 0; i < count; ++i) app_->Frame(frameTime);
}

void AppTest::StepSeconds(float seconds, float frameTime) {
    // Adding a half rounds to the nearest frame: 0.1 s at 1/60 gives 6 frames even if the division
    // comes out just below 6.
    const int frames = static_cast<int>(seconds / frameTime + 0.5f);
    Step(frames, frameTime);
}

void AppTest::ExpectFaults(std::size_t count) {
    expected_ += count;
}

const std::filesystem::path& AppTest::ContentFolder() {
    if (contentFolder_.empty()) {
        static int made = 0;
        // The process id and the counter keep parallel processes and the tests of one process
        // apart; leftovers under a reused id are removed below.
        contentFolder_ = std::filesystem::temp_directory_path() / fmt::format("tf-content-{}-{}", getpid(), ++made);
        std::filesystem::remove_all(contentFolder_);
        std::filesystem::create_directories(contentFolder_);
        options_.contentDir = contentFolder_;
        Content::Get().SetFolder(contentFolder_);
    }
    return contentFolder_;
}

void AppTest::WriteContent(const std::string& path, std::string_view yaml) {
    const std::filesystem::path file = ContentFolder() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << Dedent(yaml);
}

SceneObject& AppTest::Spawn(std::string_view yaml) {
    return Content::Get().Spawn(Dedent(yaml), scene());
}

void AppTest::LoadSceneYaml(const std::string& name, std::string_view yaml) {
    WriteContent("scenes/" + name + ".yaml", yaml);
    Scenes::Load(name);
    // The load takes the test scene away, so scene(), Make and Spawn must not be used until a
    // restart sets the pointer again.
    scene_ = nullptr;
    Step();
}

std::string AppTest::Dedent(std::string_view text) {
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    // Lines of spaces alone are not counted. For "    a:", "      b: 1" and "  " the indent is 4,
    // which gives "a:", "  b: 1" and an empty line.
    std::size_t indent = std::string_view::npos;
    for (std::string_view line : lines) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string_view::npos) indent = std::min(indent, first);
    }
    std::string out;
    for (std::string_view line : lines) {
        out += line.size() > indent ? line.substr(indent) : std::string_view{};
        out += '\n';
    }
    return out;
}

}  // namespace tf::testing
