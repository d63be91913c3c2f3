/*
 * Checks that broken content is reported with the file, line and column of the mistake, and that
 * nothing broken stays behind. A table pairs small YAML texts with the start of the message each
 * must give when spawned, and two further tests cover several errors in one text and a scene that
 * cannot load. The second half writes files to a temporary folder and calls the game's entry
 * function on it, reading the exit code and the captured standard error. There 0 means no
 * problems, 1 means problems in the content and 2 means a scene name that does not exist.
 */
#include "app/game.h"
#include "content_test_types.h"
#include "engine/content/content.h"
#include "engine/content/templates.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

namespace tf::content_test {
namespace {

// One row of the table: a text that must fail and the message it must fail with. Places are
// written line:column and count from 1, so in "    count: many" the four spaces and "count: " put
// the bad value at column 12. A bad value is marked where the value starts, an unknown or repeated
// key where the key starts, and a missing field where the mapping that lacks it starts.
struct ErrorCase {
    // Shown only as trace text when the row fails; it is never compared with anything.
    const char* what;
    const char* yaml;     // spawned as "<yaml>"
    // Only a prefix is compared, so the list of expected names may grow at its end without
    // breaking a row. The row for text that is not YAML stops after "<yaml>:" and so leaves the
    // parser's own wording and position open.
    const char* message;  // the start of the error: the place, then what was expected
};

// Every kind of content error names the place and what was expected there.
const ErrorCase kErrors[] = {
    {"unknown key", "name: A\npositon: [1, 2, 3]\n",
     "<yaml>:2:1: unknown key \"positon\" for an object (expected name, active"},
    {"wrong type", "name: A\ncomponents:\n  - type: TestKinds\n    count: many\n",
     "<yaml>:4:12: expected a whole number, found \"many\""},
    {"unknown field", "name: A\ncomponents:\n  - type: TestKinds\n    cuont: 1\n",
     "<yaml>:4:5: unknown field \"cuont\" of TestKinds (expected flag, count"},
    {"missing required field", "name: A\ncomponents:\n  - type: TestNeeds\n",
     "<yaml>:3:5: missing required field \"target\" of TestNeeds"},
    {"missing required field of a value", "name: A\ncomponents:\n  - type: TestKinds\n    range: {min: 0}\n",
     "<yaml>:4:12: missing required field \"max\""},
    {"required field written as null", "name: A\ncomponents:\n  - type: TestNeeds\n    target: null\n",
     "<yaml>:4:13: required field \"target\" of TestNeeds cannot be null"},
    {"required field of a value written as null",
     "name: A\ncomponents:\n  - type: TestKinds\n    range: {min: 0, max: ~}\n",
     "<yaml>:4:26: required field \"max\" cannot be null"},
    {"object without a name", "components: []\n", "<yaml>:1:1: an object needs a name"},
    {"unknown component type", "name: A\ncomponents:\n  - type: TestKind\n",
     "<yaml>:3:11: unknown component type \"TestKind\""},
    {"unknown layer", "name: A\nlayer: Floor\n", "<yaml>:2:8: unknown layer \"Floor\""},
    {"dangling reference",
     "name: A\ncomponents:\n  - type: TestLink\n    object: Body/Hnd\nchildren:\n  - name: Body\n",
     "<yaml>:4:13: Body has no child named \"Hnd\""},
    {"reference above the top", "name: A\ncomponents:\n  - type: TestLink\n    object: ../B\n",
     "<yaml>:4:13: \"..\" goes above the top object of this file"},
    {"reference of the wrong type", "name: A\ncomponents:\n  - type: TestLink\n    kinds: \":TestLink\"\n",
     "<yaml>:4:12: expected a TestKinds, but TestLink of A is not one"},
    {"object without the component", "name: A\ncomponents:\n  - type: TestLink\n    kinds: .\n",
     "<yaml>:4:12: A has no TestKinds"},
    {"unknown template", "template: templates/nope\n",
     "<yaml>:1:11: no template templates/nope: there is no file templates/nope.yaml"},
    {"unknown asset", "name: A\ncomponents:\n  - type: TestKinds\n    speed: variables/nope\n",
     "<yaml>:4:12: no asset variables/nope: there is no file variables/nope.yaml"},
    {"asset of the wrong class", "name: A\ncomponents:\n  - type: TestKinds\n    speed: variables/other\n",
     "<yaml>:4:12: expected a TestSpeed, but variables/other is a TestOther"},
    {"asset of an unknown class", "name: A\ncomponents:\n  - type: TestKinds\n    speed: variables/odd\n",
     "variables/odd.yaml:1:7: unknown asset type \"Nope\""},
    {"path out of the content folder", "name: A\ncomponents:\n  - type: TestKinds\n    speed: ../secret\n",
     "<yaml>:4:12: expected a path inside the content folder, not \"../secret\""},
    {"unknown action", "name: A\ncomponents:\n  - type: TestCounter\n    onHit: [{target: ., call: Hot}]\n",
     "<yaml>:4:31: A has no component with an action \"Hot\" (TestCounter has Hit, Add, Say, Fail)"},
    {"unknown action of a component",
     "name: A\ncomponents:\n  - type: TestCounter\n    onHit: [{target: \":TestCounter\", call: Hot}]\n",
     "<yaml>:4:44: TestCounter has no action \"Hot\" (it has Hit, Add, Say, Fail)"},
    {"action without its argument",
     "name: A\ncomponents:\n  - type: TestCounter\n    onHit: [{target: ., call: Add}]\n",
     "<yaml>:4:31: Add takes a whole number: give it with arg:"},
    {"argument of the wrong kind",
     "name: A\ncomponents:\n  - type: TestCounter\n    onHit: [{target: ., call: Add, arg: x}]\n",
     "<yaml>:4:41: expected a whole number, found \"x\""},
    {"argument for an action that takes none",
     "name: A\ncomponents:\n  - type: TestCounter\n    onHit: [{target: ., call: Hit, arg: 1}]\n",
     "<yaml>:4:41: Hit takes no argument"},
    {"error inside a template", "template: templates/bad\n",
     "templates/bad.yaml:1:21: unknown component type \"Nope\""},
    {"template made from itself", "template: templates/loop\n",
     "templates/loop.yaml:1:10: templates/loop is made from itself"},
    {"override of nothing", "template: templates/plain\noverride:\n  Arm: {tag: X}\n",
     "<yaml>:3:3: plain has nothing at Arm"},
    {"value set twice",
     "template: templates/plain\ncomponents:\n  - {type: TestKinds, count: 1}\noverride:\n  \":TestKinds\": {count: "
     "2}\n",
     "<yaml>:5:18: this value is already set at <yaml>:3:23"},
    {"override outside an instance", "name: A\noverride: {}\n",
     "<yaml>:2:1: override is for an instance of a template"},
    {"not YAML", "name: A\nlist: [1, 2\n", "<yaml>:"},
};

using ContentErrors = ContentTest;

// All rows share one content folder, filled before the loop. Rows that expect a missing file rely
// on templates/nope and variables/nope never being written here.
TEST_F(ContentErrors, NameThePlaceAndWhatWasExpected) {
    WriteContent("variables/other.yaml", "type: TestOther\n");
    // The unknown class is reported inside this file at 1:7, not at the field that refers to it,
    // because that is where the text has to change.
    WriteContent("variables/odd.yaml", "type: Nope\n");
    WriteContent("templates/bad.yaml", "components: [{type: Nope}]\n");
    // A template that extends itself is the shortest possible cycle; loading has to notice it
    // instead of recursing without end.
    WriteContent("templates/loop.yaml", "extends: templates/loop\n");
    // Two rows build on this template: one overrides a child it does not have, the other sets
    // count of its single TestKinds twice, once under components and once under override.
    WriteContent("templates/plain.yaml", "components: [{type: TestKinds}]\n");
    for (const ErrorCase& error : kErrors) {
        SCOPED_TRACE(error.what);
        try {
            Spawn(error.yaml);
            // Records a failure without leaving the loop, so a row that wrongly succeeds does not
            // hide the rows after it. An exception of another type is not caught below and ends
            // the whole test.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& thrown) {
            // Taking substr from position 0 is valid for a message of any length: one shorter than
            // the expected start is kept whole and then simply compares unequal.
            EXPECT_EQ(std::string_view(thrown.what()).substr(0, std::strlen(error.message)), error.message)
                << thrown.what();
        }
    }
}

// One text with three mistakes must give one exception that holds all three. The loader therefore
// has to go on after a bad field and after a bad component, rather than throw at the first.
TEST_F(ContentErrors, AreAllGatheredAndNothingIsHalfBuilt) {
    try {
        Spawn(R"(
            name: A
            components:
              - {type: TestKinds, count: x, ratio: y}
              - {type: Nope}
        )");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& thrown) {
        const std::string text = thrown.what();
        EXPECT_NE(text.find("<yaml>:3:30: expected a whole number"), std::string::npos) << text;
        // The leading line break in the search text checks that each further error begins on a
        // line of its own; the first error above has none before it.
        EXPECT_NE(text.find("\n<yaml>:3:40: expected a number"), std::string::npos) << text;
        EXPECT_NE(text.find("\n<yaml>:4:12: unknown component type"), std::string::npos) << text;
    }
    // The roots are looked at only after a step, so the check also holds when removal is put off
    // until a frame has run.
    Step();
    EXPECT_TRUE(scene().roots().empty()) << "a broken object is removed";
}

// Unlike Spawn, loading a scene by name does not throw to the caller here: the error arrives as a
// recorded fault, and the game can go on stepping.
TEST_F(ContentErrors, ABrokenSceneIsAFaultAndLoadsNothing) {
    WriteContent("scenes/Broken.yaml", "objects:\n  - {name: A, components: [{type: Nope}]}\n");
    // Announced before the load, since this test causes the fault on purpose.
    ExpectFaults(1);
    Scenes::Load("Broken");
    Step();
    // Must be an ASSERT: the next check reads the first fault, which would be out of range if none
    // had been recorded.
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_NE(faults()[0].what.find("scenes/Broken.yaml:2:35: unknown component type \"Nope\""), std::string::npos)
        << faults()[0].what;
    EXPECT_FALSE(Scenes::ByName("Broken").IsValid());
}

/// Runs the game's own entry with --check-content (or --scene) over a folder of files.
class CheckContent : public ::testing::Test {
protected:
    // The folder name is the same for all tests of one process, so files left here would be
    // counted as problems by the next test. Only folder_ is removed, never the folder given to
    // Run, which matters for the test that runs on the game's real content. Removing a folder that
    // was never made is not an error.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Takes a path relative to the folder and makes the directories above it first, because an
    // output stream does not create them. The stream is a temporary, so the file is flushed and
    // closed before Write returns and Run can read it at once.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((folder_ / path).parent_path());
        std::ofstream(folder_ / path) << text;
    }

