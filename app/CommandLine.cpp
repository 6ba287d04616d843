/*
 * Turns the arguments after the program name into an Options value, or into a message about the
 * first bad one. ParseCommandLine makes a single pass, and its helper lambdas share the loop index
 * and the result, so taking an option's value also moves the scan past it. A helper that fails has
 * already set the error, and the caller then returns at once. A rule that involves two options
 * waits until the scan is over, so the order of the options does not matter to it.
 */
#include "app/CommandLine.h"

#include "framework/examples/Examples.h"

#include <charconv>
#include <limits>

namespace Gulmora::App {

namespace {

// Accepts the text only when the number fills it. "12x" stops at the x, so ptr differs from end;
// an empty text or one beyond int32 comes back with an error code. from_chars takes a leading
// minus but no plus sign or leading space.
std::optional<int32_t> ParseInt(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                result.error = std::string("option ") + name + " needs a value";
                return nullptr;
            }
            // Advancing i here keeps the loop from reading the value as an option. The next
            // argument is taken whatever it looks like: "--frames --headless" is refused with
            // "--headless" quoted as the bad number.
            return &args[++i];
        };
        // A whole-number value of at least `minimum`; none, with the error set, when missing or not one.
        auto number = [&](const char* name, int32_t minimum, const char* expected) -> std::optional<int32_t> {
            const std::string* v = value(name);
            if (!v) return std::nullopt;
            const std::optional<int32_t> n = ParseInt(*v);
            if (!n || *n < minimum) {
                result.error = std::string("option ") + name + " needs " + expected + ", got '" + *v + "'";
                return std::nullopt;
            }
            return n;
        };
        // A non-empty text value; none, with the error set, when missing or empty.
        auto text = [&](const char* name, const char* expected) -> std::optional<std::string> {
            const std::string* v = value(name);
            if (!v) return std::nullopt;
            if (v->empty()) {
                result.error = std::string("option ") + name + " needs " + expected;
                return std::nullopt;
            }
            return *v;
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            o.frames = number("--frames", 1, "a positive whole number");
            // The index test must come first, since args[i + 1] is read right after it. A length
            // above 5 asks for a name before the suffix: "a.json" matches, while a bare ".json"
            // falls to the numeric branch and is refused there.
            if (!o.frames) return result;
        } else if (arg == "--level" && i + 1 < args.size() && args[i + 1].size() > 5 &&
                   args[i + 1].compare(args[i + 1].size() - 5, 5, ".json") == 0) {
            o.levelFile = args[++i];
            o.levelGiven = true;
        } else if (arg == "--level") {
            const std::optional<int32_t> level = number("--level", 1, "a stage number from 1 or a layout file (.json)");
            if (!level) return result;
            o.level = *level;
            o.levelGiven = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--seed") {
            // With the lowest int32 as minimum the range test cannot fail, so negative seeds pass
            // and only text that is no int32 is refused.
            o.seed = number("--seed", std::numeric_limits<int32_t>::min(), "a whole number");
            if (!o.seed) return result;
        } else if (arg == "--data-dir") {
            o.dataDir = text("--data-dir", "a folder");
            if (!o.dataDir) return result;
        } else if (arg == "--example") {
            o.example = text("--example", "an example name");
            if (!o.example) return result;
            // Checked while parsing, so an unknown name is answered with the list of examples
            // before anything is opened.
            if (Zandu::Example::FindExample(*o.example) == nullptr) {
                std::string list = Zandu::Example::ExampleListText();
                list.pop_back(); // the message ends without a line break
                result.error = "unknown example '" + *o.example + "'; the examples are:\n" + list;
                return result;
            }
        } else if (arg == "--screenshot") {
            o.screenshot = text("--screenshot", "a file name");
            if (!o.screenshot) return result;
        } else {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
    }
    if (o.headless && o.screenshot) result.error = "--screenshot draws real pixels and cannot run with --headless";
    return result;
}

// The defaults 600 and 5 are written out in this text, so a change to kDefaultHeadlessFrames or
// kDefaultScreenshotFrames must be repeated here. The example list comes from the framework and
// needs no such care.
std::string UsageText() {
    return "Usage: gulmora [options]\n"
           "\n"
           "  --headless        run without a window (fixed 1/60 s frames, no sound device)\n"
           "  --frames N        stop after N frames (headless default: 600; with --autoplay: when the stage ends)\n"
           "  --level N         start with stage N (default: where the save left off); a layout file FILE.json\n"
           "                    (gulmora-tools generate writes one) plays that layout first\n"
           "  --autoplay        the autopilot steers and taps; headless: one stage from home, its result as JSON\n"
           "  --seed N          seed the random generator, so that a headless stage plays the same way each time\n"
           "  --data-dir DIR    keep saves and the device id in DIR instead of $XDG_DATA_HOME/gulmora\n"
           "  --screenshot FILE draw N frames of the stage in play or of home (default 5), write the last one to FILE as\n"
           "                    PNG and exit; with no display it draws offscreen\n"
           "  --example NAME    open one of the framework's examples instead of the game (with --headless: run\n"
           "                    N frames, then print its state as JSON); the examples are:\n" +
           Zandu::Example::ExampleListText(20) +
           "  --help            print this text\n";
}

} // namespace Gulmora::App
