// The program as it is installed: laid out by `cmake --install` into a
// temporary DESTDIR and started through its link in bin/, as its own user
// would start it. The program's folder is made read-only for that user, or
// writable, and the list must end up where that user can keep it.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <poll.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <pwd.h>
#include <spawn.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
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

// True once the process has ended; it is left to be reaped.
bool ended(pid_t pid)
{
    siginfo_t info{};
    return waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// Runs body in a child process as the given user, with no other groups;
// the child's exit status is body's result.
pid_t forkAs(uid_t uid, gid_t gid, const std::function<int()> &body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (getuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
            _exit(100);
        _exit(body());
    }
    return pid;
}

sockaddr_un addressOf(const fs::path &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    return address;
}

// A socket bound at path, not yet listening; -1 when the name is taken.
int bindAt(const fs::path &path)
{
    const sockaddr_un address = addressOf(path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool readable(int fd, int milliseconds)
{
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, milliseconds) == 1;
}

// The first bytes a connection brings, within a few seconds of its opening;
// empty when it closes first.
std::string receiveFirst(int connection)
{
    char buffer[65536];
    const ssize_t n = readable(connection, 3000) ? read(connection, buffer, sizeof buffer) : 0;
    return std::string(buffer, std::max<ssize_t>(n, 0));
}

// A path as the hand-over message carries it: UTF-16, big-endian.
std::string utf16be(const std::string &ascii)
{
    std::string bytes;
    for (const char c : ascii)
        bytes += std::string{'\0', c};
    return bytes;
}

std::string be32(uint32_t value)
{
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

struct Pipe {
    int read = -1, write = -1;
    Pipe()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) == 0) {
            read = fds[0];
            write = fds[1];
        }
    }
    ~Pipe()
    {
        close(read);
        close(write);
    }
};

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
    fs::path runtimeDir;  // XDG_RUNTIME_DIR of the program, unset when empty
    fs::path tempDir;     // TMPDIR of the program, unset when empty
    std::vector<pid_t> started;   // ended at the end of the test, if still running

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
        runtimeDir = home / "run";
        fs::permissions(home, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    }

    void TearDown() override
    {
        for (const pid_t pid : started) {
            if (reap(pid) == std::nullopt) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
        std::error_code ignored;
        fs::permissions(programDir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }

    fs::path makeSong(const std::string &name)
    {
        const fs::path song = home / "music" / name;
        // Handed-over files are added only when they begin as AAC does.
        std::ofstream(song) << "\xFF\xF1\x50\x80\x02\x1F\xFC" << "not really audio";
        EXPECT_EQ(chown(song.c_str(), uid, gid), 0);
        return song;
    }

    // Starts the installed program through its link, in the music folder,
    // as the test's user.
    // errorOutput, if given, becomes the program's standard error.
    pid_t start(const std::vector<std::string> &arguments, const std::string &audioDriver = "dummy",
                int errorOutput = -1)
    {
        std::vector<std::string> command;
        if (asOtherUser)
            command = {"/usr/bin/setpriv", "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid),
                       "--clear-groups", "--"};
        command.push_back(link.string());
        command.insert(command.end(), arguments.begin(), arguments.end());
        std::vector<std::string> environment = {
            "HOME=" + home.string(),
            "XDG_CONFIG_HOME=" + (home / "config").string(),
            "PATH=/usr/bin:/bin",
            "QT_QPA_PLATFORM=offscreen",
            "SDL_AUDIODRIVER=" + audioDriver,
        };
        if (!runtimeDir.empty())
            environment.push_back("XDG_RUNTIME_DIR=" + runtimeDir.string());
        if (!tempDir.empty())
            environment.push_back("TMPDIR=" + tempDir.string());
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
        if (errorOutput >= 0)
            posix_spawn_file_actions_adddup2(&actions, errorOutput, STDERR_FILENO);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        started.push_back(pid);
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

// Another local user who is there first: with the runtime folder unset, in
// the shared temporary folder, where that user makes the socket's folder
// (and the old socket name) before the victim's first start; and, standing
// in for anyone with power over the victim's own folder, a listener of
// another user in it. Either way the start hands nothing over and opens its
// own window.
TEST_F(InstalledProgram, AnotherUserWhoListensFirstGetsNothing)
{
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to act as two users";
    constexpr uid_t Attacker = 65533;
    const fs::path shared = root / "tmp";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    fs::permissions(programDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read
                                    | fs::perms::others_exec);
    const std::string song = makeSong("first.aac").string();

    struct Case {
        const char *name;
        bool runtimeFolder;
    };
    for (const Case c : {Case{"shared temporary folder", false}, Case{"listener in the user's own folder", true}}) {
        SCOPED_TRACE(c.name);
        Pipe ready, heard;
        const pid_t attacker = fork();
        if (attacker == 0) {
            std::vector<int> listeners;
            const fs::path folder = c.runtimeFolder ? home / "run" : shared / ("quavermill-" + std::to_string(uid));
            if (c.runtimeFolder) {
                // Bound and locked as root, listening as the other user:
                // the listener's credentials are those of listen().
                const int lock = open((folder / "quavermill.lock").c_str(), O_RDWR | O_CREAT, 0600);
                if (lock < 0 || fchown(lock, uid, gid) != 0 || flock(lock, LOCK_EX) != 0)
                    _exit(101);
                listeners.push_back(bindAt(folder / "quavermill.socket"));
                chmod((folder / "quavermill.socket").c_str(), 0777);
                if (setgroups(0, nullptr) != 0 || setgid(Attacker) != 0 || setuid(Attacker) != 0)
                    _exit(100);
            } else {
                if (setgroups(0, nullptr) != 0 || setgid(Attacker) != 0 || setuid(Attacker) != 0)
                    _exit(100);
                mkdir(folder.c_str(), 0777);
                chmod(folder.c_str(), 0777);
                const int lock = open((folder / "quavermill.lock").c_str(), O_RDWR | O_CREAT, 0666);
                fchmod(lock, 0666);
                if (lock < 0 || flock(lock, LOCK_EX) != 0)
                    _exit(101);
                for (const fs::path &path : {folder / "quavermill.socket",
                                             shared / ("quavermill-" + std::to_string(uid) + ".socket")}) {
                    listeners.push_back(bindAt(path));
                    chmod(path.c_str(), 0777);
                }
            }
            for (const int fd : listeners) {
                if (fd < 0 || ::listen(fd, 8) != 0)
                    _exit(102);
            }
            if (::write(ready.write, "R", 1) != 1)
                _exit(103);
            // Takes whatever comes, and answers as a window would.
            for (;;) {
                std::vector<pollfd> polls;
                for (const int fd : listeners)
                    polls.push_back({fd, POLLIN, 0});
                poll(polls.data(), polls.size(), -1);
                for (const pollfd &p : polls) {
                    if (!(p.revents & POLLIN))
                        continue;
                    const int connection = accept(p.fd, nullptr, nullptr);
                    // A start may connect to find out whose socket it is;
                    // it must send nothing.
                    const std::string bytes = receiveFirst(connection);
                    (void)!::write(heard.write, bytes.data(), bytes.size());
                    (void)!::write(connection, "1", 1);
                    close(connection);
                }
            }
        }
        started.push_back(attacker);
        char signal = 0;
        ASSERT_TRUE(readable(ready.read, 90000) && ::read(ready.read, &signal, 1) == 1) << "the other user";

        runtimeDir = c.runtimeFolder ? home / "run" : fs::path();
        tempDir = shared;
        const pid_t victim = start({"first.aac"});
        ASSERT_TRUE(waitFor([&] { return waitsForEvents(victim) || ended(victim); }));
        EXPECT_FALSE(ended(victim)) << "the start ended: it handed its files to the other user";
        kill(victim, SIGTERM);
        EXPECT_EQ(waitForExit(victim), 0);
        // Only its own window writes the file to the list.
        EXPECT_NE(readFile(configList()).find(song), std::string::npos) << "the start opened no window";
        const std::string heardBytes = readable(heard.read, 2000) ? receiveFirst(heard.read) : "";
        EXPECT_EQ(heardBytes.find(utf16be(song)), std::string::npos) << "the other user got the file";
        kill(attacker, SIGKILL);
        waitpid(attacker, nullptr, 0);
        fs::remove(configList());
    }
}

// A window that took the lock but listens late, as a busy one answers late:
// the second start waits for it, opens no window of its own and takes
// nothing from it, and hands its file to it once it listens.
TEST_F(InstalledProgram, ASecondStartWaitsForAWindowThatListensLate)
{
    const std::string song = makeSong("first.aac").string();
    const fs::path socketPath = home / "run/quavermill.socket";
    Pipe locked, go, heard;
    const pid_t window = forkAs(uid, gid, [&] {
        const int lock = open((home / "run/quavermill.lock").c_str(), O_RDWR | O_CREAT, 0600);
        if (lock < 0 || flock(lock, LOCK_EX) != 0 || ::write(locked.write, "L", 1) != 1)
            return 1;
        char signal = 0;
        if (::read(go.read, &signal, 1) != 1)
            return 2;
        const int server = bindAt(socketPath);
        if (server < 0)
            return 3;   // the second start took the socket's name
        if (::listen(server, 8) != 0 || !readable(server, 90000))
            return 4;
        const int connection = accept(server, nullptr, nullptr);
        std::string bytes;
        char buffer[4096];
        while (bytes.find(utf16be(song)) == std::string::npos && readable(connection, 90000)) {
            const ssize_t n = ::read(connection, buffer, sizeof buffer);
            if (n <= 0)
                break;
            bytes.append(buffer, n);
        }
        if (bytes.find(utf16be(song)) == std::string::npos)
            return 5;   // the file did not come
        return ::write(connection, "1", 1) == 1 ? 0 : 6;
    });
    started.push_back(window);
    char signal = 0;
    ASSERT_TRUE(readable(locked.read, 90000) && ::read(locked.read, &signal, 1) == 1);

    const pid_t second = start({"first.aac"});
    // However long the window takes, the second start must not take its
    // place; a few seconds show it.
    for (int i = 0; i < 150 && !fs::exists(socketPath) && !ended(second); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(fs::exists(socketPath)) << "the second start listens in place of the window";
    ASSERT_FALSE(ended(second)) << "the second start gave up";

    ASSERT_EQ(::write(go.write, "G", 1), 1);
    const int windowStatus = waitForExit(window);
    EXPECT_TRUE(WIFEXITED(windowStatus) && WEXITSTATUS(windowStatus) == 0) << windowStatus;
    const int secondStatus = waitForExit(second);
    EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0) << secondStatus;
    EXPECT_FALSE(fs::exists(configList()) || fs::exists(besideList())) << "the second start wrote a list";
}

// A window that is stopped (by SIGSTOP, or in a debugger) takes the
// connection but never answers: the second start says on standard error why
// it waits, and a termination signal still ends it in order.
TEST_F(InstalledProgram, ASecondStartSaysWhyItWaitsForAStoppedWindow)
{
    makeSong("first.aac");
    makeSong("second.aac");
    const pid_t first = start({"first.aac"});
    ASSERT_TRUE(waitFor([&] { return fs::exists(home / "run/quavermill.socket") && waitsForEvents(first); }));
    ASSERT_EQ(kill(first, SIGSTOP), 0);

    Pipe errors;
    const pid_t second = start({"second.aac"}, "dummy", errors.write);
    close(std::exchange(errors.write, -1));
    const std::string expected = "Waiting for the running Quavermill to take the files";
    std::string said;
    char buffer[4096];
    while (said.find(expected) == std::string::npos && readable(errors.read, 90000)) {
        const ssize_t n = ::read(errors.read, buffer, sizeof buffer);
        if (n <= 0)
            break;
        said.append(buffer, n);
    }
    EXPECT_NE(said.find(expected), std::string::npos) << said;
    EXPECT_FALSE(ended(second)) << "the second start gave up";

    kill(second, SIGTERM);
    const int secondStatus = waitForExit(second);
    EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0) << secondStatus;
    kill(first, SIGCONT);
    kill(first, SIGTERM);
    EXPECT_EQ(waitForExit(first), 0);
}

// A hand-over message too large to be a command line is refused, whether it
// announces its size or streams it, without holding the window up: a normal
// start after it hands its file over.
TEST_F(InstalledProgram, OversizedHandOverIsRefusedAndTheNextOneTaken)
{
    fs::permissions(programDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read
                                    | fs::perms::others_exec);
    makeSong("first.aac");
    makeSong("-second.aac");
    const pid_t first = start({"first.aac"});
    const fs::path socketPath = home / "run/quavermill.socket";
    ASSERT_TRUE(waitFor([&] { return fs::exists(socketPath) && waitsForEvents(first); }));

    // Each message: a count, then paths of 16 UTF-16 characters, or one
    // path that claims 2 GiB.
    std::string streamed = be32(1 << 20);
    for (int i = 0; i < 1 << 20; ++i)
        streamed += be32(32) + utf16be("/music/song.aac!");
    for (const std::string &message : {be32(1) + be32(0x7FFFFFFE), streamed}) {
        const pid_t sender = forkAs(uid, gid, [&] {
            const sockaddr_un address = addressOf(socketPath);
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            if (connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
                return 1;
            for (size_t at = 0; at < message.size();) {
                const ssize_t n = send(fd, message.data() + at, message.size() - at, MSG_NOSIGNAL);
                if (n <= 0)
                    break;   // refused part-way
                at += n;
            }
            if (!readable(fd, 60000))
                return 2;   // kept waiting for more
            char answer = 0;
            return ::read(fd, &answer, 1) == 1 ? 3 : 0;   // 0: closed unanswered
        });
        started.push_back(sender);
        const int status = waitForExit(sender);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "message of " << message.size()
                                                                    << " bytes: " << status;
    }

    const pid_t second = start({"--", "-second.aac"});
    EXPECT_EQ(waitForExit(second), 0);
    kill(first, SIGTERM);
    EXPECT_EQ(waitForExit(first), 0);
    EXPECT_EQ(readFile(configList()), expectedList());
}

// A FIFO where the list or a settings file should be: start-up reads
// nothing from it and goes on, a termination signal ends it in order, and
// the save at the end does not replace it.
TEST_F(InstalledProgram, AFifoAsTheListOrASettingsFileNeitherHoldsUpStartUpNorIsReplaced)
{
    fs::permissions(programDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read
                                    | fs::perms::others_exec);
    const fs::path folder = configList().parent_path();
    fs::create_directories(folder);
    for (const fs::path &path : {home / "config", folder})
        ASSERT_EQ(chown(path.c_str(), uid, gid), 0);
    makeSong("first.aac");

    for (const char *name : {"quavermill.ini", "quavermill-settings.ini", "quavermill-dialogs.ini"}) {
        SCOPED_TRACE(name);
        const fs::path fifo = folder / name;
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        ASSERT_EQ(chown(fifo.c_str(), uid, gid), 0);

        const pid_t pid = start({"first.aac"});
        ASSERT_TRUE(waitFor([&] { return fs::exists(home / "run/quavermill.socket") && waitsForEvents(pid); }))
            << "start-up did not get going";
        kill(pid, SIGTERM);
        EXPECT_EQ(waitForExit(pid), 0);
        struct stat status {};
        ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO was replaced";
        for (const auto &entry : fs::directory_iterator(folder))
            fs::remove(entry.path());
    }
}

} // namespace
