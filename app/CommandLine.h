#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Gulmora::App {

/// What the command line of `gulmora` asks for.
struct Options {
    bool headless = false;            ///< run without a window: fixed 1/60 s frames, null renderer, dummy audio
    std::optional<int> frames;        ///< stop after this many frames (headless default: 600)
    std::optional<std::string> dataDir;  ///< folder of the saves and the device id, instead of the XDG data folder
    std::optional<std::string> screenshot;  ///< write the last frame drawn to this PNG file and exit
    bool help = false;                ///< print the options and exit
    int level = 1;                    ///< the stage played first (1-based), when `levelGiven`
    bool levelGiven = false;          ///< --level was given; otherwise the save says which stage comes first
    std::optional<std::string> levelFile; ///< --level named a layout file (.json): the first stage plays it
    bool autoplay = false;            ///< the autopilot steers; headless it plays one stage and prints its result
    std::optional<int32_t> seed;      ///< seed of the shared random generator; none: a seed from the system
    std::optional<std::string> example;  ///< the framework example opened instead of the game
};

/// The outcome of reading the command line: options, or a message for a bad one.
struct ParseResult {
    Options options;     ///< the options read (valid when `error` is empty)
    std::string error;   ///< what was wrong with the command line; empty when it was fine
};

/// Reads the arguments after the program name.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

/// The text `--help` prints.
std::string UsageText();

/// Frames a headless run takes when no --frames is given.
constexpr int kDefaultHeadlessFrames = 600;
/// Frames drawn before a screenshot when no --frames is given.
constexpr int kDefaultScreenshotFrames = 5;

} // namespace Gulmora::App
