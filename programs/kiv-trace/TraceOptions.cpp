/*
 * Turns kiv-trace's argument list into TraceOptions. Options come as name and value pairs, each
 * number checked against its range by ParseWhole and stored by Assign. The draws file is read
 * whole and parsed one line at a time. The pixel size becomes twips only at the end. Parsing stops
 * at the first bad item and leaves a one-line message in `error`.
 */
#include "programs/kiv-trace/TraceOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>

#include "programs/kiv-trace/OpenToRead.h"

namespace kiv {
namespace {

// Accepts the text only when from_chars consumes all of it and the value lies in [lowest,
// highest]. So "12x", " 12", "+5", an empty string or a number too big for the type all give
// nothing, and "0" for a width fails the lowest bound of 1.
template <typename Number>
std::optional<Number> ParseWhole(const std::string& text, Number lowest, Number highest) {
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// Writes `target` only on success, so its default survives a failed parse; the result is the
// caller's ok flag.
template <typename Number>
bool Assign(std::optional<Number> parsed, Number& target) {
    if (parsed) target = *parsed;
    return parsed.has_value();
}

// A draw must be a Single in [0, 1): larger ones would scatter more points than the arrays hold.
std::optional<float> ParseDraw(const std::string& text) {
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The negated range test also rejects NaN, which from_chars parses from "nan" and which fails
    // every comparison.
    if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0.0f && value < 1.0f))
        return std::nullopt;
    return value;
}

// Deleter for unique_ptr, so the file is closed on every return of ReadWholeFile.
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reads 4096-byte chunks until fread returns 0, then uses ferror to tell a read error from end of
// file. A failed open and a read error both give nothing.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    const std::unique_ptr<std::FILE, CloseFile> file(OpenToRead(path));
    if (!file) return std::nullopt;
    std::string content;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        content.append(buffer, count);
    if (std::ferror(file.get())) return std::nullopt;
    return content;
}

// Appends draws in file order. At the first bad line it stops, keeping the draws already appended,
// and names the path and the line number, counted from 1.
bool ReadDraws(const std::string& path, std::vector<float>& draws, std::string& error) {
    const std::optional<std::string> content = ReadWholeFile(path);
    if (!content) {
        error = "cannot read draws file " + path;
        return false;
    }
    std::istringstream file(*content);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        // Drops a trailing carriage return so that CRLF files parse. A final newline adds no line,
        // but a blank line inside the file fails ParseDraw.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto draw = ParseDraw(line);
        if (!draw) {
            error = path + ":" + std::to_string(number) + ": not a number in [0, 1): " + line;
            return false;
        }
        draws.push_back(*draw);
    }
    return true;
}

}  // namespace

const char* TraceUsage() {
    return "usage: kiv-trace [--width PX] [--height PX] [--seed N] [--draws FILE] "
           "--quit-at-yield K\n"
           "Runs one saver run headless and prints every operation the program asks of its\n"
           "platform, one per line.\n"
           "  --width PX, --height PX  the screen in pixels (default 1024 x 768)\n"
           "  --seed N                 seeds the random generator (default 1)\n"
           "  --draws FILE             random numbers to take first, one in [0, 1) a line\n"
           "  --quit-at-yield K        a click arrives inside the K-th yield, counted from 1\n"
           "  --help                   prints this text\n"
           "A bad option, an unreadable draws file or a failed write gives one line on\n"
           "standard error and exit status 2.\n";
}

std::optional<TraceOptions> ParseTraceOptions(const std::vector<std::string>& args,
                                              std::string& error) {
    TraceOptions options;
    // Asking for help wins over any other argument, even a bad one.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        options.help = true;
        return options;
    }
    // Defaults hold unless --width or --height comes; a repeated option keeps its last value.
    std::int32_t widthPx = 1024, heightPx = 768;
    std::string drawsPath;
    // Arguments are taken in pairs, so a flag with no value swallows the next one: "--width
    // --height" fails as a malformed value for --width.
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& name = args[i];
        if (i + 1 >= args.size()) {
            error = "option " + name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[i + 1];
        constexpr auto kMaxPixels = 100000;
        bool ok = true;
        if (name == "--width") {
            ok = Assign(ParseWhole<std::int32_t>(value, 1, kMaxPixels), widthPx);
        } else if (name == "--height") {
            ok = Assign(ParseWhole<std::int32_t>(value, 1, kMaxPixels), heightPx);
        } else if (name == "--seed") {
            ok = Assign(ParseWhole<std::uint32_t>(value, 0, UINT32_MAX), options.config.seed);
        } else if (name == "--draws") {
            // An empty value means no file; the file is read only after every option has parsed.
            drawsPath = value;
        } else if (name == "--quit-at-yield") {
            ok = Assign(ParseWhole<std::int64_t>(value, 1, INT64_MAX), options.quitAtYield);
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (!ok) {
            error = "malformed value for " + name + ": " + value;
            return std::nullopt;
        }
    }
    // --quit-at-yield cannot give zero because its lowest is 1, so zero means the option never
    // came.
    if (options.quitAtYield == 0) {
        error = "missing --quit-at-yield K";
        return std::nullopt;
    }
    if (!drawsPath.empty() && !ReadDraws(drawsPath, options.config.draws, error))
        return std::nullopt;
    // Pixel counts become twips by multiplying by kTwipsPerPixel.
    options.config.screenWidthTwips = static_cast<float>(widthPx) * kTwipsPerPixel;
    options.config.screenHeightTwips = static_cast<float>(heightPx) * kTwipsPerPixel;
    return options;
}

}  // namespace kiv
