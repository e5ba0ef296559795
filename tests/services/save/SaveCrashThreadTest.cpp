// Kills a program that saves the player's documents in a loop through the save storage at
// random moments and checks that nothing saved is ever lost: after every kill each
// document loads from its file or its backup, and no save goes back to an older state or
// to new-user data.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "SaveTestSupport.h"
#include "data/document/Inventory.h"
#include "data/document/Player.h"
#include "data/document/State.h"
#include "data/document/Version.h"
#include "services/save/Metadata.h"
#include "services/save/SaveFileStore.h"
#include "services/save/SaveHelper.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// The save-loop program, running with its output on a pipe; killed when it goes away.
class SaveLoop {
public:
    // `outputFd` is the program's descriptor the pipe takes: its standard output, or its
    // standard error.
    SaveLoop(const std::string& program, const std::filesystem::path& folder,
             int outputFd = STDOUT_FILENO) {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        output_ = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], outputFd);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const services::CipherSettings cipher = savetest::TestCipherSettings();
        std::vector<std::string> args = {program,           folder.string(),
                                         cipher.password,   cipher.passwordSalt,
                                         cipher.ivPassword, cipher.ivSalt};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
    }
    ~SaveLoop() {
        Kill();
        if (output_ >= 0)
            ::close(output_);
    }

    bool Started() const { return pid_ > 0; }

    // Waits (bounded) until the program says every document was written once.
    bool WaitUntilReady() {
        std::string seen;
        while (seen.find("ready\n") == std::string::npos) {
            pollfd waitFor{output_, POLLIN, 0};
            if (::poll(&waitFor, 1, 10000) <= 0)
                return false;
            char buffer[64];
            const ssize_t got = ::read(output_, buffer, sizeof buffer);
            if (got <= 0)
                return false;
            seen.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }

    // Reads the output to its end and waits for the program; its exit status (-1 when it
    // did not exit by itself).
    int WaitForExit(std::string& output) {
        char buffer[256];
        ssize_t got = 0;
        while ((got = ::read(output_, buffer, sizeof buffer)) > 0)
            output.append(buffer, static_cast<std::size_t>(got));
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // SIGKILL: no handler, no flush, no destructor runs.
    void Kill() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

// What the checks after a kill remember: the highest counters seen so far.
struct Seen {
    int32_t empirical = 0;
    services::Metadata counters;
};

TEST(SaveCrashThreadTest, EveryDocumentSurvivesKillsAtRandomMoments) {
#ifndef TRAINARENA_SAVECRASH_PATH
    GTEST_SKIP() << "the save-loop program is not built";
#else
    engine::testing::TempFolder folder;
    const std::vector<std::string> names = {"Player.json", "Inventory.json", "State.json",
                                            "Version.json", "Metadata.json"};
    Seen seen;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMs(0, 40);
    const auto budgetEnd = std::chrono::steady_clock::now() + 2s;

    int kills = 0;
    while (std::chrono::steady_clock::now() < budgetEnd) {
        SaveLoop loop(TRAINARENA_SAVECRASH_PATH, folder.Path());
        ASSERT_TRUE(loop.Started());
        ASSERT_TRUE(loop.WaitUntilReady()) << "the save loop never finished its first pass";
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        loop.Kill();
        ++kills;

        services::SaveFileStore store(folder.Path(), savetest::TestCipher());
        std::map<std::string, std::string> texts;
        for (const std::string& name : names) {
            SCOPED_TRACE(name + " after kill " + std::to_string(kills));
            const auto text = store.LoadJsonText(store.GetPath(name));
            ASSERT_TRUE(text) << "neither the file nor its backup loads";
            texts[name] = *text;
        }
        SCOPED_TRACE("after kill " + std::to_string(kills));
        const auto player = services::SaveHelper::FromJsonText<data::Player>(texts["Player.json"]);
        ASSERT_TRUE(player);
        ASSERT_TRUE(services::SaveHelper::FromJsonText<data::Inventory>(texts["Inventory.json"]));
        ASSERT_TRUE(services::SaveHelper::FromJsonText<data::State>(texts["State.json"]));
        ASSERT_TRUE(services::SaveHelper::FromJsonText<data::Version>(texts["Version.json"]));
        const auto counters =
            services::SaveHelper::FromJsonText<services::Metadata>(texts["Metadata.json"]);
        ASSERT_TRUE(counters);

        // A save reset to new-user data would bring the counter back to 0.
        EXPECT_GE(player->Empirical(), seen.empirical) << "the player went back to an older save";
        EXPECT_GE(counters->playerDocVersion, seen.counters.playerDocVersion);
        EXPECT_GE(counters->inventoryDocVersion, seen.counters.inventoryDocVersion);
        EXPECT_GE(counters->stateDocVersion, seen.counters.stateDocVersion);
        EXPECT_GE(counters->versionDocVersion, seen.counters.versionDocVersion);
        seen = {player->Empirical(), *counters};
    }
    EXPECT_GT(seen.empirical, 0) << "no save pass was ever made between two kills";
    // Files are replaced whole, so no file was ever found damaged and put aside.
    for (const std::string& name : names)
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / (name + ".bad"))) << name;
    RecordProperty("kills", kills);
#endif
}

TEST(SaveCrashThreadTest, AFolderThatCannotBeWrittenEndsTheRunWithOneClearError) {
#ifndef TRAINARENA_SAVECRASH_PATH
    GTEST_SKIP() << "the save-loop program is not built";
#else
    engine::testing::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "file";
    std::ofstream(file) << "not a folder";
    const std::filesystem::path saves = file / "saves";
    SaveLoop loop(TRAINARENA_SAVECRASH_PATH, saves, STDERR_FILENO);
    ASSERT_TRUE(loop.Started());
    std::string errors;
    EXPECT_EQ(loop.WaitForExit(errors), 1);
    EXPECT_NE(errors.find("The data folder " + saves.string() + " cannot be written"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("progress cannot be saved"), std::string::npos) << errors;
#endif
}

}  // namespace
