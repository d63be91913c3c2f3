/*
 * Pins down how the preference store keeps typed values, when it writes them and how it recovers
 * from bad files. Values set in memory reach the file through Save or through a frame end at which
 * a save is due, and a second store opened on the same folder shows what was really written. The
 * timing tests feed EndOfFrame their own clock, in seconds, and count writes, so they need neither
 * a folder nor real waiting. Messages are checked by capturing stderr around the calls that should
 * print them.
 */
#include "engine/prefs/pref_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/prefs_files.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using test::CountOf;
using test::NamesStartingWith;
using test::ReadText;
using test::TempFolder;
using test::WriteText;

// Lets floats be compared bit by bit, because -0.0f == 0.0f holds and would hide a lost sign.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Writes one value of each kind and its extremes, looks at the text of the file, then reads
// everything back through a second store.
TEST(PrefStoreValues, EachTypeRoundTripsExactlyThroughTheFile) {
    using Value = std::variant<int, float, std::string>;
    const std::vector<std::pair<std::string, Value>> cases = {
        {"G_Current_Pack", 2},
        {"lowest", std::numeric_limits<int>::min()},
        {"highest", std::numeric_limits<int>::max()},
        {"G_Health", 7.5f},
        {"a tenth", 0.1f},
        {"a third", 1.0f / 3.0f},
        {"whole float", 7.0f},
        {"negative zero", -0.0f},
        {"smallest", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"Key [with] spaces_and \"quotes\"", std::string("Ninja \"Suit\"\n\t\\ \xE2\x98\x83 [x]")},
        {"", std::string("the empty key")},
        {"empty text", std::string()},
        {"long text", std::string(200000, 'x') + "end"},
    };

    TempFolder folder;
    {
        // This store is gone before the folder is opened again, so the values below can only come
        // from the file.
        PrefStore store(folder.path());
        for (const auto& [key, value] : cases) {
            if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
            if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
            if (const std::string* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
        }
        ASSERT_TRUE(store.Save());
    }
    const std::string text = ReadText(folder / "prefs.json");
    EXPECT_NE(text.find("\"G_Current_Pack\": 2"), std::string::npos) << text.substr(0, 300);
    EXPECT_NE(text.find("\"G_Health\": 7.5"), std::string::npos);
    // The comma ends the number: 0.1f widened to double would print as 0.10000000149011612 and not
    // match.
    EXPECT_NE(text.find("\"a tenth\": 0.1,"), std::string::npos) << "0.1f should be written as its shortest form";
    // The text itself has to tell a float from an int, so 7.0f keeps its ".0".
    EXPECT_NE(text.find("\"whole float\": 7.0"), std::string::npos);

    const PrefStore reopened(folder.path());
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE("key \"" + key + "\"");
        ASSERT_TRUE(reopened.HasKey(key));
        if (const int* i = std::get_if<int>(&value)) {
            EXPECT_EQ(reopened.GetInt(key, -1), *i);
            // Large ints lose digits here: 2147483647 becomes 2147483648.0f, so the expected value
            // goes through the same conversion.
            EXPECT_EQ(reopened.GetFloat(key, -1), static_cast<float>(*i));
        }
        if (const float* f = std::get_if<float>(&value)) {
            EXPECT_EQ(Bits(reopened.GetFloat(key, -1)), Bits(*f));
            EXPECT_EQ(reopened.GetInt(key, -1), -1) << "a float stays a float, even a whole one";
        }
        if (const std::string* s = std::get_if<std::string>(&value)) {
            EXPECT_EQ(reopened.GetString(key, "?"), *s);
        }
    }
}

// Reads convert in one direction only: an int also answers GetFloat, while a float or a text gives
// the caller's default for any other type. HasKey ignores the type, so it can be true for a key
// whose read still returns the default.
TEST(PrefStoreValues, AKeyOfTheWrongTypeReadsAsMissing) {
    PrefStore store;
    store.SetInt("int", 3);
    store.SetFloat("float", 2.0f);
    store.SetString("text", "5");

    EXPECT_EQ(store.GetFloat("int", -1), 3.0f);
    EXPECT_EQ(store.GetString("int", "def"), "def");
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetString("float", "def"), "def");
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetFloat("text", -1), -1);
    EXPECT_EQ(store.GetInt("absent", 9), 9);
    EXPECT_EQ(store.GetString("absent", "def"), "def");
    EXPECT_TRUE(store.HasKey("text"));
    EXPECT_FALSE(store.HasKey("absent"));

    // Setting a key replaces its type along with its value, so the old type no longer answers.
    store.SetString("int", "now text");
    EXPECT_EQ(store.GetInt("int", -1), -1);
    EXPECT_EQ(store.GetString("int"), "now text");
    store.SetInt("text", 8);
    EXPECT_EQ(store.GetInt("text"), 8);
    EXPECT_EQ(store.GetString("text", "def"), "def");
}

