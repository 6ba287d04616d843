/*
 * Parses the command line, then either prints usage or hands the options to one of two runners,
 * whose result becomes the exit status.
 */
#include "app/CommandLine.h"
#include "app/ExampleRun.h"
#include "app/Game.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Skips the program name: argc 3 gives two arguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    const Gulmora::App::ParseResult parsed = Gulmora::App::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "gulmora: %s\n\n%s", parsed.error.c_str(), Gulmora::App::UsageText().c_str());
        return 2;
    }
    // Tested after the error, so a bad command line exits 2 even when help was requested.
    if (parsed.options.help) {
        std::fputs(Gulmora::App::UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.example) return Gulmora::App::RunExample(parsed.options);
    return Gulmora::App::RunGame(parsed.options);
}