    // Returns the exit code and leaves the error text in errors_, replacing that of an earlier
    // run. An empty scene means that none was asked for on the command line. Without window the
    // game runs headless, so a test has to ask for the window path explicitly.
    int Run(const std::filesystem::path& folder, bool check = true, std::string scene = {}, bool window = false) {
        app::CommandLine line;
        line.checkContent = check;
        line.options.headless = !window;
        line.options.contentDir = folder;
        line.options.scene = std::move(scene);
        ::testing::internal::CaptureStderr();
        const int code = app::RunGame(line);
        // Ends the capture begun before the game ran; a capture must be closed before the next one
        // can start, and this fixture may run the game twice in one test.
        errors_ = ::testing::internal::GetCapturedStderr();
        return code;
    }

    // The process id keeps test processes that run side by side from writing into, or deleting,
    // each other's files.
    std::filesystem::path folder_ = std::filesystem::temp_directory_path() / fmt::format("tf-check-{}", getpid());
    std::string errors_;
};

// Each file written here holds one mistake of a different kind, and the total in the summary must
// match.
TEST_F(CheckContent, ListsEveryProblemAndFails) {
    // Start exists and Missing does not, so the place is that of the second entry: "[Start, "
    // takes eight characters and Missing begins at column 9.
    Write("build.yaml", "[Start, Missing]\n");
    Write("layers.yaml", "names:\n  0: Default\n  40: Far\n");
    Write("scenes/Start.yaml",
          "objects:\n  - {name: A, components: [{type: Nope}]}\n  - {template: templates/broken}\n");
    // Extra is not in the build list but is checked all the same, so a scene need not be part of
    // the build to have its mistakes found.
    Write("scenes/Extra.yaml", "objects:\n  - {name: B, bogus: 1}\n");
    Write("templates/broken.yaml", "position: [1, 2]\n");
    Write("variables/v.yaml", "type: Nope\n");
    Write("notes.yaml", "type: [\n");
    // Parses, but the clip finds its own keys unsound when it loads.
    Write("clips/spin.yaml", "type: AnimationClip\ntracks: [{bone: Arm, rotation: [[0, 0, 0, 0], [1, 0, 200, 0]]}]\n");
    EXPECT_EQ(Run(folder_), 1);
    // The texts are searched for one by one, so the order in which problems are listed is left
    // open. The count in the last entry is what catches a problem too many.
    for (const char* expected : {
             "build.yaml:1:9: no scene Missing: there is no file scenes/Missing.yaml",
             "layers.yaml:3:3: expected a layer number from 0 to 31",
             "notes.yaml:",
             "scenes/Extra.yaml:2:15: unknown key \"bogus\" for an object",
             "scenes/Start.yaml:2:35: unknown component type \"Nope\"",
             "templates/broken.yaml:1:11: expected a list of 3 numbers",
             "variables/v.yaml:1:7: unknown asset type \"Nope\"",
             "clips/spin.yaml: clip \"spin\": Arm rotation",
             "8 problems in ",
         })
        EXPECT_NE(errors_.find(expected), std::string::npos) << expected << "\nin:\n" << errors_;
    // Scenes/Start uses the broken template, so its fault could turn up twice: once in the
    // template's own file and once as a follow-up in the scene. Only the first may be printed.
    EXPECT_EQ(errors_.find("templates/broken has errors"), std::string::npos) << "each problem is said once";
}

// Three files must be named, and the pictures, shaders and anything under a folder that starts
// with a dot must not. The exact count of 3 is what proves the second half.
TEST_F(CheckContent, NamesEveryFileThatNothingReads) {
    // A build list without scenes is valid and adds nothing to the count.
    Write("build.yaml", "[]\n");
    Write("templates/guard.yml", "name: Guard\n");  // mistyped: never loaded
    Write("notes.txt", "to do\n");
    Write("tuning/LICENSE", "\n");
    // Read by the engine itself: the interface's pictures and shaders.
    Write("sprites/coin.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><circle cx=\"4\" cy=\"4\" r=\"3\" "
          "fill=\"#F2C14E\"/></svg>\n");
    Write("shaders/flat.shader", "[vertex]\n");
    Write("shaders/common.glsl", "\n");
    Write(".hidden/anything", "\n");
    EXPECT_EQ(Run(folder_), 1);
    for (const char* expected :
         {"templates/guard.yml: nothing reads this file", "no loader reads .yml files",
          "notes.txt: nothing reads this file", "tuning/LICENSE: nothing reads this file", "3 problems in "})
        EXPECT_NE(errors_.find(expected), std::string::npos) << expected << "\nin:\n" << errors_;
}

TEST_F(CheckContent, PassesTheGamesOwnContent) {
    const auto content = std::filesystem::path(TF_GAME_CONTENT);
    // Run has finished by the time errors_ is read, since the message is put together only after
    // the comparison has failed.
    EXPECT_EQ(Run(content), 0) << errors_;
}

/// Points SDL at a video driver that does not exist while it lives, so that no window can open.
class NoDisplay {
public:
    // Copies the old value before setting the new one: the pointer from getenv need not stay valid
    // once the variable is changed.
    NoDisplay() {
        if (const char* driver = std::getenv("SDL_VIDEODRIVER")) saved_ = driver;
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    }
    // The environment belongs to the whole process, so later tests would inherit the false driver.
    // A variable that was not set is unset again instead of being left empty.
    ~NoDisplay() {
        if (saved_)
            setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    // A copy would restore the variable a second time, possibly while the first object still needs
    // the false driver.
    NoDisplay(const NoDisplay&) = delete;
    NoDisplay& operator=(const NoDisplay&) = delete;

private:
    // Empty when the variable was not set, which is different from set to an empty string.
    std::optional<std::string> saved_;
};

TEST_F(CheckContent, TheFirstSceneIsCheckedBeforeAnyWindowOpens) {
    Write("build.yaml", "[Start]\n");
    Write("scenes/Start.yaml", "objects:\n  - {name: A, components: [{type: Nope}]}\n");
    // It needs a name to live to the end of the test; an unnamed temporary would restore the
    // driver at once.
    const NoDisplay noDisplay;  // a window that was tried would fail with its own message
    // A scene name that does not exist gives 2, not 1, even though this folder also holds a
    // content error.
    EXPECT_EQ(Run(folder_, false, "Nowhere", true), 2);
    EXPECT_NE(errors_.find("--scene: there is no scene named \"Nowhere\""), std::string::npos) << errors_;
    // With no scene asked for, the first one in build.yaml is taken, which is Start with its
    // unknown component.
    EXPECT_EQ(Run(folder_, false, "", true), 1);
    EXPECT_NE(errors_.find("scenes/Start.yaml:2:35: unknown component type \"Nope\""), std::string::npos) << errors_;
    EXPECT_EQ(errors_.find("display"), std::string::npos) << errors_;
}

}  // namespace
}  // namespace tf::content_test
