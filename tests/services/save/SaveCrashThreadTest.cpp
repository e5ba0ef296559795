// Kills a program that saves in a loop at random moments and checks that nothing saved is
// ever lost: after every kill each document loads from its file or its backup, and no
// document goes back to an older state.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"
#include "services/save/SaveFileStore.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// The save-loop program, running with its output on a pipe; killed when it goes away.
class SaveLoop {
public:
    SaveLoop(const std::string& program, const std::filesystem::path& folder) {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        output_ = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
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

TEST(SaveCrashThreadTest, EveryDocumentSurvivesKillsAtRandomMoments) {
#ifndef TRAINARENA_SAVECRASH_PATH
    GTEST_SKIP() << "the save-loop program is not built";
#else
    engine::testing::TempFolder folder;
    const std::vector<std::string> names = {"Player.json", "Inventory.json", "State.json"};
    std::map<std::string, int> lastCounter;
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
        for (const std::string& name : names) {
            SCOPED_TRACE(name + " after kill " + std::to_string(kills));
            const auto text = store.LoadJsonText(store.GetPath(name));
            ASSERT_TRUE(text) << "neither the file nor its backup loads";
            const auto document = nlohmann::json::parse(*text);
            const int counter = document.at("counter").get<int>();
            EXPECT_GE(counter, lastCounter[name]) << "a document went back to an older state";
            lastCounter[name] = counter;
        }
    }
    // Files are replaced whole, so no file was ever found damaged and put aside.
    for (const std::string& name : names)
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / (name + ".bad"))) << name;
    RecordProperty("kills", kills);
#endif
}

}  // namespace
