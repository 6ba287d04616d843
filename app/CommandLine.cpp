#include "app/CommandLine.h"

#include <charconv>

namespace Gulmora::App {

namespace {

std::optional<int> ParsePositiveInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value <= 0) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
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
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return result;
            o.frames = ParsePositiveInt(*v);
            if (!o.frames) {
                result.error = "option --frames needs a positive whole number, got '" + *v + "'";
                return result;
            }
        } else if (arg == "--level") {
            const std::string* v = value("--level");
            if (!v) return result;
            const std::optional<int> level = ParsePositiveInt(*v);
            if (!level) {
                result.error = "option --level needs a stage number from 1, got '" + *v + "'";
                return result;
            }
            o.level = *level;
        } else if (arg == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return result;
            o.seed = ParseInt(*v);
            if (!o.seed) {
                result.error = "option --seed needs a whole number, got '" + *v + "'";
                return result;
            }
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return result;
            if (v->empty()) {
                result.error = "option --data-dir needs a folder";
                return result;
            }
            o.dataDir = *v;
        } else if (arg == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return result;
            if (v->empty()) {
                result.error = "option --screenshot needs a file name";
                return result;
            }
            o.screenshot = *v;
        } else {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
    }
    if (o.headless && o.screenshot) result.error = "--screenshot draws real pixels and cannot run with --headless";
    return result;
}

std::string UsageText() {
    return "Usage: gulmora [options]\n"
           "\n"
           "  --headless        run without a window (fixed 1/60 s frames, no sound device)\n"
           "  --frames N        stop after N frames (headless default: 600; with --autoplay: when the stage ends)\n"
           "  --level N         start with stage N (default 1)\n"
           "  --autoplay        the autopilot steers; headless, it plays one stage and prints its result as JSON\n"
           "  --seed N          seed the game's shared random generator with N, so that a run can be repeated\n"
           "  --data-dir DIR    keep saves and the device id in DIR instead of $XDG_DATA_HOME/gulmora\n"
           "  --screenshot FILE draw N frames of the stage in play (default 5), write the last one to FILE as\n"
           "                    PNG and exit; with no display it draws offscreen\n"
           "  --help            print this text\n";
}

} // namespace Gulmora::App
