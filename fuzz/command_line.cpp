// Command lines: quoting and splitting by the rules the codec programs are
// started with. The input, cut at every zero byte, is a list of arguments.
// Properties:
// - quoting each argument and splitting the joined line gives the arguments
//   back, whatever bytes they hold;
// - the decoder's and encoder's lines, built from UTF-8 paths, split into
//   the program, its options and exactly those paths;
// - splitting the input as a line never crashes, and the arguments it gives
//   survive another round of quoting and splitting.
#include "codecs/CommandLines.h"
#include "fuzz/fuzz_check.h"
#include "platform/Platform.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string joined_quoted(const std::vector<std::string> &arguments)
{
    std::string line;
    for (const std::string &argument : arguments) {
        if (!line.empty())
            line += ' ';
        line += platform::QuoteArgument(argument);
    }
    return line;
}

std::vector<std::string> cut_at_zeros(const std::string &bytes)
{
    std::vector<std::string> parts(1);
    for (const char c : bytes) {
        if (c == '\0')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool is_utf8(const std::string &text)
{
    return QString::fromStdString(text).toStdString() == text;
}

void check_program_lines(const std::vector<std::string> &paths)
{
    if (paths.size() < 3 || !is_utf8(paths[0]) || !is_utf8(paths[1]) || !is_utf8(paths[2]))
        return;
    const QString dir = QString::fromStdString(paths[0]);
    const QString first = QString::fromStdString(paths[1]);
    const QString second = QString::fromStdString(paths[2]);
    const std::vector<std::string> decoder = { paths[0] + DecoderProgramName, "-o", paths[1], paths[2] };
    FUZZ_CHECK(platform::SplitCommandLine(DecoderCommandLine(dir, first, second).toStdString()) == decoder,
               "the decoder's line does not split into its items");
    const std::vector<std::string> encoder = { paths[0] + EncoderProgramName, "-i", paths[1], "-y", paths[2] };
    FUZZ_CHECK(platform::SplitCommandLine(EncoderCommandLine(dir, first, second).toStdString()) == encoder,
               "the encoder's line does not split into its items");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);

    const std::vector<std::string> arguments = cut_at_zeros(input);
    FUZZ_CHECK(platform::SplitCommandLine(joined_quoted(arguments)) == arguments,
               "quoted arguments do not split back into themselves");
    check_program_lines(arguments);

    const std::vector<std::string> split = platform::SplitCommandLine(input);
    FUZZ_CHECK(platform::SplitCommandLine(joined_quoted(split)) == split,
               "split arguments do not survive quoting and splitting");
    return 0;
}
