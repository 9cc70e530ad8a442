#include "console/text_file_reader.h"

#include <new>

#include "console/program_error.h"

namespace quirlane::console {

namespace {

constexpr std::uint8_t carriageReturn = 13;
constexpr std::uint8_t lineFeed = 10;
constexpr std::uint8_t endOfData = 26;  // Ctrl-Z
// A line is gathered in pieces of this size; the length limit is checked as each piece is added.
constexpr std::size_t pieceSize = 256;

std::string inCapitals(std::string_view name) {
    std::string capitals(name);
    for (char& character : capitals) {
        if (character >= 'a' && character <= 'z') {
            character = static_cast<char>(character - 'a' + 'A');
        }
    }
    return capitals;
}

bool isMissing(const std::variant<std::unique_ptr<InputFile>, ErrorNumber>& opened) {
    const ErrorNumber* failure = std::get_if<ErrorNumber>(&opened);
    return failure && *failure == ErrorNumber::fileNotFound;
}

}  // namespace

void TextFileReader::openForInput(std::string_view name, std::int16_t fileNumber) {
    const std::string_view used = name.substr(0, longestName);
    if (used.empty() || used.find_first_of("*?") != std::string_view::npos) {
        raiseError(ErrorNumber::badFileName, ErrorPosition::openFileName);
    }
    if (open_) {
        raiseError(open_->fileNumber == fileNumber ? ErrorNumber::fileAlreadyOpen
                                                   : ErrorNumber::tooManyFiles,
                   ErrorPosition::openFileNumber);
    }
    OpenedFile opened;
    ErrorPosition openedAt = ErrorPosition::openFile;
    try {
        opened = openEitherSpelling(std::string(used), inCapitals(used));
        if (isMissing(opened)) {
            if (auto installed = openInstalledCopy(std::string(used))) {
                opened = std::move(*installed);
                openedAt = ErrorPosition::openInstalledFile;
            }
        }
    } catch (const std::bad_alloc&) {
        raiseError(ErrorNumber::outOfMemory, ErrorPosition::openFileRecord);
    }
    // With no installed copy either, the failure is the current directory's: no such file.
    if (const ErrorNumber* failure = std::get_if<ErrorNumber>(&opened)) {
        raiseError(*failure, openedAt);
    }
    // The record is made only once the file is open, so a failed open leaves the number free.
    open_ = InputFileRecord{fileNumber, std::move(std::get<std::unique_ptr<InputFile>>(opened))};
}

// On a file system that tells case apart, a file written in capitals is found as well. Only a
// missing file sends the search on, here and to the installed copy: any other failure is the
// file's own and is reported.
TextFileReader::OpenedFile TextFileReader::openEitherSpelling(const std::string& asSpelt,
                                                              const std::string& capitals) {
    auto opened = fileSystem_.openForReading(asSpelt);
    if (isMissing(opened) && capitals != asSpelt) {
        return fileSystem_.openForReading(capitals);
    }
    return opened;
}

// The installed copy, found or failing to open; nothing when there is none to open. A folder on
// the way that is missing, or is a file, only means that nothing was installed there.
std::optional<TextFileReader::OpenedFile> TextFileReader::openInstalledCopy(
    const std::string& name) {
    if (installedData_ == nullptr) {
        return std::nullopt;
    }
    auto opened = installedData_->openForReading(name);
    if (const ErrorNumber* failure = std::get_if<ErrorNumber>(&opened);
        failure &&
        (*failure == ErrorNumber::fileNotFound || *failure == ErrorNumber::pathNotFound)) {
        return std::nullopt;
    }
    return opened;
}

std::string TextFileReader::readLine(std::int16_t fileNumber) {
    InputFileRecord& record = recordFor(fileNumber, ErrorPosition::readLineFileNumber);
    try {
        return readLineOf(record);
    } catch (const std::bad_alloc&) {
        raiseError(ErrorNumber::outOfMemory, ErrorPosition::readLineText);
    }
}

bool TextFileReader::atEndOfFile(std::int16_t fileNumber) {
    InputFileRecord& record = recordFor(fileNumber, ErrorPosition::endOfFileFileNumber);
    const std::optional<std::uint8_t> next = peekByte(record, ErrorPosition::endOfFileBlock);
    return !next || *next == endOfData;
}

TextFileReader::InputFileRecord& TextFileReader::recordFor(std::int16_t fileNumber,
                                                           ErrorPosition position) {
    if (!open_ || open_->fileNumber != fileNumber) {
        raiseError(ErrorNumber::fileNotOpen, position);
    }
    return *open_;
}

// The next byte without consuming it; nothing when the data is at its end. The buffer is
// refilled only once every valid byte in it has been taken.
std::optional<std::uint8_t> TextFileReader::peekByte(InputFileRecord& record,
                                                     ErrorPosition position) {
    if (record.nextByte == record.validBytes) {
        // The offset has 32 bits and would wrap past 4 GiB; the word list, which stops after
        // 1001 lines of at most 32750 bytes, never reads more than about 33 MB.
        record.bufferOffset += static_cast<std::uint32_t>(record.validBytes);
        record.validBytes = 0;
        record.nextByte = 0;
        const auto read = record.file->readAt(record.bufferOffset, record.buffer);
        if (const ErrorNumber* failure = std::get_if<ErrorNumber>(&read)) {
            raiseError(*failure, position);
        }
        record.validBytes = std::get<std::size_t>(read);
    }
    if (record.validBytes == 0) {
        return std::nullopt;
    }
    return record.buffer[record.nextByte];
}

std::string TextFileReader::readLineOf(InputFileRecord& record) {
    std::string text;
    std::string piece;
    const auto addPiece = [&] {
        if (text.size() + piece.size() > longestText) {
            raiseError(ErrorNumber::textTooLong, ErrorPosition::readLineLength);
        }
        text += piece;
        piece.clear();
    };

    for (;;) {
        const std::optional<std::uint8_t> byte = peekByte(record, ErrorPosition::readLineBlock);
        // A Ctrl-Z is left unread: every later read meets it again.
        if (!byte || *byte == endOfData) {
            break;
        }
        ++record.nextByte;
        if (*byte == carriageReturn) {
            // The line feed that follows belongs to this line end, even in the next block.
            if (peekByte(record, ErrorPosition::readLineBlock) == lineFeed) {
                ++record.nextByte;
            }
            addPiece();
            return text;
        }
        piece.push_back(static_cast<char>(*byte));
        if (piece.size() == pieceSize) {
            addPiece();
        }
    }
    if (text.empty() && piece.empty()) {
        raiseError(ErrorNumber::nothingLeftToRead, ErrorPosition::readLineEnd);
    }
    addPiece();
    return text;
}

}  // namespace quirlane::console
