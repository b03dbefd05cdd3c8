// The POSIX layer: command-line splitting and quoting, child processes with
// piped handles, files, the tick count and the temporary directory.

#include "platform/Platform.h"
#include "platform/PrivateFolders.h"
#include "tests/standins/ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using platform::SplitCommandLine;
using platform::QuoteArgument;
using qmtest::ChildProcess;
using qmtest::StandinPath;
using qmtest::TempDir;
using Arguments = std::vector<std::string>;

namespace {

// Arguments that a naive quoting would split, join, expand or mistake for
// options.
const Arguments NastyArguments = {
    "plain",
    "with blank",
    "  leading and trailing  ",
    "tab\there",
    "say \"hi\"",
    "\"",
    "\"\"",
    "trailing\\",
    "trailing\\\\",
    "/dir with blank/",
    "back\\\"quote",
    "back\\\\\"quote",
    "\\\\server\\share",
    "a\\b\\c",
    "$HOME",
    "`id`",
    "$(touch pwned)",
    "a;b && c | d > e",
    "*?[x]",
    "'single'",
    "-o",
    "--help",
    "",
    "Gr\xc3\xbc\xc3\x9f\x65 \xe6\x97\xa5\xe6\x9c\xac.aac",
    "line\nbreak",
};

// A NUL closes each item, so empty arguments survive: the bytes a, NUL, NUL, b, NUL give "a", ""
// and "b". Bytes after the last NUL are dropped, so a dump cut short shows up as a missing item.
Arguments ReadNulSeparated(const std::string &bytes)
{
    Arguments items;
    std::string current;
    for (const char c : bytes) {
        if (c == '\0') {
            items.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    return items;
}

// One record of the child's descriptor dump. The inode is what ties a descriptor in the child to a
// pipe end held here, since the numbers differ between the two processes.
struct DescriptorEntry {
    int fd;
    std::string kind;
    unsigned long long inode;
};

// Takes blank-separated triples until one does not parse. A missing or malformed dump therefore
// gives a shorter list rather than an error, and the caller has to check the count.
std::vector<DescriptorEntry> ReadDescriptorDump(const std::string &path)
{
    std::vector<DescriptorEntry> entries;
    std::istringstream in(qmtest::ReadWholeFile(path));
    DescriptorEntry entry;
    while (in >> entry.fd >> entry.kind >> entry.inode)
        entries.push_back(entry);
    return entries;
}

// Gives 0 when the descriptor is not open, which then fails the comparison with the inode the
// child reported.
unsigned long long InodeOf(int fd)
{
    struct stat info {};
    return fstat(fd, &info) == 0 ? static_cast<unsigned long long>(info.st_ino) : 0;
}

}  // namespace

TEST(CommandLine, SplitsOnBlanksAndHonoursQuotesAndBackslashes)
{
    // Before a quote, backslashes count in pairs: four give two and the quote opens or closes,
    // three give one and the quote is literal. Elsewhere they stand for themselves, as in a\\b.
    // Two quotes inside a quoted part give one literal quote and the part stays open, so a"b"" c d
    // is the single argument ab" c d. A quoted nothing is an argument, blanks alone are not.
    const std::vector<std::pair<std::string, Arguments>> cases = {
        {R"("abc" d e)", {"abc", "d", "e"}},
        {R"(a\\b d"e f"g h)", {R"(a\\b)", "de fg", "h"}},
        {R"(a\\\"b c d)", {R"(a\"b)", "c", "d"}},
        {R"(a\\\\"b c" d e)", {R"(a\\b c)", "d", "e"}},
        {R"(a"b"" c d)", {R"(ab" c d)"}},
        {"", {}},
        {" \t ", {}},
        {R"("")", {""}},
        {R"(a "" b)", {"a", "", "b"}},
        {"a\t\tb  c ", {"a", "b", "c"}},
        {R"("unterminated quote)", {"unterminated quote"}},
        {R"(end\)", {R"(end\)"}},
        {R"("/opt/My Programs/aaccodec3.dll" -o)", {"/opt/My Programs/aaccodec3.dll", "-o"}},
    };
    for (const auto &[commandLine, expected] : cases)
        EXPECT_EQ(SplitCommandLine(commandLine), expected) << commandLine;
}

// Checks quoting as the inverse of splitting, first for each argument alone and then for the whole
// list on one line.
TEST(CommandLine, QuotedArgumentsComeBackUnchanged)
{
    for (const std::string &argument : NastyArguments) {
        const std::string quoted = QuoteArgument(argument);
        // Quotes are expected even where no blank calls for them. The empty argument needs them
        // most: without them it would vanish from the command line.
        EXPECT_EQ(quoted.front(), '"');
        EXPECT_EQ(quoted.back(), '"');
        EXPECT_EQ(SplitCommandLine(quoted), Arguments{argument}) << quoted;
    }
    // Joined together, an argument whose closing quote was taken as escaped, as after a trailing
    // backslash, would swallow its neighbour. That cannot show while each stands alone.
    const std::string all = qmtest::CommandLineOf("/bin/program", NastyArguments);
    Arguments expected = {"/bin/program"};
    expected.insert(expected.end(), NastyArguments.begin(), NastyArguments.end());
    EXPECT_EQ(SplitCommandLine(all), expected);
}

// The arguments reach a real child exactly, through a program path that
// itself needs quoting; no shell ever sees them.
TEST(Process, ChildReceivesEveryArgumentExactly)
{
    TempDir dir;
    // The directory name holds what a shell would expand, and the link name below ends in a
    // backslash, which lands right before the closing quote.
    const std::string program = dir / "odd \"dir\" $HOME `id`";
    ASSERT_EQ(mkdir(program.c_str(), 0700), 0);
    const std::string link = program + "/argv dump \\";
    // A link gives the helper program this awkward path without copying it.
    ASSERT_EQ(symlink(StandinPath("argv_dump").c_str(), link.c_str()), 0);
    const std::string dump = dir / "argv";
    // Has to be set before the child starts, because a process gets its environment when it is
    // started.
    qmtest::ScopedEnv env("QM_ARGV_DUMP", dump.c_str());

    ChildProcess child(qmtest::CommandLineOf(link, NastyArguments));
    ASSERT_TRUE(child.started) << child.error.message();
    // The dump is read after the exit, so that it cannot be caught half written.
    ASSERT_TRUE(child.waitForExit());
    EXPECT_EQ(platform::GetExitCodeProcess(child.info), 0u);
    // The dump is expected to hold the arguments without the program path, so it is compared with
    // the bare list.
    EXPECT_EQ(ReadNulSeparated(qmtest::ReadWholeFile(dump)), NastyArguments);
}

// The child gets our pipes as its three standard handles and nothing else,
// not even a descriptor that we opened without close-on-exec.
TEST(Process, ChildHoldsOnlyItsStandardHandles)
{
    TempDir dir;
    const std::string dump = dir / "fds";
    qmtest::ScopedEnv env("QM_FD_DUMP", dump.c_str());
    // Opened without O_CLOEXEC on purpose: an ordinary fork and exec would hand this descriptor
    // on.
    const int inherited = open("/dev/null", O_RDONLY);
    ASSERT_GE(inherited, 0);

    ChildProcess child(qmtest::CommandLineOf(StandinPath("argv_dump"), Arguments{}));
    // Closed after the start, not before. Otherwise there would be nothing to inherit and the test
    // would pass without proving anything.
    close(inherited);
    ASSERT_TRUE(child.started) << child.error.message();
    ASSERT_TRUE(child.waitForExit());

    const std::vector<DescriptorEntry> entries = ReadDescriptorDump(dump);
    ASSERT_EQ(entries.size(), 3u) << qmtest::ReadWholeFile(dump);
    // Indexed by the child's descriptor number: 0 reads the input pipe, while 1 and 2 share the
    // write end of the output pipe, so standard output and standard error arrive together.
    const unsigned long long expectedInode[] = {InodeOf(child.input.read), InodeOf(child.output.write),
                                                InodeOf(child.output.write)};
    for (const DescriptorEntry &entry : entries) {
        // These two are assertions that stop the test, because the number is used below as an
        // index into an array of three.
        ASSERT_GE(entry.fd, 0);
        ASSERT_LE(entry.fd, 2);
        EXPECT_EQ(entry.kind, "fifo") << entry.fd;
        EXPECT_EQ(entry.inode, expectedInode[entry.fd]) << entry.fd;
    }
}

TEST(Process, StartFailuresCarryTheErrorAndLeaveNoChild)
{
    TempDir dir;
    const std::string notExecutable = dir / "plain file";
    // The file is written without execute permission, which execve refuses with EACCES even for
    // root.
    qmtest::WriteWholeFile(notExecutable, "not a program\n");
    // Taken after the file is written and before the first attempt, so that a difference at the
    // end can come only from the failed starts.
    const int fdsBefore = qmtest::CountOpenDescriptors();

    // An empty command line and one whose first argument is empty both count as a program that
    // does not exist.
    const std::vector<std::pair<std::string, int>> cases = {
        {QuoteArgument(dir / "missing program") + " -o x", ENOENT},
        {QuoteArgument(notExecutable), EACCES},
        {"", ENOENT},
        {"\"\" -o", ENOENT},
    };
    for (const auto &[commandLine, expectedError] : cases) {
        // Lives for one turn of the loop, so that whatever it holds is given back before the
        // descriptors are counted.
        ChildProcess child(commandLine);
        EXPECT_FALSE(child.started) << commandLine;
        EXPECT_EQ(child.error.code, expectedError) << commandLine;
        // The prefix shows that the reported error is that of execve itself, not of an earlier
        // step such as making a pipe or forking.
        EXPECT_NE(child.error.message().find("execve: "), std::string::npos) << child.error.message();
    }
    EXPECT_TRUE(qmtest::NoChildLeft());
    EXPECT_EQ(qmtest::CountOpenDescriptors(), fdsBefore);
}

TEST(Process, ExitCodeReadsStillActiveWhileRunningThenTheStatus)
{
    // The sleep leaves time to see the process still running. An end by signal is reported as 128
    // plus the signal number, so SIGTERM, 15, reads as 143.
    const std::vector<std::pair<std::string, uint32_t>> cases = {
        {"/bin/sh -c \"sleep 0.3; exit 7\"", 7},
        {"/bin/sh -c \"sleep 0.3; kill -TERM $$\"", 128 + SIGTERM},
    };
    for (const auto &[commandLine, expectedCode] : cases) {
        ChildProcess child(commandLine);
        ASSERT_TRUE(child.started) << child.error.message();
        // Has to be asked before the wait, and must not block or take a status that is not there
        // yet.
        EXPECT_EQ(platform::GetExitCodeProcess(child.info), platform::STILL_ACTIVE);
        ASSERT_TRUE(child.waitForExit());
        EXPECT_TRUE(child.info.reaped);
        EXPECT_EQ(platform::GetExitCodeProcess(child.info), expectedCode) << commandLine;
        // Asked again, the recorded code comes back; the pid is not waited for twice.
        EXPECT_EQ(platform::GetExitCodeProcess(child.info), expectedCode);
    }
    // An object that describes no process reads as exit code 0, the same as success, so the code
    // alone does not tell whether anything ran.
    platform::ProcessInformation none;
    EXPECT_EQ(platform::GetExitCodeProcess(none), 0u);
    EXPECT_TRUE(qmtest::NoChildLeft());
}

TEST(Process, TerminateKillsAndReapsOnce)
{
    // Sleeps far longer than the test takes, so the end seen below is the work of
    // TerminateProcess.
    ChildProcess child("/bin/sleep 30");
    ASSERT_TRUE(child.started) << child.error.message();
    ASSERT_EQ(platform::GetExitCodeProcess(child.info), platform::STILL_ACTIVE);

    // The second argument becomes the recorded exit code: 0 is read back below, where a plain
    // death by SIGKILL would read as 128 + 9 = 137.
    EXPECT_TRUE(platform::TerminateProcess(child.info, 0));
    // The process is already reaped when the call returns, so the caller needs no wait of its own.
    EXPECT_TRUE(child.info.reaped);
    EXPECT_EQ(platform::GetExitCodeProcess(child.info), 0u);
    EXPECT_TRUE(qmtest::NoChildLeft());
    // A reaped process is never signalled again.
    EXPECT_FALSE(platform::TerminateProcess(child.info, 0));
    platform::ProcessInformation none;
    EXPECT_FALSE(platform::TerminateProcess(none, 0));
}

// The program blocks and ignores signals of its own; a child must still end
// on SIGTERM.
TEST(Process, ChildStartsWithDefaultSignalHandling)
{
    sigset_t blocked, oldMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    // A blocked signal stays blocked across fork and execve, so the child would inherit this mask
    // unless the start resets it.
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &blocked, &oldMask), 0);
    struct sigaction ignore {}, oldAction {};
    // An ignored signal also stays ignored across execve, unlike one with a handler, which goes
    // back to its default. Both ways of losing SIGTERM are thus set up at once.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGTERM, &ignore, &oldAction), 0);

    ChildProcess child("/bin/sleep 30");
    // Undone straight after the start and before the next assertion, so that a failure there does
    // not leave the test program deaf to SIGTERM.
    sigaction(SIGTERM, &oldAction, nullptr);
    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    ASSERT_TRUE(child.started) << child.error.message();

    ASSERT_EQ(kill(child.info.pid, SIGTERM), 0);
    ASSERT_TRUE(child.waitForExit());
    EXPECT_EQ(platform::GetExitCodeProcess(child.info), 128u + SIGTERM);
}