// A refused float leaves the store as it was: an existing key keeps its value and a new key is not
// created.
TEST(PrefStoreValues, NonFiniteFloatsAreRefused) {
    PrefStore store;
    store.SetFloat("speed", 1.5f);
    // Saving first clears the dirty state, so the last check shows that the refused calls did not
    // set it again.
    ASSERT_TRUE(store.Save());
    ::testing::internal::CaptureStderr();
    store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("other", std::numeric_limits<float>::infinity());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountOf(err, "cannot be stored"), 2) << err;
    EXPECT_EQ(store.GetFloat("speed"), 1.5f);
    EXPECT_FALSE(store.HasKey("other"));
    EXPECT_FALSE(store.Dirty());
}

TEST(PrefStoreValues, DeletionsAreSaved) {
    TempFolder folder;
    PrefStore store(folder.path());
    store.SetInt("kept", 1);
    store.SetInt("gone", 2);
    ASSERT_TRUE(store.Save());

    // Deleting a key that does not exist changes nothing, so no write becomes due.
    store.DeleteKey("absent");
    EXPECT_FALSE(store.Dirty());
    store.DeleteKey("gone");
    EXPECT_TRUE(store.Dirty());
    ASSERT_TRUE(store.Save());
    {
        const PrefStore reopened(folder.path());
        EXPECT_FALSE(reopened.HasKey("gone"));
        EXPECT_EQ(reopened.GetInt("kept"), 1);
    }
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    const PrefStore reopened(folder.path());
    EXPECT_FALSE(reopened.HasKey("kept"));
    // An empty store still writes its file, as an empty object, so the deleted keys do not return
    // on the next opening.
    EXPECT_EQ(ReadText(folder / "prefs.json"), "{}\n");
}

TEST(PrefStoreValues, UnsupportedValuesAreIgnoredKeyByKey) {
    TempFolder folder;
    // The limits are tested closely: -2147483648 is the lowest int and is kept, while -2147483649
    // is one too low. 3000000000 is above the highest int, 2147483647, and 1e300 is far above the
    // largest float, about 3.4e38.
    WriteText(folder / "prefs.json",
              R"({"G_Current_Pack": 2, "G_Health": 7.5, "G_SelectedOutfit": "Ninja", "list": [1], "nested": {"a": 1},
                  "nothing": null, "flag": true, "too big": 3000000000, "too small": -2147483649, "G_Lowest": -2147483648,
                  "beyond float": 1e300})");
    ::testing::internal::CaptureStderr();
    const PrefStore store(folder.path());
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(store.GetInt("G_Current_Pack"), 2);
    EXPECT_EQ(store.GetFloat("G_Health"), 7.5f);
    EXPECT_EQ(store.GetString("G_SelectedOutfit"), "Ninja");
    EXPECT_EQ(store.GetInt("G_Lowest"), std::numeric_limits<int>::min());
    for (const char* key : {"list", "nested", "nothing", "flag", "too big", "too small", "beyond float"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
    // One line reports all seven ignored keys together, so a file with many of them does not flood
    // stderr.
    EXPECT_EQ(CountOf(err, "\n"), 1) << err;
    EXPECT_NE(err.find("7 keys"), std::string::npos) << err;
    // Ignored keys do not make the file damaged: it stays in place, and opening it leaves the
    // store with nothing to save.
    EXPECT_TRUE(NamesStartingWith(folder.path(), "prefs.json.damaged").empty());
    EXPECT_FALSE(store.Dirty());
}

// A requested save happens in the next EndOfFrame and not inside RequestSave, and it needs a
// change to write.
TEST(PrefStoreSaving, ARequestIsServedAtTheEndOfItsFrame) {
    PrefStore store;
    store.EndOfFrame(0.0);
    store.SetInt("G_Money", 10);
    store.RequestSave();
    EXPECT_EQ(store.Writes(), 0) << "nothing is written before the frame ends";
    store.EndOfFrame(0.016);
    EXPECT_EQ(store.Writes(), 1);
    EXPECT_FALSE(store.Dirty());

    store.RequestSave();
    store.EndOfFrame(0.032);
    EXPECT_EQ(store.Writes(), 1) << "a request with nothing changed writes nothing";

    // The earlier request was used up at 0.032 although it wrote nothing, so this change has to
    // wait like any unrequested one.
    store.SetInt("G_Money", 20);
    store.EndOfFrame(0.048);
    EXPECT_EQ(store.Writes(), 1) << "a request lasts one frame only";
}

// The wait is counted from the frame end before the first unsaved change. Here that is 10.0, so
// 10.99 is too early and 11.0 is due; if the change to "b" restarted the wait, nothing would be
// written until 11.5.
TEST(PrefStoreSaving, AnUnrequestedChangeWaitsOneSecond) {
    PrefStore store;
    store.EndOfFrame(10.0);
    store.SetInt("a", 1);  // made in the frame that began at 10.0
    store.EndOfFrame(10.5);
    store.SetInt("b", 2);  // a later change does not push the save back
    store.EndOfFrame(10.99);
    EXPECT_EQ(store.Writes(), 0);
    store.EndOfFrame(11.0);
    EXPECT_EQ(store.Writes(), 1);
    // With no change since the last write, passing time alone causes no further one.
    store.EndOfFrame(20.0);
    EXPECT_EQ(store.Writes(), 1);

    // Before the first frame the change is counted from the first frame's end.
    PrefStore early;
    // There is no earlier frame end to count from, so the one at 5.0 starts the wait: 5.9 is too
    // early and 6.0 is due.
    early.SetInt("a", 1);
    early.EndOfFrame(5.0);
    early.EndOfFrame(5.9);
    EXPECT_EQ(early.Writes(), 0);
    early.EndOfFrame(6.0);
    EXPECT_EQ(early.Writes(), 1);
}

// Setting a key to what it already holds is not a change, and neither is deleting an absent one. A
// difference in type or in the sign of zero is.
TEST(PrefStoreSaving, OnlyARealChangeMakesTheStoreDirty) {
    PrefStore store;
    // Saving without changes succeeds but does not count as a write.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.Writes(), 0);
    store.SetInt("a", 1);
    store.SetFloat("f", 0.0f);
    store.SetString("s", "x");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.Writes(), 1);

    store.SetInt("a", 1);
    store.SetFloat("f", 0.0f);
    store.SetString("s", "x");
    store.DeleteKey("absent");
    EXPECT_FALSE(store.Dirty());
    // The two zeros are equal by ==, so a store that compared that way would drop the new sign.
    store.SetFloat("f", -0.0f);
    EXPECT_TRUE(store.Dirty());
    // Clears the dirty state so that the change of type alone has to set it again.
    store.Save();
    store.SetFloat("a", 1.0f);
    EXPECT_TRUE(store.Dirty()) << "the same number as another type is a change";
}

