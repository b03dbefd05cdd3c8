// The program as it is installed: laid out by `cmake --install` into a
// temporary DESTDIR and started through its link in bin/, as its own user
// would start it. The program's folder is made read-only for that user, or
// writable, and the list must end up where that user can keep it.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <pwd.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr auto Guard = std::chrono::seconds(90);

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

template <typename Condition>
bool waitFor(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + Guard;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The exit status once the process has ended, or nullopt while it runs.
std::optional<int> reap(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid ? std::optional<int>(status) : std::nullopt;
}

int waitForExit(pid_t pid)
{
    std::optional<int> status;
    if (!waitFor([&] { return (status = reap(pid)).has_value(); })) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return *status;
}

// The main thread waits for events (poll or ppoll): the program sits in an
// event loop.
bool waitsForEvents(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    return (in >> number) && (number == 7 || number == 271);
}

class InstalledProgram : public ::testing::Test {
protected:
    fs::path root;        // everything of this test, removed at the end
    fs::path destdir;
    fs::path home;        // the user's home, configuration and runtime folders
    fs::path programDir;  // <prefix>/lib/quavermill
    fs::path link;        // <prefix>/bin/quavermill
    uid_t uid = getuid();
    gid_t gid = getgid();
    bool asOtherUser = false;

    void SetUp() override
    {
        char pattern[] = "/tmp/quavermill-install-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                  | fs::perms::others_read | fs::perms::others_exec);
        destdir = root / "dest";
        const std::string install = std::string("DESTDIR=") + destdir.string() + " '" CMAKE_COMMAND
                                    "' --install '" QM_BUILD_DIR "' --prefix /usr >/dev/null";
        ASSERT_EQ(std::system(install.c_str()), 0);
        programDir = destdir / "usr/lib/quavermill";
        link = destdir / "usr/bin/quavermill";
        ASSERT_TRUE(fs::is_symlink(link));
        ASSERT_EQ(fs::read_symlink(link), fs::path("../lib/quavermill/quavermill")) << "a relative link";

        // Root may write anywhere, so the program runs as an ordinary user,
        // who owns only the home folder.
        if (uid == 0) {
            const passwd *nobody = getpwnam("nobody");
            ASSERT_NE(nobody, nullptr);
            uid = nobody->pw_uid;
            gid = nobody->pw_gid;
            asOtherUser = true;
        }
        home = root / "home";
        for (const fs::path &dir : {home, home / "run", home / "music"}) {
            fs::create_directories(dir);
            ASSERT_EQ(chown(dir.c_str(), uid, gid), 0);
        }
        fs::permissions(home / "run", fs::perms::owner_all);
        fs::permissions(home, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(programDir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }

    fs::path makeSong(const std::string &name)
    {
        const fs::path song = home / "music" / name;
        std::ofstream(song) << "not really audio";
        EXPECT_EQ(chown(song.c_str(), uid, gid), 0);
        return song;
    }

    // Starts the installed program through its link, in the music folder,
    // as the test's user.
    pid_t start(const std::vector<std::string> &arguments, const std::string &audioDriver = "dummy")
    {
        std::vector<std::string> command;
        if (asOtherUser)
            command = {"/usr/bin/setpriv", "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid),
                       "--clear-groups", "--"};
        command.push_back(link.string());
        command.insert(command.end(), arguments.begin(), arguments.end());
        const std::vector<std::string> environment = {
            "HOME=" + home.string(),
            "XDG_CONFIG_HOME=" + (home / "config").string(),
            "XDG_RUNTIME_DIR=" + (home / "run").string(),
            "PATH=/usr/bin:/bin",
            "QT_QPA_PLATFORM=offscreen",
            "SDL_AUDIODRIVER=" + audioDriver,
        };
        std::vector<char *> argv, envp;
        for (const std::string &s : command)
            argv.push_back(const_cast<char *>(s.c_str()));
        argv.push_back(nullptr);
        for (const std::string &s : environment)
            envp.push_back(const_cast<char *>(s.c_str()));
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, (home / "music").c_str());
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    fs::path configList() const { return home / "config/quavermill/quavermill.ini"; }
    fs::path besideList() const { return programDir / "quavermill.ini"; }

    // Starts the program with one file, hands it a second one from a second
    // start, and ends it with SIGTERM, the orderly way. Returns the list
    // the one window wrote.
    void startHandOverAndEnd()
    {
        makeSong("first.aac");
        makeSong("-second.aac");
        const pid_t first = start({"first.aac"});
        ASSERT_TRUE(waitFor([&] { return waitsForEvents(first); })) << "the first start did not get going";

        // An option-like name after "--" is a file; the second start ends
        // once the running window has taken it.
        const pid_t second = start({"--", "-second.aac"});
        const int secondStatus = waitForExit(second);
        EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0) << secondStatus;
        EXPECT_FALSE(fs::exists(configList()) || fs::exists(besideList())) << "the second start wrote a list";
        EXPECT_TRUE(reap(first) == std::nullopt) << "the first window ended";

        kill(first, SIGTERM);
        const int firstStatus = waitForExit(first);
        EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << firstStatus;
    }

    // What a start that crashed leaves behind: a socket file that nobody
    // listens on.
    void leaveStaleSocket()
    {
        const fs::path path = home / "run/quavermill.socket";
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        close(fd);
        ASSERT_EQ(lchown(path.c_str(), uid, gid), 0);
    }

    std::string expectedList() const
    {
        return "[audios]\ncount=2\naudio1=" + (home / "music/first.aac").string() + "\naudio2="
               + (home / "music/-second.aac").string() + "\n";
    }
};

TEST_F(InstalledProgram, ReadOnlyFolderKeepsTheListInTheUsersConfiguration)
{
    fs::permissions(programDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                                    | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    startHandOverAndEnd();
    EXPECT_EQ(readFile(configList()), expectedList());
    EXPECT_FALSE(fs::exists(besideList()));

    // The next start reads it back and, unchanged, leaves it alone.
    const auto written = fs::last_write_time(configList());
    const pid_t again = start({});
    ASSERT_TRUE(waitFor([&] { return fs::exists(home / "run/quavermill.socket") && waitsForEvents(again); }));
    kill(again, SIGTERM);
    EXPECT_EQ(waitForExit(again), 0);
    EXPECT_EQ(fs::last_write_time(configList()), written);
}

TEST_F(InstalledProgram, WritableFolderKeepsTheListBesideTheProgramFoundThroughItsLinkPastAStaleSocket)
{
    ASSERT_EQ(chown(programDir.c_str(), uid, gid), 0);
    leaveStaleSocket();
    startHandOverAndEnd();
    EXPECT_EQ(readFile(besideList()), expectedList());
    EXPECT_FALSE(fs::exists(home / "config"));
    EXPECT_FALSE(fs::exists(link.parent_path() / "quavermill.ini"));
}

TEST_F(InstalledProgram, SignalWhileTheStartUpMessageWaitsEndsInOrder)
{
    // With no audio device, "Can't init" waits for OK before the window is
    // built; a list loaded by then must come through unchanged.
    makeSong("kept.aac");
    fs::create_directories(configList().parent_path());
    const std::string list = "[audios]\ncount=2\naudio1=" + (home / "music/kept.aac").string() + "\naudio2="
                             + (home / "music/gone.aac").string() + "\n";
    std::ofstream(configList()) << list;
    fs::permissions(programDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read
                                    | fs::perms::others_exec);
    ASSERT_EQ(chown(configList().c_str(), uid, gid), 0);
    ASSERT_EQ(chown(configList().parent_path().c_str(), uid, gid), 0);
    ASSERT_EQ(chown((home / "config").c_str(), uid, gid), 0);

    const pid_t pid = start({"kept.aac"}, "nonexistent");
    ASSERT_TRUE(waitFor([&] { return fs::exists(home / "run/quavermill.socket") && waitsForEvents(pid); }))
        << "the program did not reach its start-up message";
    kill(pid, SIGTERM);
    const int status = waitForExit(pid);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal instead of in order: " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(configList()), list);
}

} // namespace