// A window killed outright takes its codec with it: the kernel ends the child
// once its parent has gone, so no conversion goes on writing.
TEST(Process, ChildDiesWithTheProcessThatStartedIt)
{
    // Orphans come to this process rather than to init, so that the test can
    // see the codec's end and reap it.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    // Carries the pid of the grandchild back here, since fork tells this process only the pid of
    // its own child.
    int report[2];
    ASSERT_EQ(pipe2(report, O_CLOEXEC), 0);
    const pid_t window = fork();
    ASSERT_GE(window, 0);
    if (window == 0) {
        auto child = platform::CreateProcess("/bin/sleep 600", -1, -1, -1);
        // A pid of 0 reports that the start failed, which is told apart below from no report at
        // all.
        const pid_t codec = child ? child.value().pid : 0;
        [[maybe_unused]] const ssize_t written = write(report[1], &codec, sizeof codec);
        // Stays alive until it is killed, so that the child loses its parent through SIGKILL and
        // not through an ordinary exit. The _exit after it keeps the forked copy from running the
        // test program's exit handlers.
        pause();
        _exit(0);
    }
    // With this copy of the write end open, the read below would wait forever if the forked
    // process died before writing.
    close(report[1]);
    pid_t codec = 0;
    const bool reported = read(report[0], &codec, sizeof codec) == static_cast<ssize_t>(sizeof codec);
    close(report[0]);
    // Sent after the report is read, so the grandchild is known to be running. SIGKILL leaves the
    // parent no chance to clean up itself.
    kill(window, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(window, &status, 0), window);
    // Checked after the parent is killed and reaped, so that a failure here leaves no process
    // waiting in pause.
    ASSERT_TRUE(reported && codec > 0) << "the window-like process could not start its child";

    // Generous: the kernel acts at once, but the machine may be loaded.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    pid_t reaped = 0;
    // waitpid gives 0 while the process runs, its pid once it has ended and -1 on an error. The
    // loop ends on either of the last two or at the deadline.
    while ((reaped = waitpid(codec, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Past the deadline the survivor is ended here so that it does not outlive the test. The
    // variable stays 0, so the assertion below still fails.
    if (reaped == 0) {
        kill(codec, SIGKILL);
        waitpid(codec, &status, 0);
    }
    // Switched off before the assertions that can leave the test, or later tests would go on
    // adopting orphans.
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    ASSERT_EQ(reaped, codec) << "the codec outlived the window";
    // The signal matters: it shows that the process was killed and did not end by itself.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// Jobs started, drained and settled one after another, some of them failing
// to start, leave no descriptor and no zombie behind.
TEST(Process, ManyJobsLeaveNoDescriptorOrZombie)
{
    // Every fifth job, starting with job 0, is given a program that does not exist: 40 of the 200
    // fail and 160 run.
    constexpr int Jobs = 200;
    constexpr int EveryFailing = 5;
    const int fdsBefore = qmtest::CountOpenDescriptors();
    const std::string writer = StandinPath("writer");
    for (int i = 0; i < Jobs; ++i) {
        const bool failing = i % EveryFailing == 0;
        ChildProcess child(QuoteArgument(failing ? writer + ".missing" : writer) + " 100");
        ASSERT_EQ(child.started, !failing) << i << ": " << child.error.message();
        if (failing)
            continue;
        // Waiting before reading works here because 100 bytes fit into the pipe. A child that
        // wrote more than the pipe holds would block and never exit.
        ASSERT_TRUE(child.waitForExit());
        char buffer[128];
        // The buffer is larger than the output, so one read is expected to take all 100 bytes.
        auto read = platform::ReadFile(child.output.read, buffer, sizeof buffer);
        ASSERT_TRUE(read) << read.error().message();
        EXPECT_EQ(read.value(), 100u);
    }
    EXPECT_EQ(qmtest::CountOpenDescriptors(), fdsBefore);
    EXPECT_TRUE(qmtest::NoChildLeft());
}

TEST(Pipes, CountReadAndClose)
{
    auto pipe = platform::CreatePipe();
    ASSERT_TRUE(pipe) << pipe.error().message();
    // A copy that can be changed, since CloseHandle sets the descriptor it is given to -1.
    platform::PipeEnds ends = pipe.value();
    // Both ends must be close-on-exec. A stray copy of the write end in another child would keep a
    // reader from ever seeing the end of the data.
    EXPECT_NE(fcntl(ends.read, F_GETFD) & FD_CLOEXEC, 0);
    EXPECT_NE(fcntl(ends.write, F_GETFD) & FD_CLOEXEC, 0);

    ASSERT_EQ(write(ends.write, "hello", 5), 5);
    // Counting must not consume: the read that follows still has to get all five bytes.
    auto waiting = platform::BytesWaiting(ends.read);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting.value(), 5u);
    char buffer[8] = {};
    // Asks for 8 bytes with 5 there, and must return those 5 rather than wait for the rest.
    auto read = platform::ReadFile(ends.read, buffer, sizeof buffer);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(buffer, read.value()), "hello");

    // Remembers the number, which is gone from the structure after the close.
    const int closedFd = ends.read;
    platform::CloseHandle(ends.read);
    // A second close has to do nothing. The handle is already -1, so it cannot hit a descriptor
    // that has since been given the same number.
    platform::CloseHandle(ends.read);
    platform::CloseHandle(ends.write);
    EXPECT_EQ(ends.read, -1);
    EXPECT_EQ(ends.write, -1);
    // No descriptor is opened between the close and this call, so the old number is still unused
    // and gives EBADF.
    auto afterClose = platform::BytesWaiting(closedFd);
    ASSERT_FALSE(afterClose);
    EXPECT_EQ(afterClose.error().code, EBADF);
    // Searching backwards from position 0 can match only at the start, so this checks for a
    // prefix.
    EXPECT_EQ(platform::ReadFile(closedFd, buffer, sizeof buffer).error().message().rfind("read: ", 0), 0u);
}

TEST(Files, ExistenceAndSizeOfEveryKindOfEntry)
{
    TempDir dir;
    const std::string file = dir / "five bytes";
    qmtest::WriteWholeFile(file, "12345");
    const std::string dangling = dir / "dangling";
    ASSERT_EQ(symlink("nowhere/at/all", dangling.c_str()), 0);
    const std::string missing = dir / "missing";

    EXPECT_TRUE(platform::FileExists(file));
    EXPECT_EQ(platform::FindFileSize(file), 5);
    ASSERT_TRUE(platform::FileSizeOf(file));
    EXPECT_EQ(platform::FileSizeOf(file).value(), 5);

    EXPECT_FALSE(platform::FileExists(dir.path()));
    // A directory has a size of its own that depends on the file system, so only its presence is
    // checked.
    EXPECT_TRUE(platform::FindFileSize(dir.path()).has_value());

    EXPECT_FALSE(platform::FileExists(dangling));
    // The link is not followed: its size is the length of the target text, 14 bytes, although the
    // target does not exist. FileExists does not count such a link as a file.
    EXPECT_EQ(platform::FindFileSize(dangling), static_cast<int64_t>(std::string("nowhere/at/all").size()));

    EXPECT_FALSE(platform::FileExists(missing));
    EXPECT_EQ(platform::FindFileSize(missing), std::nullopt);

    EXPECT_TRUE(platform::DeleteFile(file));
    EXPECT_FALSE(platform::FileExists(file));
    // Nothing is left to delete, and that is reported as a failure.
    EXPECT_FALSE(platform::DeleteFile(file));
}

TEST(Files, ALoadOfManyFilesSeesEachAsItIs)
{
    TempDir dir;
    const std::string file = dir / "five bytes";
    qmtest::WriteWholeFile(file, "12345");
    const std::string missing = dir / "missing";
    // Never named again, but it has to live to the end of the test: the point is that the queries
    // below answer the same while it exists.
    const platform::FileSystemKinds kinds;

    // Asked of each file in turn, as a load does: the answers of no load.
    const struct {
        std::string path;
        bool exists;
        // No value does not mean that the file is missing: the entry under /proc exists and still
        // gives no size.
        std::optional<int64_t> size;
    } cases[] = { { file, true, 5 }, { dir.path(), false, std::nullopt }, { missing, false, std::nullopt },
                  { "/proc/self/status", true, std::nullopt } };
    for (const auto &c : cases) {
        EXPECT_EQ(platform::FileExists(c.path), c.exists) << c.path;
        EXPECT_EQ(platform::RegularFileSize(c.path), c.size) << c.path;
    }

    // A file that changes after it was looked at is seen as it is now.
    EXPECT_TRUE(platform::FileExists(file));
    EXPECT_EQ(platform::RegularFileSize(file), 5);
    // Same path, new length: a size remembered from the query above would still read 5.
    qmtest::WriteWholeFile(file, "1234567");
    EXPECT_EQ(platform::RegularFileSize(file), 7);
    EXPECT_TRUE(platform::DeleteFile(file));
    EXPECT_FALSE(platform::FileExists(file));
    EXPECT_EQ(platform::RegularFileSize(file), std::nullopt);
}

TEST(Files, SizeOfUnreachableFileNamesTheFailedCall)
{
    TempDir dir;
    const std::string file = dir / "locked";
    qmtest::WriteWholeFile(file, "secret");
    // Mode 0 stops a file from being opened, though its size could still be looked up by name.
    // FileSizeOf is expected to open it and so to fail.
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    // The second path treats a regular file as a directory, which gives ENOTDIR instead of ENOENT.
    std::vector<std::pair<std::string, int>> cases = {
        {dir / "missing", ENOENT},
        {file + "/inside", ENOTDIR},
    };
    // Permissions do not stop root.
    if (geteuid() != 0)
        cases.emplace_back(file, EACCES);
    for (const auto &[path, expectedError] : cases) {
        const auto size = platform::FileSizeOf(path);
        ASSERT_FALSE(size) << path;
        EXPECT_EQ(size.error().code, expectedError) << path;
        // The whole text is compared: the name of the failed call, then the system's own wording
        // for the code.
        EXPECT_EQ(size.error().message(), "open: " + std::string(strerror(expectedError)));
    }
}

TEST(Files, SizesBeyondFourGigabytesAreExact)
{
    // 4 GiB: a size cut to 32 bits would read as 0.
    constexpr int64_t Size = int64_t{4} << 30;
    TempDir dir;
    const std::string file = dir / "sparse";
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // Growing the file this way writes no data, so the test needs hardly any disk space where
    // sparse files are supported.
    const bool grown = ftruncate(fd, Size) == 0;
    // Closed before the skip, which leaves the test at once.
    close(fd);
    if (!grown)
        GTEST_SKIP() << "the file system refuses a sparse file of 4 GiB";
    EXPECT_EQ(platform::FindFileSize(file), Size);
    const auto size = platform::FileSizeOf(file);
    ASSERT_TRUE(size) << size.error().message();
    EXPECT_EQ(size.value(), Size);
}

TEST(Files, TempPathAlwaysEndsInTheSeparator)
{
    // A null pointer stands for a variable that is not set, and an empty value counts the same.
    // With the separator always there, a caller can append a file name directly, and one already
    // present is not doubled.
    const std::vector<std::pair<const char *, std::string>> cases = {
        {nullptr, "/tmp/"},
        {"", "/tmp/"},
        {"/var/scratch", "/var/scratch/"},
        {"/var/scratch/", "/var/scratch/"},
        {"/with blank", "/with blank/"},
    };
    for (const auto &[value, expected] : cases) {
        // Made anew in each turn, so that one value does not carry over into the next case.
        qmtest::ScopedEnv env("TMPDIR", value);
        EXPECT_EQ(platform::GetTempPath(), expected) << (value ? value : "(unset)");
    }
}

// The tick count is the monotonic clock in whole milliseconds: each reading
// lies between readings of the standard library's steady clock taken around
// it, so neither a wrong unit nor a clock that jumps with the wall time can
// pass, however slowly the test runs.
TEST(Files, TickCountIsTheMonotonicClockInMilliseconds)
{
    // Cut to 32 bits like the tick count, so that both wrap at the same point, about every 49.7
    // days.
    const auto steadyMs = [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    };
    const uint32_t steadyBefore = steadyMs();
    const uint32_t before = platform::GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const uint32_t after = platform::GetTickCount();
    const uint32_t steadyAfter = steadyMs();

    // Unsigned differences, so that a count that wraps between the readings
    // still compares.
    const uint32_t window = steadyAfter - steadyBefore;
    // A reading earlier than the first one would wrap to a huge difference and fail. Across a wrap
    // it still works: from 4294967290 to 4 the difference is 10.
    EXPECT_LE(before - steadyBefore, window);
    EXPECT_LE(after - steadyBefore, window);
    // The sleep lasts at least 50 ms, and rounding both readings down to whole milliseconds cannot
    // make their difference smaller than that.
    EXPECT_GE(after - before, 50u) << "the sleep is counted whole";
    EXPECT_LE(after - before, window);
}

namespace {

// Carries the effective user id, so user 1000 gets "quavermill-1000-". The folder names in these
// tests add six more characters.
const std::string OurPrefix = "quavermill-" + std::to_string(geteuid()) + "-";

// Looks at the entry itself, so a link counts even when its target is gone, unlike with
// platform::FileExists.
bool Exists(const std::string &path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace

// A start clears away what windows that died left, and nothing else: not a
// living window's folder, not another user's, not a link, not a name of
// another pattern, and never what a link inside points to.
TEST(PrivateFolders, OnlyFoldersOfDeadWindowsOfOurOwnGo)
{
    // The second directory lies outside the one being cleared and is reached only through links,
    // so any loss there shows that a link was followed.
    TempDir parent, outside;
    const std::string precious = outside / "precious.txt";
    qmtest::WriteWholeFile(precious, "keep me");

    // Kept in scope beyond the clearing: the object's lock is what marks the folder as in use.
    auto live = platform::PrivateFolder::Create(parent.path(), OurPrefix);
    ASSERT_TRUE(live) << live.error().message();
    qmtest::WriteWholeFile(live.value().Path() + "playing.wav", "in use");

    // What a killed window leaves: its lock went with it.
    std::string dead;
    {
        // Destroyed at the end of this block, which must give up the lock but leave the folder on
        // disk for the clearing to find.
        auto folder = platform::PrivateFolder::Create(parent.path(), OurPrefix);
        ASSERT_TRUE(folder) << folder.error().message();
        // The path is copied out because the object does not outlive the block.
        dead = folder.value().Path();
        qmtest::WriteWholeFile(dead + "song.wav", "left over");
        ASSERT_EQ(symlink(precious.c_str(), (dead + "link.wav").c_str()), 0);
        ASSERT_EQ(symlink(outside.path().c_str(), (dead + "linked folder").c_str()), 0);
        // A real subfolder has to be emptied and removed, while the two links beside it may only
        // be unlinked.
        ASSERT_EQ(mkdir((dead + "sub").c_str(), 0700), 0);
        qmtest::WriteWholeFile(dead + "sub/deeper.wav", "left over");
    }
    // The name fits the pattern in full, so being a link is the one thing that spares it.
    const std::string link = parent / (OurPrefix + "Link01");
    ASSERT_EQ(symlink(outside.path().c_str(), link.c_str()), 0);
    // Each name misses the pattern in one way: five characters after the prefix, seven, six that
    // are not all letters and digits, and a different prefix.
    std::vector<std::string> otherNames = {parent / (OurPrefix + "short"), parent / (OurPrefix + "toolong"),
                                           parent / (OurPrefix + "ab-d_f"), parent / "quavermill-x-abcdef"};
    for (const std::string &name : otherNames)
        ASSERT_EQ(mkdir(name.c_str(), 0700), 0);
    // Another user's folder under our name: only root can make one here.
    const std::string foreign = parent / (OurPrefix + "Other1");
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(mkdir(foreign.c_str(), 0700), 0);
        qmtest::WriteWholeFile(foreign + "/theirs.wav", "theirs");
        // The owner is changed last, after the file is in place. The name fits the pattern, so
        // ownership alone must protect the folder.
        ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
    }

    // The result counts the folders removed: of everything set up above, just the one whose lock
    // is gone.
    EXPECT_EQ(platform::RemoveAbandonedFolders(parent.path(), OurPrefix), 1);
    EXPECT_FALSE(Exists(dead));
    EXPECT_TRUE(Exists(live.value().Path() + "playing.wav"));
    EXPECT_TRUE(Exists(link));
    for (const std::string &name : otherNames)
        EXPECT_TRUE(Exists(name)) << name;
    if (asRoot) {
        EXPECT_TRUE(Exists(foreign + "/theirs.wav"));
    }
    // Two links in the removed folder led here, one to the file and one to its directory.
    EXPECT_EQ(qmtest::ReadWholeFile(precious), "keep me");

    EXPECT_TRUE(live.value().Remove());
    // The object still tells its path after Remove, which is what this check relies on.
    EXPECT_FALSE(Exists(live.value().Path()));
    // The link and the other names are still there and must be passed over again.
    EXPECT_EQ(platform::RemoveAbandonedFolders(parent.path(), OurPrefix), 0);
}

// Another user can neither enter the folder nor put anything into it, even
// where the temporary folder itself is open to everyone.
TEST(PrivateFolders, AnotherUserCannotEnterOrPlantALink)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "playing another user needs root, to drop to uid 65534";
    TempDir parent, victimDir;
    // The usual mode of /tmp. Without it the other user could already be stopped at the parent
    // directory, and the test would say nothing about the private folder.
    ASSERT_EQ(chmod(parent.path().c_str(), 01777), 0);
    auto folder = platform::PrivateFolder::Create(parent.path(), OurPrefix);
    ASSERT_TRUE(folder) << folder.error().message();
    const std::string planted = folder.value().Path() + "song.wav";
    // The file is never created: a link can be made to a target that does not exist.
    const std::string victim = victimDir / "victim";

    // The function runs in a process of the other user and its result comes back as a number. A
    // negative one means that the attempt itself did not take place, so it is checked first.
    const int attempt = qmtest::AsAnotherUser([&] {
        if (symlink(victim.c_str(), planted.c_str()) == 0)
            return 3;
        // Reached only if the link was refused, so 0 means that both the link and the opening
        // failed.
        return open(folder.value().Path().c_str(), O_RDONLY | O_DIRECTORY) >= 0 ? 4 : 0;
    });
    ASSERT_GE(attempt, 0) << "the other user's process did not start or did not end";
    EXPECT_EQ(attempt, 0) << "2: could not drop to 65534, 3: planted a link, 4: entered the folder";
    EXPECT_FALSE(Exists(planted));
    EXPECT_TRUE(folder.value().Remove());
}