TEST(PrefStoreFiles, TheBackupHoldsThePreviousGoodFile) {
    TempFolder folder;
    PrefStore store(folder.path());
    store.SetInt("version", 1);
    ASSERT_TRUE(store.Save());
    // The second save turns the file holding version 1 into the backup before version 2 takes its
    // place.
    store.SetInt("version", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PrefStore(folder.path()).GetInt("version"), 2);

    fs::remove(folder / "prefs.json");
    ::testing::internal::CaptureStderr();
    const PrefStore fromBackup(folder.path());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(fromBackup.GetInt("version"), 1);
    EXPECT_NE(err.find("missing"), std::string::npos) << err;
    // The list also shows that loading from the backup does not by itself write a new prefs.json.
    EXPECT_EQ(NamesStartingWith(folder.path(), "prefs.json"), (std::vector<std::string>{"prefs.json.bak"}))
        << "no temporary file is left behind";
}

TEST(PrefStoreFiles, ADamagedFileIsSetAsideAndTheBackupLoaded) {
    // The array is valid JSON, but a file without an object at its top counts as damaged too. The
    // binary case passes its length, 4, because its first byte is zero and would otherwise end the
    // string at once.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", "{not json at all"},
        {"empty", ""},
        {"array", "[1, 2, 3]"},
        {"cut short", R"({"G_Money": 12, "G_Hea)"},
        {"binary", std::string("\0\xff\xfe{", 4)},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        const std::string backup = R"({"G_Money": 40})";
        WriteText(folder / "prefs.json", content);
        WriteText(folder / "prefs.json.bak", backup);

        ::testing::internal::CaptureStderr();
        PrefStore store(folder.path());
        const std::string err = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(store.GetInt("G_Money"), 40);
        EXPECT_EQ(CountOf(err, "\n"), 1) << err;
        EXPECT_NE(err.find("damaged"), std::string::npos) << err;
        EXPECT_NE(err.find("prefs.json.bak was loaded"), std::string::npos) << err;
        const std::vector<std::string> aside = NamesStartingWith(folder.path(), "prefs.json.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(err.find(aside[0]), std::string::npos) << "stderr names where the file went";
        // The damaged file is kept byte for byte, so its content can still be examined or rescued
        // by hand.
        EXPECT_EQ(ReadText(folder / aside[0]), content);

        store.SetInt("G_Money", 41);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PrefStore(folder.path()).GetInt("G_Money"), 41);
        // The damaged file was no good state to back up, so the first save after a recovery leaves
        // the older backup untouched.
        EXPECT_EQ(ReadText(folder / "prefs.json.bak"), backup);
        EXPECT_EQ(ReadText(folder / aside[0]), content);
    }
}

