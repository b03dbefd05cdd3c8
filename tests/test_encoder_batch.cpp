// The encoder converting many files in one run: pairs on the command line or
// a NUL-separated list, each file as its own run would make it, a failure
// that stops only its own file, and "Batch:" lines a window can follow.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include "tests/codec_fixtures.h"

using namespace codec_test;
namespace fs = std::filesystem;

namespace {

// Undoes the escaping of paths and reasons: "\\" and "\xHH".
std::string unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
        } else if (text[i + 1] == '\\') {
            out += '\\';
            i++;
        } else {
            EXPECT_EQ(text[i + 1], 'x') << text;
            out += char(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        }
    }
    return out;
}

struct FileEvents {
    std::string input;        // from the start line, unescaped
    std::string end{};        // "done" or "failed"
    std::string reason{};
    bool has_duration = false;
    int progress_lines = 0;
};

struct BatchLog {
    size_t files = 0;
    std::string finished;
    std::vector<FileEvents> events;
    size_t most_under_way = 0;   // files started and not yet ended, at the most
};

// Reads standard error as a window would, and checks that every line has one
// of the forms it knows, that the files start in order, and that each file's
// own lines, marked with its place, come between its start and its end.
BatchLog parse_batch(const std::string& err, const std::string& program)
{
    static const std::regex header(R"(Batch: (\d+) files, (\d+) bytes)");
    static const std::regex file_line(R"(Batch: (\d+)/(\d+) (start (.*)|done|failed: (.*)|(Duration: .*|size=.*)))");
    static const std::regex finished(R"(Batch: finished: (.*))");
    BatchLog log;
    std::istringstream lines(err);
    std::string line;
    std::set<size_t> open;
    std::smatch m;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, m, header)) {
            EXPECT_EQ(log.files, 0u) << "one header";
            log.files = std::stoul(m[1]);
        } else if (std::regex_match(line, m, file_line)) {
            const size_t index = std::stoul(m[1]);
            EXPECT_EQ(std::stoul(m[2]), log.files) << line;
            if (m[3].str().rfind("start", 0) == 0) {
                EXPECT_EQ(index, log.events.size() + 1) << line;
                log.events.push_back({ .input = unescape(m[4]) });
                open.insert(index);
                log.most_under_way = std::max(log.most_under_way, open.size());
                continue;
            }
            if (!open.count(index)) {
                ADD_FAILURE() << "a line of a file that is not under way: " << line;
                continue;
            }
            FileEvents& file = log.events[index - 1];
            if (m[6].matched) {
                (m[6].str()[0] == 'D' ? file.has_duration = true : file.progress_lines++);
            } else {
                file.end = m[3].str() == "done" ? "done" : "failed";
                file.reason = unescape(m[5]);
                open.erase(index);
            }
        } else if (std::regex_match(line, m, finished)) {
            EXPECT_TRUE(open.empty());
            log.finished = m[1];
        } else {
            EXPECT_TRUE(!open.empty() && line.rfind(program + ": ", 0) == 0) << "a line of no known form: " << line;
        }
    }
    return log;
}

const std::string program = "aaccodec3.dll";

RunResult encode_alone(const std::string& input, const std::string& output)
{
    return run({ encoder_path(), "-i", input, "-y", output });
}

