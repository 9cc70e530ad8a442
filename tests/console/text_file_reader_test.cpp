/*
 * Exercises the text-file reader from opening a name to the end of the file, checking both the
 * lines returned and the number and step of each error raised. Most tests write real files into a
 * fresh current directory and read them back, so name lookup goes through the system's own rules.
 * Two parameterised suites cover how bytes are cut into lines and when the installed copy is read
 * instead of the current one. The last tests use an in-memory file system, because read failures
 * at a chosen offset and foreign exceptions are hard to get from a real one.
 */
#include "console/text_file_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "support/memory_file_system.h"
#include "support/raised_error.h"
#include "support/system_file_system.h"
#include "support/temporary_directory.h"
#include "support/working_directory.h"

namespace quirlane::console {
namespace {

using testing::raisedBy;
using testing::RaisedError;

// The home's real file system in a fresh folder that is the current directory. The kinds of file
// only POSIX has are read in text_file_reader_posix_test.cpp.
class TextFileReading : public ::testing::Test {
protected:
    // The order of these members matters: the folder must exist before it becomes the current
    // directory, and the file system before the reader built on it. Destruction runs in reverse,
    // so the reader goes first and the folder last.
    testing::TemporaryDirectory folder;
    testing::WorkingDirectory inFolder{folder.path()};
    testing::SystemFileSystem fileSystem;
    TextFileReader reader{fileSystem};
};

struct ReadingCase {
    const char* name;
    std::string contents;
    std::vector<std::string> lines;  // what the reading returns, line after line
};

// googletest picks this up by its name and prints the case's label in messages, in place of the
// raw contents, which may hold control bytes or thousands of characters.
void PrintTo(const ReadingCase& c, std::ostream* out) {
    *out << c.name;
}

class LineRules : public TextFileReading, public ::testing::WithParamInterface<ReadingCase> {};

// Reads line after line until the end test says there is nothing left, then checks that the end
// holds: every further read raises 62 and the end test stays true.
TEST_P(LineRules, ReadsTheLinesThenStaysAtTheEnd) {
    folder.writeFile("list.qrl", GetParam().contents);
    reader.openForInput("list.qrl", 1);
    std::vector<std::string> lines;
    // The size test bounds the loop: a reader that never reports the end stops after one line more
    // than expected, and the comparison below then fails instead of the test hanging.
    while (!reader.atEndOfFile(1) && lines.size() <= GetParam().lines.size()) {
        lines.push_back(reader.readLine(1));
    }
    EXPECT_EQ(lines, GetParam().lines);
    // The second round shows that neither the raised error nor the end test itself moved the
    // reader off the end.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(raisedBy([&] { reader.readLine(1); }),
                  (RaisedError{ErrorNumber::nothingLeftToRead, ErrorPosition::readLineEnd}));
        EXPECT_TRUE(reader.atEndOfFile(1));
    }
}

// Builds text that may hold zero bytes; a string made from a plain literal would stop at the first
// zero.
std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) {
        text.push_back(static_cast<char>(value));
    }
    return text;
}

std::string allHighBytes() {
    std::string text;
    // The counter is an int because a char could not hold 256, the value that ends the loop.
    for (int value = 128; value <= 255; ++value) {
        text.push_back(static_cast<char>(value));
    }
    return text;
}

