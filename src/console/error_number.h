#pragma once

#include <cstdint>

namespace quirlane::console {

// The numbers a failing operation raises. Below 241 they belong to an operation the program
// asked for; from 241 on to the program's own machinery, and those are never taken as a reason
// to start a new game.
enum class ErrorNumber : std::uint8_t {
    valueOutOfRange = 5,     // a screen position or colour outside its range
    notFinite = 6,           // a number that is not finite is to be written
    outOfMemory = 7,         // no memory is left for a text or a file record
    slotOutsideTable = 9,    // a table slot outside the table's bounds is stored or fetched
    textTooLong = 15,        // a text would be longer than 32750 bytes
    badFileCall = 51,        // the file system refused a call as malformed
    fileNotOpen = 52,        // the file number belongs to no open file
    fileNotFound = 53,       // the file does not exist
    fileAlreadyOpen = 55,    // the file number is already in use
    nothingLeftToRead = 62,  // a line is asked for when nothing is left to read
    badFileName = 64,        // the name is empty or contains "*" or "?"
    tooManyFiles = 67,       // too many open files
    unknownDevice = 68,      // the device or unit does not exist
    fileLocked = 70,         // write-protected, or a sharing or lock violation
    mediumError = 72,        // the data could not be read from the medium
    accessDenied = 75,       // access denied, and every other failure of opening or reading
    pathNotFound = 76,       // a folder on the way to the file does not exist
};

// The first number that belongs to the program's own machinery (none is raised today: texts are
// standard strings and the memory records are the language's own).
inline constexpr int firstMachineryError = 241;

}  // namespace quirlane::console