// Each file comes out as a run of its own makes it. With files enough for
// every core they run side by side, each on a single encoder instance, so
// that a file of some seconds is what a single-instance run makes; with
// fewer files than cores they run one after the other, each cut in chunks
// on every core as its own run does. The files are long enough for the two
// to differ (more than two chunks), and short enough to stay whole.
TEST(EncoderBatch, EachFileIsWhatItsOwnRunMakes)
{
    struct Case {
        const char* cores;
        const char* alone_instances;
        size_t most_under_way;
    };
    const Case cases[] = {
        { "2", "1", 2 },   // three files, two cores: side by side
        { "4", "4", 1 },   // three files, four cores: one after the other
    };
    TempDir dir;
    const char* outputs[] = { "a.mp3", "b.aac", "c.m4a" };
    const double seconds[] = { 20.0, 1.0, 30.0 };
    std::vector<std::string> inputs;
    for (int i = 0; i < 3; i++) {
        inputs.push_back(dir / ("in" + std::to_string(i) + ".wav"));
        write_wav(inputs[i], WavSpec{ .channels = { { 300.0 + 200 * i, 0.4 }, { 500, 0.2 } }, .seconds = seconds[i],
                                      .tags = { { "INAM", "title " + std::to_string(i) } } });
    }
    for (const Case& c : cases) {
        ScopedEnv cores("QUAVERMILL_THREADS", c.cores);
        std::vector<std::string> args = { encoder_path() };
        for (int i = 0; i < 3; i++) {
            const std::string name = std::string(c.cores) + outputs[i];
            args.insert(args.end(), { "-i", inputs[i], "-y", dir / name });
            ScopedEnv instances("QUAVERMILL_THREADS", c.alone_instances);
            ASSERT_EQ(encode_alone(inputs[i], dir / ("alone" + name)).exit_code, 0);
        }
        RunResult r = run(args);
        ASSERT_EQ(r.exit_code, 0) << r.err;

        const BatchLog log = parse_batch(r.err, program);
        EXPECT_EQ(log.files, 3u);
        ASSERT_EQ(log.events.size(), 3u) << r.err;
        EXPECT_EQ(log.finished, "3 done, 0 failed");
        EXPECT_LE(log.most_under_way, c.most_under_way) << c.cores;
        for (int i = 0; i < 3; i++) {
            const std::string name = std::string(c.cores) + outputs[i];
            EXPECT_EQ(log.events[i].input, inputs[i]);
            EXPECT_EQ(log.events[i].end, "done");
            EXPECT_TRUE(log.events[i].has_duration) << i;
            EXPECT_GE(log.events[i].progress_lines, 1) << i;
            EXPECT_EQ(read_file(dir / name), read_file(dir / ("alone" + name))) << c.cores << " cores: " << outputs[i];
        }
    }
    EXPECT_NE(read_file(dir / "2a.mp3"), read_file(dir / "4a.mp3"))
        << "the files are long enough for chunks to make a difference";
    EXPECT_NE(read_file(dir / "2c.m4a"), read_file(dir / "4c.m4a"));
}

// A file of ten minutes or more in a batch is still cut in chunks on every
// core, so that it cannot hold up the end of the batch on one core.
TEST(EncoderBatch, ALongFileIsEncodedOnEveryCore)
{
    TempDir dir;
    ScopedEnv cores("QUAVERMILL_THREADS", "2");
    write_wav(dir / "short.wav", WavSpec{ .seconds = 1.0 });
    ASSERT_EQ(encode_alone(long_wav(), dir / "alone.mp3").exit_code, 0);
    RunResult r = run({ encoder_path(), "-i", long_wav(), "-y", dir / "long.mp3", "-i", dir / "short.wav", "-y",
                        dir / "short.mp3" }, RunOptions{ .timeout_seconds = 600 });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(parse_batch(r.err, program).finished, "2 done, 0 failed");
    EXPECT_EQ(read_file(dir / "long.mp3"), read_file(dir / "alone.mp3"));
}

