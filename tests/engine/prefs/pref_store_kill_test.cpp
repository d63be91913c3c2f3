#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs_files.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using test::NamesStartingWith;
using test::TempFolder;

constexpr int kRounds = 30;
constexpr int kMaxDelayMicroseconds = 20000;

// Long enough that a kill often lands in the middle of writing it, and different for every counter.
std::string Payload(int counter) {
    const std::string unit = "[" + std::to_string(counter) + "] ";
    std::string text;
    const std::size_t length = 20000 + static_cast<std::size_t>(counter % 50) * 1000;
    while (text.size() < length) text += unit;
    return text;
}

void WriteState(PrefStore& store, int counter) {
    store.SetInt("counter", counter);
    store.SetFloat("counter and a half", static_cast<float>(counter) + 0.5f);
    store.SetString("payload [long]", Payload(counter));
}

// Runs in the child until it is killed; it never returns into the test framework. After its first
// save it tells the parent through `ready`, so that every round saves at least once however slow
// the machine is, and the kill then lands somewhere among the saves that follow.
[[noreturn]] void SaveForever(const fs::path& dir, int ready) {
    try {
        PrefStore store(dir);
        for (int counter = store.GetInt("counter", -1) + 1;; ++counter) {
            WriteState(store, counter);
            if (!store.Save()) _exit(3);
            if (ready >= 0) {
                const char byte = 1;
                if (write(ready, &byte, 1) != 1) _exit(5);
                close(ready);
                ready = -1;
            }
        }
    } catch (...) {
        _exit(4);
    }
}

// Opens `dir` as the game would and checks that it holds one whole saved state; returns its counter.
int CheckState(const fs::path& dir) {
    ::testing::internal::CaptureStderr();
    const PrefStore store(dir);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "") << "opening after a kill needs no recovery";
    EXPECT_TRUE(store.HasKey("counter"));
    const int counter = store.GetInt("counter", -1);
    EXPECT_EQ(store.GetFloat("counter and a half"), static_cast<float>(counter) + 0.5f);
    EXPECT_EQ(store.GetString("payload [long]"), Payload(counter));
    return counter;
}

TEST(PrefStoreKill, AKillAtAnyMomentLeavesAWholeSavedState) {
    TempFolder folder;
    TempFolder backupOnly;
    {
        PrefStore store(folder.path());
        WriteState(store, 0);
        ASSERT_TRUE(store.Save());
    }
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);
    int lastSeen = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SaveForever(folder.path(), pipeEnds[1]);
        }
        close(pipeEnds[1]);
        char byte = 0;
        const bool saved = read(pipeEnds[0], &byte, 1) == 1;
        close(pipeEnds[0]);
        ASSERT_TRUE(saved) << "the child never saved";

        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << WEXITSTATUS(status);

        const int counter = CheckState(folder.path());
        EXPECT_GT(counter, lastSeen) << "a saved state was lost";
        lastSeen = counter;
        EXPECT_TRUE(NamesStartingWith(folder.path(), "prefs.json.damaged").empty());

        // The backup on its own must be a whole state too, one no newer than the file.
        if (fs::exists(folder / "prefs.json.bak")) {
            fs::copy_file(folder / "prefs.json.bak", backupOnly / "prefs.json", fs::copy_options::overwrite_existing);
            EXPECT_LE(CheckState(backupOnly.path()), counter);
        }
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GE(lastSeen, kRounds) << "every round saved at least once";
}

}  // namespace
}  // namespace tf
