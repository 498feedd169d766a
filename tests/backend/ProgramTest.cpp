#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "backend/BackendTest.h"

namespace backend {
namespace {

using namespace std::chrono_literals;

/// One run of the program, with its standard output on a pipe.
class Process {
public:
    explicit Process(const std::filesystem::path& dataDir, const char* listen = "127.0.0.1:0") {
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        const char* arguments[]{BACKEND_PROGRAM, "--listen", listen, "--data-dir", dataDir.c_str(), nullptr};
        EXPECT_EQ(posix_spawn(&id_, BACKEND_PROGRAM, &actions, nullptr, const_cast<char**>(arguments), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // While this copy of the write end stayed open, a child that died before printing its port
        // would leave the reader waiting for ever.
        close(ends[1]);
        output_ = ends[0];
    }
    Process(const Process&) = delete;
    ~Process() {
        end(SIGKILL);
        close(output_);
    }

    /// The port named by its first line.
    int port() {
        std::string line;
        for (char byte = 0; read(output_, &byte, 1) == 1 && byte != '\n';) line += byte;
        EXPECT_THAT(line, testing::MatchesRegex("127\\.0\\.0\\.1:[0-9]+"));
        return std::stoi(line.substr(line.find(':') + 1));
    }

    /// Sends the signal (0: none) and gives the exit code, or -1 when the program did not exit by itself.
    int end(int signal) {
        if (id_ == 0) return -1;
        // Signal 0 delivers nothing, so the wait below then lasts until the program exits by
        // itself.
        kill(id_, signal);
        int status = 0;
        // Clearing the id before waiting makes a later call, such as the destructor's, return at
        // once and not signal a process that is gone.
        waitpid(std::exchange(id_, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t id_ = 0;
    int output_ = -1;
};

class Program : public BackendTest {
protected:
    Program() { standIn.reset(); }
};

TEST_F(Program, ServesUntilItIsAskedToStop) {
    for (const int signal : {SIGINT, SIGTERM}) {
        // Neither of these two directories exists on the first run, so the program has to create
        // them.
        Process program(dir.path() / "not" / "yet");
        port = program.port();
        EXPECT_NEAR(std::stod(ask(port, "/v2/getnowtime.php").body), std::time(nullptr), 60);
        EXPECT_EQ(program.end(signal), 0);
    }
}

TEST_F(Program, FailsOnABadAddress) {
    // No port, an empty port, one above 65535, one with a trailing letter, and an address that
    // this machine is not expected to hold.
    for (const char* listen : {"8080", "127.0.0.1:", "127.0.0.1:70000", "127.0.0.1:80x", "192.0.2.1:0"}) {
        EXPECT_EQ(Process(dir.path(), listen).end(0), 1) << listen;
    }
}

TEST_F(Program, AKillLosesNothingThatWasAnswered) {
    start();
    const std::int64_t me = join();
    standIn.reset();
    const std::string oneDiamond = Json{{"playerid", me}, {"gold", 1}}.dump();

    int gold = 0;
    for (auto delay = 2ms; delay < 30ms; delay += 3ms) {
        Process program(dir.path());
        // The fixture's port now names the child, so record() asks the program.
        port = program.port();
        const int kept = record(me).at("gold");
        ASSERT_THAT(kept, testing::AnyOf(gold, gold + 1)); // the last reply may have been cut off
        gold = kept;

        // Declared after the process, so the thread is joined before the process is destroyed, and
        // the two do not end it at the same time.
        const std::jthread killer([&] {
            std::this_thread::sleep_for(delay);
            program.end(SIGKILL);
        });
        while (ask(port, "/v2/addgold.php", oneDiamond).status == 200) ++gold;
    }
}

TEST_F(Program, AKillDuringTheFirstStartLeavesAFileThatStarts) {
    for (auto delay = 0us; delay < 4ms; delay += 400us) {
        std::filesystem::remove(file());
        Process program(dir.path());
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        // The delay counts from the moment the file appears, which aims the kill at the setup of
        // the database. The ten delays run from 0 to 3.6 ms.
        while (!std::filesystem::exists(file())) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            std::this_thread::sleep_for(50us);
        }
        std::this_thread::sleep_for(delay);
        program.end(SIGKILL);

        start();
        EXPECT_EQ(record(join())["code"], 1);
        standIn.reset();
    }
}

} // namespace
} // namespace backend