// One bad pair among good ones: it fails with its reason, the files around it
// are converted, the one after it reports its progress again, and the run
// ends with status 1.
TEST(EncoderBatch, AFailedPairStopsOnlyItself)
{
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        { "corrupt input", "it is not a supported audio file" },
        { "missing input", "No such file or directory" },
        { "source is its target", "it is the input file" },
        { "unknown extension", "cannot choose the output's format" },
        { "missing folder", "No such file or directory" },
    };
    for (const Case& c : cases) {
        TempDir dir;
        write_wav(dir / "good.wav", WavSpec{ .seconds = 0.5 });
        const std::string name = c.name;
        std::string bad_in = dir / "bad.wav", bad_out = dir / "bad.mp3";
        if (name == "corrupt input")
            write_file(bad_in, random_bytes(20000, 3));
        if (name == "source is its target") {
            write_wav(bad_in, WavSpec{ .seconds = 0.5 });
            bad_out = bad_in.substr(0, bad_in.size() - 3) + "mp3";
            fs::rename(bad_in, bad_out);
            bad_in = bad_out;
        }
        if (name == "unknown extension")
            write_wav(bad_in, WavSpec{ .seconds = 0.5 }), bad_out = dir / "bad.ogg";
        if (name == "missing folder")
            write_wav(bad_in, WavSpec{ .seconds = 0.5 }), bad_out = dir / "nowhere/bad.mp3";
        const bool input_exists = file_exists(bad_in);
        const std::vector<uint8_t> input_before = input_exists ? read_file(bad_in) : std::vector<uint8_t>{};

        RunResult r = run({ encoder_path(), "-i", dir / "good.wav", "-y", dir / "one.mp3", "-i", bad_in, "-y",
                            bad_out, "-i", dir / "good.wav", "-y", dir / "three.mp3" });
        EXPECT_EQ(r.exit_code, 1) << c.name << ": " << r.err;
        const BatchLog log = parse_batch(r.err, program);
        ASSERT_EQ(log.events.size(), 3u) << c.name << ": " << r.err;
        EXPECT_EQ(log.events[0].end, "done") << c.name;
        EXPECT_EQ(log.events[1].input, bad_in) << c.name;
        EXPECT_EQ(log.events[1].end, "failed") << c.name;
        EXPECT_NE(log.events[1].reason.find(c.reason), std::string::npos) << c.name << ": " << log.events[1].reason;
        EXPECT_EQ(log.events[2].end, "done") << c.name;
        EXPECT_TRUE(log.events[2].has_duration && log.events[2].progress_lines > 0)
            << c.name << ": the file after a failure reports its progress: " << r.err;
        EXPECT_EQ(log.finished, "2 done, 1 failed") << c.name;
        EXPECT_EQ(read_file(dir / "one.mp3"), read_file(dir / "three.mp3")) << c.name;
        EXPECT_FALSE(read_file(dir / "one.mp3").empty()) << c.name;
        if (input_exists) {
            EXPECT_EQ(read_file(bad_in), input_before) << c.name;
        }
        if (bad_out != bad_in) {
            EXPECT_FALSE(file_exists(bad_out)) << c.name;
        }
        for (const std::string& entry : dir.entries())
            EXPECT_EQ(entry.find(".part"), std::string::npos) << c.name << ": " << entry;
    }
}

// Stopped while two long files run side by side, after a short one is done:
// the short one stays whole, the two under way leave nothing, and an old
// target of one of them is kept.
class EncoderBatchStopped : public ::testing::TestWithParam<StopCase> {};

TEST_P(EncoderBatchStopped, KeepsTheFinishedFilesAndLeavesNoPart)
{
    TempDir dir;
    ScopedEnv cores("QUAVERMILL_THREADS", "2");
    ASSERT_EQ(mkdir((dir / "done").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "stop").c_str(), 0755), 0);
    write_wav(dir / "short.wav", WavSpec{ .seconds = 0.5 });
    ASSERT_EQ(encode_alone(dir / "short.wav", dir / "alone.mp3").exit_code, 0);
    // The second and third files are ten minutes long: the third starts once
    // the first is done, and its first progress line comes while both it and
    // the second are under way, their temporary outputs open.
    expect_stopped_cleanly({ encoder_path(), "-i", dir / "short.wav", "-y", dir / "done/one.mp3", "-i", long_wav(),
                             "-y", dir / "stop/two.mp3", "-i", long_wav(), "-y", dir / "stop/three.mp3" },
                           dir / "stop/two.mp3", "Batch: 3/3 size=", GetParam());
    EXPECT_EQ(read_file(dir / "done/one.mp3"), read_file(dir / "alone.mp3"));
    EXPECT_EQ(dir.entries("done"), std::vector<std::string>{ "one.mp3" });
}

INSTANTIATE_TEST_SUITE_P(Signals, EncoderBatchStopped, ::testing::ValuesIn(all_stop_cases()),
                         [](const auto& info) { return stop_case_name(info.param); });

