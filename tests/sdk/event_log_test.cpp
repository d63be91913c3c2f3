/*
 * Checks how SDK calls become lines of JSON and how those lines reach a file. Line builds the text
 * alone, and Record appends it with a line break, so the file tests can compare what is on disk
 * with what Line returns. They work in temporary folders and pass a string stream for errors,
 * which shows whether the log complained. The file is kept within a size limit by moving it aside
 * to a single older file.
 */
#include "sdk/event_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/prefs/prefs_files.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

TEST(EventLog, WritesValuesAsJsonWithSpacesAndTheShortestFloats) {
    // The keys are not in alphabetical order, and the line must keep them as given. The float 0.1f
    // would read 0.10000000149011612 if it were widened to a double before printing.
    const SdkData state = {
        {"health", 7.5f}, {"armor", 0.1f}, {"weapon", std::string("pistol")}, {"mode", 1}, {"upgraded", false}};
    EXPECT_EQ(EventLog::Line("publisher", "TrackChunkStarted", {std::string("L8_C3"), 3, state}),
              R"({"sdk": "publisher", "call": "TrackChunkStarted", "args": ["L8_C3", 3, )"
              R"({"health": 7.5, "armor": 0.1, "weapon": "pistol", "mode": 1, "upgraded": false}]})");
    // Texts are escaped; Chinese stays as it is; a broken byte cannot break the line.
    EXPECT_EQ(EventLog::Line("channel", "TJCustomEvent", {std::string("a \"b\"\n"), std::string("钞票不足!\xff")}),
              "{\"sdk\": \"channel\", \"call\": \"TJCustomEvent\", \"args\": [\"a \\\"b\\\"\\n\", "
              "\"钞票不足!\xEF\xBF\xBD\"]}");
    EXPECT_EQ(EventLog::Line("channel", "OpenExitGame", {}),
              R"({"sdk": "channel", "call": "OpenExitGame", "args": []})");
}

// A first run records its calls before the store has made the data folder.
TEST(EventLog, MakesTheDataFolderOfAFirstRun) {
    test::TempFolder folder;
    // The folder "new" does not exist yet; Record has to make it without a word in errors.
    const fs::path file = folder / "new" / "events.jsonl";
    std::ostringstream errors;
    EventLog log(file, errors);
    log.Record("channel", "StartLevel", {std::string("1_1")});
    EXPECT_EQ(test::ReadText(file), EventLog::Line("channel", "StartLevel", {std::string("1_1")}) + "\n");
    EXPECT_EQ(errors.str(), "");
}

TEST(EventLog, RotatesBeforeALineWouldTakeTheFilePastFiveMegabytes) {
    const std::string line = EventLog::Line("channel", "StartLevel", {std::string("3_1")}) + "\n";
    struct Case {
        std::uintmax_t before;  // bytes already in the file
        bool rotates;
    };
    // The limit itself is still allowed. A file that is one line short of it takes the line and
    // ends exactly on the limit; with one byte more, the line would end one byte past it, so the
    // file rotates first. The last case starts out past the limit.
    for (const Case c :
         {Case{EventLog::kRotateBytes - line.size(), false}, Case{EventLog::kRotateBytes - line.size() + 1, true},
          Case{EventLog::kRotateBytes + 7, true}}) {
        test::TempFolder folder;
        const fs::path file = folder / "events.jsonl";
        const std::string old(c.before, 'x');
        test::WriteText(file, old);
        // An older file is already in the way, so rotating has to replace it rather than add a
        // third.
        test::WriteText(folder / "events.jsonl.1", "the one before");
        std::ostringstream errors;
        EventLog log(file, errors);
        log.Record("channel", "StartLevel", {std::string("3_1")});
        log.Record("channel", "StartLevel", {std::string("3_1")});
        if (c.rotates) {
            // The old bytes moved before the first line was written, so both lines are in the new
            // file.
            EXPECT_EQ(fs::file_size(folder / "events.jsonl.1"), c.before);
            EXPECT_EQ(test::ReadText(file), line + line);
        } else {
            // The first line fills the file to the byte; the second begins the next one.
            EXPECT_EQ(fs::file_size(folder / "events.jsonl.1"), EventLog::kRotateBytes);
            EXPECT_EQ(test::ReadText(file), line);
        }
        EXPECT_EQ(test::NamesStartingWith(folder.path(), "events"),
                  (std::vector<std::string>{"events.jsonl", "events.jsonl.1"}));
        EXPECT_EQ(errors.str(), "");
    }
}

TEST(EventLog, AFileThatCannotBeWrittenIsToldOnceAndPlayGoesOn) {
    test::TempFolder folder;
    std::ostringstream errors;
    // A plain file stands where the folder should be, so neither can be made.
    test::WriteText(folder / "missing", "in the way");
    EventLog log(folder / "missing" / "events.jsonl", errors);
    // Three calls fail but only the first is told.
    for (int i = 0; i < 3; ++i) log.Record("channel", "StartLevel", {std::string("1_1")});
    EXPECT_EQ(test::CountOf(errors.str(), "\n"), 1) << errors.str();
    fs::remove(folder / "missing");
    fs::create_directory(folder / "missing");
    // The same log object writes again once the folder can be used. The three earlier lines are
    // not kept for later: only this one is in the file.
    log.Record("channel", "StartLevel", {std::string("1_2")});
    EXPECT_EQ(test::ReadText(folder / "missing" / "events.jsonl"),
              R"({"sdk": "channel", "call": "StartLevel", "args": ["1_2"]})"
              "\n");
}

}  // namespace
}  // namespace tf
