#include "tests/support/TempPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Gulmora::App {
namespace {

/// A folder of stand-ins for the package tools, put first on PATH: dpkg-query answers every package as
/// installed for each architecture in `architectures` (one status line each, as it does for a multi-arch
/// package), and apt-get and sudo only leave a mark that they ran.
struct FakePackageTools {
    std::filesystem::path folder = ::Gulmora::Test::UniqueTempPath("fake-dpkg");
    std::filesystem::path mark = folder / "apt-get-ran";

    explicit FakePackageTools(const std::string& architectures) {
        std::filesystem::create_directories(folder);
        Write("dpkg", "#!/bin/sh\n[ \"$1\" = --print-architecture ] && echo amd64\n");
        // Prints the -f format once per architecture, with its two fields filled in.
        Write("dpkg-query", "#!/bin/bash\nformat=''\nfor a in \"$@\"; do [[ $a == -f=* ]] && format=${a#-f=}; done\n"
                            "for arch in " + architectures + "; do\n"
                            "  line=${format//'${Status}'/install ok installed}\n"
                            "  printf \"${line//'${Architecture}'/$arch}\"\n"
                            "done\n");
        Write("apt-get", "#!/bin/sh\ntouch '" + mark.string() + "'\n");
        Write("sudo", "#!/bin/sh\n\"$@\"\n");
    }
    ~FakePackageTools() { std::filesystem::remove_all(folder); }

    /// Runs scripts/setup with the stand-ins; its exit status.
    int RunSetup() const {
        const std::string command = "PATH='" + folder.string() + "':\"$PATH\" bash " GULMORA_TEST_SOURCE_DIR
                                    "/scripts/setup >/dev/null 2>&1";
        return std::system(command.c_str());
    }

private:
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name) << text;
        std::filesystem::permissions(folder / name, std::filesystem::perms::owner_all);
    }
};

// Everything installed, with armhf added beside this machine's architecture: nothing to install, no apt-get.
TEST(SetupScriptTest, PackagesInstalledForThisMachineNeedNoInstall) {
    for (const char* architectures : {"amd64", "amd64 armhf", "armhf amd64", "all"}) {
        const FakePackageTools tools(architectures);
        EXPECT_EQ(tools.RunSetup(), 0) << architectures;
        EXPECT_FALSE(std::filesystem::exists(tools.mark)) << architectures;
    }
}

TEST(SetupScriptTest, APackageInstalledForAnotherArchitectureOnlyIsInstalled) {
    const FakePackageTools tools("armhf");
    EXPECT_EQ(tools.RunSetup(), 0);
    EXPECT_TRUE(std::filesystem::exists(tools.mark));
}

} // namespace
} // namespace Gulmora::App
