#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <system_error>

#include "console/fatal_report.h"
#include "game/word_list.h"
#include "support/game_in_terminal.h"
#include "support/game_texts.h"
#include "support/sanitizers.h"
#include "support/virtual_terminal.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;
using testing::utf8;

using testing::menuRow;
using testing::shown::endMenuLine;
using testing::shown::prompt;
using testing::shown::report;
using testing::shown::winMenuLine;
const std::u32string blankRow(80, U' ');

// Every list below is read in far less; this only tells a hang from a slow machine.
constexpr auto hangGuard = 20s;

using testing::underAddressSanitizer;

// The built game started in a folder whose list.qrl the test makes, in a terminal where a shell
// has left its prompt and the command on row 1.
class HostileWordList : public ::testing::Test, protected testing::GameInTerminal {
protected:
    HostileWordList() { screen().feed("$ quirlane\r\n"); }

    // Waits for the game to end by itself, with status 0, and reads what it left on the screen.
    void expectEndsByItself() {
        ASSERT_TRUE(endsWithStatus(0, hangGuard));
        readUntilQuiet();
    }

    // The report stands alone on row 3, below the shell's line and an empty row, as a failure
    // before anything of the game is shown leaves it.
    void expectOnlyTheReport(const std::u32string& report) {
        EXPECT_EQ(screen().rowText(1, 1, 10), U"$ quirlane");
        EXPECT_EQ(screen().rowText(2), blankRow);
        EXPECT_EQ(screen().rowText(3), report + std::u32string(80 - report.size(), U' '));
        for (int row = 4; row <= 25; ++row) {
            EXPECT_EQ(screen().rowText(row), blankRow) << "row " << row;
        }
    }
};

// A list.qrl that is no file.

struct NotAFileCase {
    const char* name;
    // Makes list.qrl at the path, or throws.
    std::function<void(const std::filesystem::path&)> make;
};

void PrintTo(const NotAFileCase& c, std::ostream* out) {
    *out << c.name;
}

class NotAFile : public HostileWordList, public ::testing::WithParamInterface<NotAFileCase> {};

// Reading any of them could go wrong its own way: a FIFO with no writer would keep the game
// waiting for ever, and /dev/zero is an endless line of zero bytes, which would end in a report
// of a line too long instead. A folder has its case beside an installed list, which it must not
// fall back on (installed_game_test.cpp).
TEST_P(NotAFile, IsReportedAsNotReadableAndTheGameEnds) {
    GetParam().make(listPath());
    start();
    expectEndsByItself();
    expectOnlyTheReport(report(75, 14));
}

