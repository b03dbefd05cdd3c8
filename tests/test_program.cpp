// The program itself, started as a user starts it: from a folder that holds
// it, its playback library and its list file.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Runs the built program in a temporary folder and checks that a termination signal ends it with
// exit code 0 and leaves its list file byte for byte the same. SetUp copies the program and its
// library there, the test writes the list and starts a child process, and
// catchesTerminationSignals polls /proc, so this needs Linux. The signal goes out only once that
// poll succeeds, because one sent earlier could end the child by default action.
extern char **environ;

namespace fs = std::filesystem;

namespace {

constexpr auto StartGuard = std::chrono::seconds(60);

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The program is ready for a termination request once it catches every
// signal that ends it in order; it installs their handlers one by one.
bool catchesTerminationSignals(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0) {
            const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
            // Bit n-1 of the mask stands for signal n: SIGHUP is 1, SIGINT 2 and SIGTERM 15, so a
            // mask of 0x4003 passes, while 0x4002 fails for lack of SIGHUP.
            for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
                if (!((caught >> (signal - 1)) & 1))
                    return false;
            }
            return true;
        }
    }
    return false;
}

class ProgramTest : public ::testing::TestWithParam<int> {
protected:
    fs::path folder;

    void SetUp() override
    {
        char pattern[] = "/tmp/quavermill-program-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        for (const char *name : {"quavermill", "aaccodec1.dll"})
            fs::copy_file(fs::path(QM_BIN_DIR) / name, folder / name);
    }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_P(ProgramTest, EndsInOrderOnATerminationSignalAndKeepsAnUnchangedList)
{
    std::ofstream(folder / "one.aac") << "x";
    std::ofstream(folder / "three.aac") << "xyz";
    // two.aac is listed but not created, so the comparison at the end also shows that an entry
    // without a file keeps its place.
    const std::string list = "[audios]\ncount=3\naudio1=" + (folder / "one.aac").string() + "\naudio2="
        + (folder / "two.aac").string() + "\naudio3=" + (folder / "three.aac").string() + "\n";
    std::ofstream(folder / "quavermill.ini") << list;

    // The child inherits both variables through environ; they let it start without a display or a
    // sound device.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string program = (folder / "quavermill").string();
    char *argv[] = {const_cast<char *>(program.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);

    const auto deadline = std::chrono::steady_clock::now() + StartGuard;
    while (!catchesTerminationSignals(pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(catchesTerminationSignals(pid)) << "the program did not start";
    kill(pid, GetParam());

    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child killed by the signal fails WIFEXITED; a handler that leads to a normal exit passes.
    EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal instead of in order";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(folder / "quavermill.ini"), list);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

} // namespace