void write_list(const std::string& path, const std::vector<std::string>& items, bool last_nul = true)
{
    std::string text;
    for (const std::string& item : items)
        text += item + '\0';
    if (!last_nul && !text.empty())
        text.pop_back();
    write_text(path, text);
}

TEST(EncoderBatch, ListTakesAnyNames)
{
    TempDir dir;
    const std::vector<std::pair<std::string, std::string>> pairs = {
        { "with blanks.wav", "out with blanks.mp3" },
        { "\"double\" 'single'.wav", "-dash.mp3" },
        { "ünïcødé ♪.wav", "--batch.aac" },
        { "line\nbreak.wav", "line\nBatch: 9 of 9 done.mp3" },
        { "back\\slash\t.wav", "-i.m4a" },
        { "-", "- .mp3" },
    };
    std::vector<std::string> items;
    for (const auto& [in, out] : pairs) {
        write_wav(dir / in, WavSpec{ .seconds = 0.3 });
        items.insert(items.end(), { in, out });
    }
    // Relative names, so that a leading dash reaches the program as it is;
    // the list's last path need not end in a NUL.
    write_list(dir / "list", items, false);
    RunResult r = run({ encoder_path(), "--batch", "list" }, RunOptions{ .cwd = dir.path() });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const BatchLog log = parse_batch(r.err, program);
    EXPECT_EQ(log.files, pairs.size());
    ASSERT_EQ(log.events.size(), pairs.size()) << r.err;
    for (size_t i = 0; i < pairs.size(); i++) {
        EXPECT_EQ(log.events[i].input, pairs[i].first);
        EXPECT_EQ(log.events[i].end, "done") << pairs[i].first;
        EXPECT_GT(read_file(dir / pairs[i].second).size(), 0u) << pairs[i].second;
    }
}

// A long list, read in several pieces, run with few file descriptors to
// spare: a descriptor left open by each file would run out well before the
// end.
TEST(EncoderBatch, LongListConvertsEveryPairAndLeaksNoDescriptor)
{
    TempDir dir;
    const int count = 300;
    const std::string padding(150, 'x');
    write_wav(dir / "tiny.wav", WavSpec{ .seconds = 0.05 });
    std::vector<std::string> items;
    for (int i = 0; i < count; i++)
        items.insert(items.end(), { dir / "tiny.wav", dir / (std::to_string(i) + padding + ".mp3") });
    write_list(dir / "list", items);

    struct rlimit old_limit;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old_limit), 0);
    struct rlimit low = old_limit;
    low.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    RunResult r = run({ encoder_path(), "--batch", dir / "list" }, RunOptions{ .timeout_seconds = 600 });
    setrlimit(RLIMIT_NOFILE, &old_limit);

    EXPECT_EQ(r.exit_code, 0) << last_line(r.err);
    const BatchLog log = parse_batch(r.err, program);
    EXPECT_EQ(log.events.size(), size_t(count));
    EXPECT_EQ(log.finished, std::to_string(count) + " done, 0 failed");
    EXPECT_EQ(dir.entries().size(), size_t(count) + 2);
    EXPECT_EQ(read_file(dir / ("0" + padding + ".mp3")),
              read_file(dir / (std::to_string(count - 1) + padding + ".mp3")));
}

TEST(EncoderBatch, MalformedListsAreRefusedBeforeAnything)
{
    TempDir dir;
    write_wav(dir / "in.wav", WavSpec{ .seconds = 0.3 });
    const std::string out = dir / "out.mp3";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        { { dir / "in.wav", out, dir / "in.wav" }, "ends with an input that has no output" },
        { { dir / "in.wav", "", dir / "in.wav", out }, "path 2 of the list of files is empty" },
        { {}, "the list of files is empty" },
    };
    for (const auto& [items, message] : cases) {
        write_list(dir / "list", items);
        RunResult r = run({ encoder_path(), "--batch", dir / "list" });
        EXPECT_EQ(r.exit_code, 2) << message;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_FALSE(file_exists(out)) << message;
    }
    RunResult r = run({ encoder_path(), "--batch", dir / "no such list" });
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(last_line(r.err).find("cannot open the list of files"), std::string::npos) << r.err;
}

}  // namespace