const NotAFileCase notAFileCases[] = {
    {"FifoWithoutWriter",
     [](const std::filesystem::path& list) {
         if (mkfifo(list.c_str(), 0644) != 0) {
             throw std::system_error(errno, std::generic_category(), "mkfifo");
         }
     }},
    {"SymbolicLinkToDevZero",
     [](const std::filesystem::path& list) { std::filesystem::create_symlink("/dev/zero", list); }},
    // With the numbers of /dev/zero where that is allowed (root, with CAP_MKNOD); elsewhere with
    // 0, 0, which no driver has, the one device node that Linux (5.8 on) lets every user make.
    {"CharacterDeviceNode",
     [](const std::filesystem::path& list) {
         if (mknod(list.c_str(), S_IFCHR | 0644, makedev(1, 5)) != 0 &&
             (errno != EPERM || mknod(list.c_str(), S_IFCHR | 0644, makedev(0, 0)) != 0)) {
             throw std::system_error(errno, std::generic_category(), "mknod");
         }
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, NotAFile, ::testing::ValuesIn(notAFileCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A list.qrl that is a link leading to no file at all: the path is reported as one that does not
// lead to a file, and neither LIST.QRL nor an installed list is tried.
class LinkToNoFile : public HostileWordList, public ::testing::WithParamInterface<NotAFileCase> {};

TEST_P(LinkToNoFile, IsReportedAsAPathNotFoundAndTheGameEnds) {
    GetParam().make(listPath());
    writeList(" header\r\n maison\r\n", "LIST.QRL");
    start();
    expectEndsByItself();
    expectOnlyTheReport(report(76, 14));
}

const NotAFileCase linkToNoFileCases[] = {
    // A folder on the way is a file: ENOTDIR.
    {"ThroughAFile",
     [](const std::filesystem::path& list) {
         std::ofstream(list.parent_path() / "plain") << "plain";
         std::filesystem::create_symlink(list.parent_path() / "plain/x", list);
     }},
    // ELOOP.
    {"ToItself",
     [](const std::filesystem::path& list) {
         std::filesystem::create_symlink(list.filename(), list);
     }},
    // A name longer than a file system allows (255 bytes): ENAMETOOLONG.
    {"ToANameTooLong",
     [](const std::filesystem::path& list) {
         std::filesystem::create_symlink(std::string(300, 'a'), list);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, LinkToNoFile, ::testing::ValuesIn(linkToNoFileCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Lists too large to read.

// 200 MB of zero bytes with no line end, as a file whose lines end in LF alone would be but
// larger. The line is given up once it passes 32750 bytes: the rest of the file is never read.
TEST_F(HostileWordList, AnEndlessFirstLineIsReportedWithoutReadingTheFile) {
    constexpr off_t fileSize = off_t{200} << 20;
    const int file = ::open(listPath().c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(file, 0) << std::strerror(errno);
    // Sparse: the file costs the disk nothing, and reads as zero bytes, ordinary characters.
    ASSERT_EQ(ftruncate(file, fileSize), 0) << std::strerror(errno);
    ::close(file);

    start();
    expectEndsByItself();
    expectOnlyTheReport(report(15, 23));

    // The figure counts the test program's own pages too, which the game had as a forked copy
    // until it started, so it is an upper bound of the game's. The game's peak is some 3 MB, or
    // 15 MB with AddressSanitizer's runtime; a game that took in the file, or a fifth of it,
    // would pass either bound.
    const std::optional<long> peak = process().peakResidentKilobytes();
    ASSERT_TRUE(peak.has_value());
    const long boundKilobytes = underAddressSanitizer ? 40 << 10 : 16 << 10;
    RecordProperty("peakKilobytes", std::to_string(*peak));
    EXPECT_LT(*peak, boundKilobytes);
}

// The word table has 1001 slots. Storing line 1002 fails, and that failure comes after the first
// line was read, so the error trap starts the game at once with the words read up to there; the
// rest of the file is never read. Lines 2 to 1001 all hold the word, and every line after them
// another one, which no draw can take unless more than 1001 lines were kept.
TEST_F(HostileWordList, AMillionLinesStopAfterLine1001AndTheGameStartsAtOnce) {
    std::string list = "xheader\r\n";
    list.reserve(9'000'000);
    for (int line = 2; line <= 1'000'000; ++line) {
        list += line <= game::WordList::slotCount ? "xmaison\r\n" : "xautres\r\n";
    }
    writeList(list);
    start();

    ASSERT_TRUE(waitForText(2, 1, prompt, hangGuard)) << "the game never showed its prompt";
    // A new game on a cleared screen; nothing tells the player of the failure.
    EXPECT_EQ(screen().rowText(1),
              std::u32string(14, U' ') + testing::shown::title + std::u32string(40, U' '));
    for (int row = 3; row <= 25; ++row) {
        EXPECT_EQ(screen().rowText(row), blankRow) << "row " << row;
    }
    type("autres\r");
    EXPECT_TRUE(waitForText(3, 3, U"autres     0 ", hangGuard));
    type("maison\r");
    EXPECT_TRUE(waitForText(menuRow, 1, winMenuLine, hangGuard));
    EXPECT_EQ(screen().rowText(4, 3, 15), U"maison     6 ");
    type("q");
    expectEndsByItself();
}

// Noise.

struct NoiseCase {
    const char* name;
    std::uint32_t seed;
    std::size_t size;
    // A CR LF goes in after a byte once in this many bytes on average; 0 for none but chance's.
    std::uint32_t lineEndEvery;
    // Without Ctrl-Z (26), which ends the data, the reader goes through the whole file.
    bool withoutCtrlZ;
    // Without CR (13) the first line is as long as the file.
    bool withoutCarriageReturns;
};

void PrintTo(const NoiseCase& c, std::ostream* out) {
    *out << c.name;
}

// The same bytes on every run and with every standard library: mt19937 is fully specified.
std::string noise(const NoiseCase& c) {
    std::mt19937 random(c.seed);
    std::string bytes;
    bytes.reserve(c.size);
    while (bytes.size() < c.size) {
        const auto byte = static_cast<char>(random() & 0xFF);
        if ((c.withoutCtrlZ && byte == 26) || (c.withoutCarriageReturns && byte == 13)) {
            continue;
        }
        bytes += byte;
        if (c.lineEndEvery != 0 && random() % c.lineEndEvery == 0) {
            bytes += "\r\n";
        }
    }
    bytes.resize(c.size);
    return bytes;
}

class Noise : public HostileWordList, public ::testing::WithParamInterface<NoiseCase> {};

// Whatever the bytes, the game either starts a game, which then stops and quits as any other,
// or writes a report and ends; it never dies of them.
TEST_P(Noise, EitherStartsAGameOrReportsNeverCrashes) {
    writeList(noise(GetParam()));
    start();

    std::string output;
    std::optional<int> status;
    const auto deadline = std::chrono::steady_clock::now() + hangGuard;
    const auto readMore = [&](std::chrono::milliseconds quiet) { output += readUntilQuiet(quiet); };
    while (!status && screen().rowText(2, 1, 61) != prompt) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "neither a game nor a report";
        readMore(20ms);
        status = waitForExit(0ms);
    }

    const bool gameStarted = !status;
    if (gameStarted) {
        type("stop\r");
        EXPECT_TRUE(waitForText(menuRow, 1, endMenuLine, hangGuard));
        type("q");
        status = waitForExit(hangGuard);
        ASSERT_TRUE(status.has_value()) << "the game did not quit";
    }
    // A sanitizer writes its findings on standard error, which is the terminal.
    readMore(100ms);
    EXPECT_TRUE(WIFEXITED(*status)) << "wait status " << *status << "\n" << output;
    EXPECT_EQ(WEXITSTATUS(*status), 0) << output;
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
    EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
    if (gameStarted) {
        RecordProperty("outcome", "a game");
        return;
    }

    // The report's row depends on whether a game was started before the failure.
    const auto literally = [](std::string_view text) {
        return std::regex_replace(std::string(text), std::regex(R"([.^$|()\[\]{}*+?\\])"),
                                  R"(\$&)");
    };
    const std::regex anyReport(literally(console::reportStart) + "[0-9]+(" +
                               literally(console::reportStepStart) + "[0-9]+)? *");
    int reportRow = 0;
    for (int row = 1; row <= 25 && reportRow == 0; ++row) {
        if (std::regex_match(utf8(screen().rowText(row)), anyReport)) {
            reportRow = row;
        }
    }
    ASSERT_NE(reportRow, 0) << "the game ended without a report";
    const std::string shown = utf8(screen().rowText(reportRow));
    RecordProperty("outcome", shown.substr(0, shown.find_last_not_of(' ') + 1));
}

const NoiseCase noiseCases[] = {
    {"AFewBytes", 1, 5, 0, false, false},
    {"OneReadBlock", 2, 128, 0, false, false},
    {"AKilobyte", 3, 1000, 0, false, false},
    {"ShortLines", 4, 4096, 8, false, false},
    {"ShortLinesWithoutCtrlZ", 5, 100'000, 10, true, false},
    {"LongLinesWithoutCtrlZ", 6, 300'000, 2000, true, false},
    {"LinesAroundTheLongestText", 10, 400'000, 30'000, true, false},
    {"AMegabyte", 7, 1 << 20, 0, false, false},
    {"AMegabyteWithoutCtrlZ", 8, 1 << 20, 0, true, false},
    {"AMegabyteInOneLine", 9, 1 << 20, 0, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, Noise, ::testing::ValuesIn(noiseCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace quirlane