// Without a backup in the folder, each damaged file leads to an empty store, and the files set
// aside must not replace one another.
TEST(PrefStoreFiles, DamagedFilesAreNeverOverwritten) {
    TempFolder folder;
    for (const std::string content : {"first", "second", "third"}) {
        WriteText(folder / "prefs.json", content);
        ::testing::internal::CaptureStderr();
        PrefStore store(folder.path());
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("starts empty"), std::string::npos) << err;
        EXPECT_FALSE(store.HasKey("anything"));
    }
    // All three were set aside within the same second or two; each kept its own name.
    std::vector<std::string> contents;
    for (const std::string& name : NamesStartingWith(folder.path(), "prefs.json.damaged-")) {
        contents.push_back(ReadText(folder / name));
    }
    // The names need not sort in the order in which the files were written, so the contents are
    // sorted before comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second", "third"}));
}

// Follows a store through a blocked save, its retries and its recovery. Only the first failure in
// a row is printed, the unsaved values stay readable in memory, and a successful write makes the
// next failure worth printing again.
TEST(PrefStoreFiles, AFailedWriteIsReportedOnceAndRetried) {
    struct Cause {
        const char* name;
        std::string dataDir;  // under the temporary folder
        std::function<void(const TempFolder&)> block;
        std::function<void(const TempFolder&)> unblock;
    };
    // Both causes put the wrong kind of file in the way and do not rely on permissions, so they
    // also hold for a root user, whom permissions would not stop.
    const std::vector<Cause> causes = {
        {"the temporary file's name is taken by a folder", "data",
         [](const TempFolder& f) { fs::create_directory(f / "data/prefs.json.tmp"); },
         [](const TempFolder& f) { fs::remove(f / "data/prefs.json.tmp"); }},
        {"the data folder's parent is a regular file", "parent/data",
         [](const TempFolder& f) {
             // The folder is moved away, not deleted, so that unblocking brings back the good file
             // for the comparison.
             fs::rename(f / "parent", f / "away");
             WriteText(f / "parent", "a file");
         },
         [](const TempFolder& f) {
             fs::remove(f / "parent");
             fs::rename(f / "away", f / "parent");
         }},
    };
    for (const Cause& cause : causes) {
        SCOPED_TRACE(cause.name);
        TempFolder folder;
        const fs::path dataDir = folder / cause.dataDir;
        PrefStore store(dataDir);
        store.SetInt("G_Money", 1);
        ASSERT_TRUE(store.Save());
        const std::string good = ReadText(dataDir / "prefs.json");

        cause.block(folder);
        // Sets the store's clock to 0.0 before the change is made.
        store.EndOfFrame(0.0);
        store.SetInt("G_Money", 2);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(store.Save());
        store.RequestSave();
        store.EndOfFrame(0.25);
        store.EndOfFrame(1.25);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(CountOf(err, "could not save"), 1) << err;
        // The three attempts are the direct Save, the request served at 0.25 and the retry at
        // 1.25, one second later. The next is therefore due at 2.25, and 1.75 is too early.
        EXPECT_EQ(store.FailedWrites(), 3);
        EXPECT_TRUE(store.Dirty());
        EXPECT_EQ(store.GetInt("G_Money"), 2) << "the store keeps working in memory";

        cause.unblock(folder);
        EXPECT_EQ(ReadText(dataDir / "prefs.json"), good) << "a failed write leaves the old file whole";
        store.EndOfFrame(1.75);
        EXPECT_EQ(store.Writes(), 1) << "the retry waits a second after the last failure";
        store.EndOfFrame(2.25);
        EXPECT_EQ(store.Writes(), 2);
        EXPECT_FALSE(store.Dirty());
        EXPECT_EQ(PrefStore(dataDir).GetInt("G_Money"), 2);

        // After a good write, a new failure is news again.
        cause.block(folder);
        store.SetInt("G_Money", 3);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(store.Save());
        err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(CountOf(err, "could not save"), 1) << err;
        cause.unblock(folder);
    }
}

}  // namespace
}  // namespace tf
