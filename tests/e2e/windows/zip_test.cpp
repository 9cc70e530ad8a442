#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>

#include "e2e/windows/windows_game.h"
#include "support/file_bytes.h"
#include "support/game_texts.h"
#include "support/pipe_bytes.h"
#include "support/shell_command.h"
#include "support/temporary_directory.h"
#include "version.h"

namespace quirlane {
namespace {

namespace fs = std::filesystem;

// The zip a Windows player downloads, unpacked as they unpack it, and its game played from there
// under wine.
class WindowsZip : public ::testing::Test, protected testing::WindowsGameInTerminal {
protected:
    void SetUp() override {
        const testing::CommandResult unpacked = testing::runCommand(
            "cd " + testing::quoted(unpackedIn_.path()) + " && " + testing::quoted(QUIRLANE_CMAKE) +
            " -E tar xf " + testing::quoted(testing::windowsZip));
        ASSERT_EQ(unpacked.status, 0) << unpacked.output;
    }

    fs::path unpacked() const {
        return unpackedIn_.path() / ("quirlane-" + std::string(version) + "-windows-x86_64");
    }

private:
    testing::TemporaryDirectory unpackedIn_;
};

TEST_F(WindowsZip, HoldsTheGameItsListTheGuidesAndTheLicenceInOneFolder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(unpacked().parent_path())) {
        names.insert(fs::relative(entry.path(), unpacked().parent_path()).generic_string());
    }
    const std::string top = unpacked().filename().string();
    EXPECT_EQ(names,
              (std::set<std::string>{top, top + "/quirlane.exe", top + "/list.qrl",
                                     top + "/README.md", top + "/LISEZMOI.md", top + "/LICENSE"}));
    for (const char* name : {"list.qrl", "README.md", "LISEZMOI.md", "LICENSE"}) {
        const fs::path source =
            fs::path(QUIRLANE_SOURCE_DIR) /
            (name == std::string("list.qrl") ? fs::path("data") / name : fs::path(name));
        EXPECT_EQ(testing::fileBytes(unpacked() / name), testing::fileBytes(source)) << name;
    }
}

// Started from a folder with no list of its own, as from a console opened anywhere, the game
// plays the list beside it.
TEST_F(WindowsZip, PlaysTheListBesideItFromAFolderWithNone) {
    startUnderWine({}, unpacked() / "quirlane.exe");
    ASSERT_TRUE(waitForText(2, 1, testing::shown::prompt));
    type("stop\r");
    ASSERT_TRUE(waitForText(testing::menuRow, 1, testing::shown::endMenuLine));
    type("Q");
    EXPECT_TRUE(endsWithStatus(0));
}

// The help tells where that list is, beside quirlane.exe wherever the zip was unpacked, and
// sends the player to the guides beside it, Windows having no man pages.
TEST_F(WindowsZip, HelpNamesTheListBesideTheGame) {
    std::array<int, 2> output{};
    ASSERT_EQ(pipe2(output.data(), O_CLOEXEC), 0);
    testing::StartOptions options;
    options.arguments = {"--help"};
    options.outputFd = output[1];
    startUnderWine(options, unpacked() / "quirlane.exe");
    close(output[1]);
    EXPECT_TRUE(endsWithStatus(0));
    const std::string help = testing::readAll(output[0]);
    close(output[0]);
    EXPECT_NE(help.find(unpacked().filename().string() + "\\list.qrl, the list installed with the "
                                                         "game\r\n"),
              std::string::npos)
        << help;
    EXPECT_TRUE(
        help.ends_with("\r\nREADME.md and LISEZMOI.md, beside the game, tell the whole game.\r\n"))
        << help;
}

}  // namespace
}  // namespace quirlane
