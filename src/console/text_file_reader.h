#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/error_position.h"
#include "console/file_system.h"

namespace quirlane::console {

// Sequential reading of a text file under a small file number: one file at a time, the game's
// word list. A line ends at a carriage return, and a line feed right after it belongs to that
// line end; a Ctrl-Z byte or the end of the file ends the data. Every operation completes or
// raises one error number.
class TextFileReader {
public:
    static constexpr std::size_t bufferSize = 128;
    static constexpr std::size_t longestText = 32750;
    static constexpr std::size_t longestName = 255;

    // `installedData`, when there is any, holds the files installed with the program, where a
    // file that `fileSystem` lacks is looked for next.
    explicit TextFileReader(FileSystem& fileSystem, FileSystem* installedData = nullptr)
        : fileSystem_(fileSystem), installedData_(installedData) {}

    // Opens a file for reading under `fileNumber`. The name is looked up as it is spelt, then in
    // capitals, the spelling the file system is handed the name in; when neither exists, as it
    // is spelt among the installed data. While a file is open, its number is in use (55) and
    // no other can be opened (67).
    void openForInput(std::string_view name, std::int16_t fileNumber);
    // The next line without its line end.
    std::string readLine(std::int16_t fileNumber);
    // True when nothing is left to read or the next byte is a Ctrl-Z.
    bool atEndOfFile(std::int16_t fileNumber);
    // Closes the open file, if any; the program's end does this.
    void closeAll() { open_.reset(); }

private:
    struct InputFileRecord {
        std::int16_t fileNumber;
        std::unique_ptr<InputFile> file;
        std::array<std::uint8_t, bufferSize> buffer{};
        std::uint32_t bufferOffset = 0;  // where in the file the buffer's first byte stands
        std::size_t validBytes = 0;
        std::size_t nextByte = 0;
    };

    using OpenedFile = std::variant<std::unique_ptr<InputFile>, ErrorNumber>;

    OpenedFile openEitherSpelling(const std::string& asSpelt, const std::string& capitals);
    std::optional<OpenedFile> openInstalledCopy(const std::string& name);
    InputFileRecord& recordFor(std::int16_t fileNumber, ErrorPosition position);
    static std::optional<std::uint8_t> peekByte(InputFileRecord& record, ErrorPosition position);
    std::string readLineOf(InputFileRecord& record);

    FileSystem& fileSystem_;
    FileSystem* installedData_;
    std::optional<InputFileRecord> open_;  // nothing while no file is open
};

}  // namespace quirlane::console