// CR ends a line and takes one LF after it along; an LF elsewhere is an ordinary byte, so "\n\rX"
// gives "\n" and "X". Ctrl-Z (0x1a) ends the file wherever it stands. With 127 letters the CR is
// byte 128, the last of its block, so its LF has to be looked for in the next one. The literals
// are split after \x1a because the escape would otherwise swallow the hex digits that follow, such
// as "def".
const ReadingCase readingCases[] = {
    {"CrLf", "abc\r\ndef\r\n", {"abc", "def"}},
    {"CrAlone", "abc\rdef", {"abc", "def"}},
    {"LfAloneIsAByteOfTheLine", "abc\ndef\n", {"abc\ndef\n"}},
    {"LfCrThenALetter", "\n\rX", {"\n", "X"}},
    {"CrEndsTheBlockAndItsLfStartsTheNext",
     std::string(127, 'a') + "\r\nb",
     {std::string(127, 'a'), "b"}},
    {"CrAsTheLastByteOfTheFile", std::string(127, 'a') + "\r", {std::string(127, 'a')}},
    {"LineOf300Bytes", std::string(300, 'x') + "\r\n", {std::string(300, 'x')}},
    {"LongestLine", std::string(32750, 'y'), {std::string(32750, 'y')}},
    {"EmptyFile", "", {}},
    {"ThreeBytes", "abc", {"abc"}},
    {"ThreeBytesCrLf", "abc\r\n", {"abc"}},
    {"ThreeBytesCrLfCtrlZ", "abc\r\n\x1a", {"abc"}},
    {"CtrlZBetweenTwoParts",
     "abc\x1a"
     "def\r\n",
     {"abc"}},
    {"CtrlZFirst",
     "\x1a"
     "abc",
     {}},
    {"TwoCrLfPairs", "\r\n\r\n", {"", ""}},
    {"ZeroTabAndHighBytesKept",
     bytes({0, 9, 'a', 0}) + allHighBytes() + "\r\n",
     {bytes({0, 9, 'a', 0}) + allHighBytes()}},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LineRules, ::testing::ValuesIn(readingCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TextFileReading, EmptyFileIsAtItsEndBeforeAnyRead) {
    folder.writeFile("list.qrl", "");
    reader.openForInput("list.qrl", 1);
    EXPECT_TRUE(reader.atEndOfFile(1));
}

TEST_F(TextFileReading, LineOneByteTooLongRaises15) {
    // 32750 bytes is the longest line accepted, as the "LongestLine" case above shows, so 32751 is
    // the smallest failure.
    folder.writeFile("list.qrl", std::string(32751, 'z') + "\r\n");
    reader.openForInput("list.qrl", 1);
    EXPECT_EQ(raisedBy([&] { reader.readLine(1); }),
              (RaisedError{ErrorNumber::textTooLong, ErrorPosition::readLineLength}));
}

TEST_F(TextFileReading, TooLongLineStopsTheReadingWhereTheLimitWasPassed) {
    // The line is gathered in pieces of 256 bytes: the piece that passes 32750 ends at byte 32768,
    // and what follows it is still to be read.
    folder.writeFile("list.qrl", std::string(40000, 'z') + "\r\nnext\r\n");
    reader.openForInput("list.qrl", 1);
    EXPECT_EQ(raisedBy([&] { reader.readLine(1); }).number, ErrorNumber::textTooLong);
    // 127 pieces make 32512 bytes, still within the limit, and the 128th brings the total to
    // 32768. The next read therefore returns the remaining 7232 bytes as a line of their own, and
    // the line after that is unaffected.
    EXPECT_EQ(reader.readLine(1), std::string(40000 - 32768, 'z'));
    EXPECT_EQ(reader.readLine(1), "next");
}

// The name asked for is in small letters and the file's is in capitals. The leading blank must
// survive, since the reader does not trim lines.
TEST_F(TextFileReading, NameInCapitalsIsFoundByItsLowerCaseSpelling) {
    folder.writeFile("LIST.QRL", " maison\r\n");
    reader.openForInput("list.qrl", 1);
    EXPECT_EQ(reader.readLine(1), " maison");
}

TEST_F(TextFileReading, OpenFailuresRaiseTheirNumbers) {
    folder.writeFile("plain", "x");
    std::filesystem::create_directory(folder.path() / "folder");
    struct OpenCase {
        const char* name;
        RaisedError raised;
    };
    // "plain" is a file, so using it as a folder gives pathNotFound rather than fileNotFound. An
    // empty name and names with wildcards fail at the separate openFileName step, even where the
    // system would allow such characters in a name.
    const OpenCase cases[] = {
        {"missing.qrl", {ErrorNumber::fileNotFound, ErrorPosition::openFile}},
        {"folder", {ErrorNumber::accessDenied, ErrorPosition::openFile}},
        {"plain/list.qrl", {ErrorNumber::pathNotFound, ErrorPosition::openFile}},
        {"", {ErrorNumber::badFileName, ErrorPosition::openFileName}},
        {"*.qrl", {ErrorNumber::badFileName, ErrorPosition::openFileName}},
        {"list.qr?", {ErrorNumber::badFileName, ErrorPosition::openFileName}},
    };
    for (const OpenCase& c : cases) {
        EXPECT_EQ(raisedBy([&] { reader.openForInput(c.name, 1); }), c.raised) << c.name;
    }
}

// What stands in a folder under a name.
enum class Entry { file, emptyFile, folder };
// What stands where the installed data should be.
enum class DataFolder { folder, missing, file };

struct InstalledCopyCase {
    const char* name;
    std::vector<std::pair<std::string, Entry>> current;    // in the current directory
    std::vector<std::pair<std::string, Entry>> installed;  // among the installed data
    DataFolder dataFolder;
    // A string and an error are different alternatives, so a case that expects a line cannot pass
    // on an error, nor the other way round.
    std::variant<std::string, RaisedError> outcome;  // the first line read, or what was raised
};

void PrintTo(const InstalledCopyCase& c, std::ostream* out) {
    *out << c.name;
}

class InstalledCopy : public TextFileReading,
                      public ::testing::WithParamInterface<InstalledCopyCase> {
protected:
    testing::TemporaryDirectory installation;
    // Only a path at first: the test body decides whether a folder, a file or nothing is created
    // there. It is initialised from the member above, so the two must keep their order.
    const std::filesystem::path installedData = installation.path() / "data";
};

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps CR LF as written on systems that translate line ends. The temporary stream
    // closes at the end of the statement, so the bytes are in the file before a reader opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The contents count only for Entry::file; the other two kinds ignore them.
void make(const std::filesystem::path& folder, const std::pair<std::string, Entry>& entry,
          const std::string& contents) {
    const auto path = folder / entry.first;
    switch (entry.second) {
        case Entry::file:
            writeBytes(path, contents);
            break;
        case Entry::emptyFile:
            writeBytes(path, "");
            break;
        case Entry::folder:
            std::filesystem::create_directory(path);
            break;
    }
}

// A list in the current directory, under either spelling, is the one read, whatever state it is
// in; only a name that finds no file there sends the reader to the installed copy.
TEST_P(InstalledCopy, IsOpenedOnlyWhenTheCurrentDirectoryHasNoFileOfThatName) {
    // DataFolder::missing creates nothing. A case that lists installed entries needs
    // DataFolder::folder, since the entries are made inside it.
    if (GetParam().dataFolder == DataFolder::folder) {
        std::filesystem::create_directory(installedData);
    } else if (GetParam().dataFolder == DataFolder::file) {
        writeBytes(installedData, "a file\r\n");
    }
    for (const auto& entry : GetParam().current) {
        // Each file's text names its place and its spelling, so the first line read tells which
        // file was opened, for example "current LIST.QRL".
        make(folder.path(), entry, "current " + entry.first + "\r\n");
    }
    for (const auto& entry : GetParam().installed) {
        make(installedData, entry, "installed " + entry.first + "\r\n");
    }
    testing::SystemFileSystem installed(installedData.string());
    TextFileReader withInstalledCopy(fileSystem, &installed);

    std::variant<std::string, RaisedError> outcome;
    // Opening and reading share one try block because an empty file opens without error and raises
    // only when read. That error 62 is the proof that the empty current file was chosen over the
    // installed one.
    try {
        withInstalledCopy.openForInput("list.qrl", 1);
        outcome = withInstalledCopy.readLine(1);
    } catch (const ProgramError& error) {
        outcome = RaisedError{error.number(), error.position()};
    }
    EXPECT_EQ(outcome, GetParam().outcome);
}

// When neither place has the list, the error carries the step of the ordinary open, not
// openInstalledFile. It is defined ahead of the table below, which copies it during start-up in
// the order of definition.
const RaisedError notFound{ErrorNumber::fileNotFound, ErrorPosition::openFile};

const InstalledCopyCase installedCopyCases[] = {
    {"CurrentListFirst",
     {{"list.qrl", Entry::file}},
     {{"list.qrl", Entry::file}},
     DataFolder::folder,
     "current list.qrl"},
    {"CurrentListInCapitalsBeforeTheInstalledOne",
     {{"LIST.QRL", Entry::file}},
     {{"list.qrl", Entry::file}},
     DataFolder::folder,
     "current LIST.QRL"},
    {"InstalledListWhenNeitherSpellingIsHere",
     {},
     {{"list.qrl", Entry::file}},
     DataFolder::folder,
     "installed list.qrl"},
    {"FolderHereIsReported",
     {{"list.qrl", Entry::folder}},
     {{"list.qrl", Entry::file}},
     DataFolder::folder,
     RaisedError{ErrorNumber::accessDenied, ErrorPosition::openFile}},
    {"FolderInCapitalsHereIsReported",
     {{"LIST.QRL", Entry::folder}},
     {{"list.qrl", Entry::file}},
     DataFolder::folder,
     RaisedError{ErrorNumber::accessDenied, ErrorPosition::openFile}},
    {"EmptyFileHereIsReadNotTheInstalledOne",
     {{"list.qrl", Entry::emptyFile}},
     {{"list.qrl", Entry::file}},
     DataFolder::folder,
     RaisedError{ErrorNumber::nothingLeftToRead, ErrorPosition::readLineEnd}},
    {"NoInstalledList", {}, {}, DataFolder::folder, notFound},
    {"NoInstalledFolder", {}, {}, DataFolder::missing, notFound},
    {"InstalledFolderIsAFile", {}, {}, DataFolder::file, notFound},
    {"InstalledListIsAFolder",
     {},
     {{"list.qrl", Entry::folder}},
     DataFolder::folder,
     RaisedError{ErrorNumber::accessDenied, ErrorPosition::openInstalledFile}},
};

INSTANTIATE_TEST_SUITE_P(Cases, InstalledCopy, ::testing::ValuesIn(installedCopyCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(TextFileReading, OnlyTheFirst255CharactersOfTheNameAreUsed) {
    const std::string name(255, 'n');
    folder.writeFile(name, "kept\r\n");
    // The name passed has 262 characters, while the file's has only the first 255 of them.
    reader.openForInput(name + "ignored", 1);
    EXPECT_EQ(reader.readLine(1), "kept");
}

TEST_F(TextFileReading, FailedOpenLeavesTheFileNumberFree) {
    EXPECT_EQ(raisedBy([&] { reader.openForInput("list.qrl", 1); }).number,
              ErrorNumber::fileNotFound);
    folder.writeFile("list.qrl", "abc");
    // The same number is used again: had the failed open kept it, this would raise
    // fileAlreadyOpen.
    reader.openForInput("list.qrl", 1);
    EXPECT_EQ(reader.readLine(1), "abc");
}

TEST_F(TextFileReading, FileNumbersMustBeFreeToOpenAndOpenToRead) {
    folder.writeFile("list.qrl", "abc");
    reader.openForInput("list.qrl", 1);
    // Each operation reports a bad file number at a step of its own, so the position tells which
    // call was refused.
    EXPECT_EQ(raisedBy([&] { reader.openForInput("list.qrl", 1); }),
              (RaisedError{ErrorNumber::fileAlreadyOpen, ErrorPosition::openFileNumber}));
    EXPECT_EQ(raisedBy([&] { reader.readLine(2); }),
              (RaisedError{ErrorNumber::fileNotOpen, ErrorPosition::readLineFileNumber}));
    EXPECT_EQ(raisedBy([&] { reader.atEndOfFile(2); }),
              (RaisedError{ErrorNumber::fileNotOpen, ErrorPosition::endOfFileFileNumber}));
    reader.closeAll();
    EXPECT_EQ(raisedBy([&] { reader.readLine(1); }).number, ErrorNumber::fileNotOpen);
}

// The reader holds the one file the game reads: a second, under any other number, finds no room
// while the first is open, and leaves the first as it was.
TEST_F(TextFileReading, OneFileIsOpenAtATime) {
    folder.writeFile("list.qrl", "abc\r\ndef\r\n");
    folder.writeFile("other.qrl", "xyz\r\n");
    reader.openForInput("list.qrl", 1);
    EXPECT_EQ(reader.readLine(1), "abc");
    // The step is the same as for a number already in use, but the error differs: number 2 is
    // free, and it is the room that is lacking.
    EXPECT_EQ(raisedBy([&] { reader.openForInput("other.qrl", 2); }),
              (RaisedError{ErrorNumber::tooManyFiles, ErrorPosition::openFileNumber}));
    // Getting "def" shows that the refused open neither closed the first file nor moved its
    // reading position.
    EXPECT_EQ(reader.readLine(1), "def");
    reader.closeAll();
    reader.openForInput("other.qrl", 2);
    EXPECT_EQ(reader.readLine(2), "xyz");
    EXPECT_EQ(raisedBy([&] { reader.readLine(1); }).number, ErrorNumber::fileNotOpen);
}

TEST(TextFileReadFailures, RaiseTheMediumsNumberAtTheStepThatRead) {
    struct FailureCase {
        const char* name;
        std::string contents;
        std::uint64_t failFrom;
        bool testEndFirst;
        RaisedError raised;
    };
    // Reads fail from failFrom on. With "abc" and 3, the line's bytes arrive and the read after
    // them fails; with 127 letters and a CR, the first 128 bytes are good and the look for the LF
    // fails. In both cases the error is raised instead of the line gathered so far being returned.
    // The end test reads a block itself, so it can fail too, at its own step.
    const FailureCase cases[] = {
        {"FirstBlock",
         "abc\r\n",
         0,
         false,
         {ErrorNumber::mediumError, ErrorPosition::readLineBlock}},
        {"BlockAfterTheLinesStart",
         "abc",
         3,
         false,
         {ErrorNumber::mediumError, ErrorPosition::readLineBlock}},
        {"LineFeedLookAheadAfterTheBlocksLastCr",
         std::string(127, 'a') + "\r\n",
         128,
         false,
         {ErrorNumber::mediumError, ErrorPosition::readLineBlock}},
        {"EndTest", "abc", 0, true, {ErrorNumber::mediumError, ErrorPosition::endOfFileBlock}},
    };
    for (const FailureCase& c : cases) {
        testing::MemoryFileSystem fileSystem("list.qrl", c.contents);
        fileSystem.failFrom = c.failFrom;
        TextFileReader reader(fileSystem);
        // The open stands outside raisedBy because it must succeed even when failFrom is 0; the
        // failure belongs to the first read.
        reader.openForInput("list.qrl", 1);
        EXPECT_EQ(raisedBy([&] {
                      if (c.testEndFirst) {
                          reader.atEndOfFile(1);
                      } else {
                          reader.readLine(1);
                      }
                  }),
                  c.raised)
            << c.name;
    }
}

TEST(TextFileReadFailures, FileSystemThatThrowsLeavesTheFileNumberFree) {
    testing::MemoryFileSystem fileSystem("list.qrl", "abc");
    fileSystem.throwOnOpen = true;
    TextFileReader reader(fileSystem);
    // The exception is not the reader's own kind and passes through unchanged. The second open
    // then uses the same number, which works only if the first left nothing registered under it.
    EXPECT_THROW(reader.openForInput("list.qrl", 1), std::runtime_error);
    fileSystem.throwOnOpen = false;
    reader.openForInput("list.qrl", 1);
    EXPECT_EQ(reader.readLine(1), "abc");
}

}  // namespace
}  // namespace quirlane::console
