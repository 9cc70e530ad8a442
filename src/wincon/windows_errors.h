#pragma once

#include <cstdint>

#include "console/error_number.h"

namespace quirlane::wincon {

// Windows' error codes for the failures of opening or reading a file, by their names in
// winerror.h.
namespace windowsError {
inline constexpr std::uint32_t fileNotFound = 2;       // ERROR_FILE_NOT_FOUND
inline constexpr std::uint32_t pathNotFound = 3;       // ERROR_PATH_NOT_FOUND
inline constexpr std::uint32_t tooManyOpenFiles = 4;   // ERROR_TOO_MANY_OPEN_FILES
inline constexpr std::uint32_t accessDenied = 5;       // ERROR_ACCESS_DENIED
inline constexpr std::uint32_t invalidHandle = 6;      // ERROR_INVALID_HANDLE
inline constexpr std::uint32_t notEnoughMemory = 8;    // ERROR_NOT_ENOUGH_MEMORY
inline constexpr std::uint32_t outOfMemory = 14;       // ERROR_OUTOFMEMORY
inline constexpr std::uint32_t writeProtect = 19;      // ERROR_WRITE_PROTECT
inline constexpr std::uint32_t badUnit = 20;           // ERROR_BAD_UNIT
inline constexpr std::uint32_t notReady = 21;          // ERROR_NOT_READY
inline constexpr std::uint32_t crc = 23;               // ERROR_CRC
inline constexpr std::uint32_t sectorNotFound = 27;    // ERROR_SECTOR_NOT_FOUND
inline constexpr std::uint32_t readFault = 30;         // ERROR_READ_FAULT
inline constexpr std::uint32_t sharingViolation = 32;  // ERROR_SHARING_VIOLATION
inline constexpr std::uint32_t lockViolation = 33;     // ERROR_LOCK_VIOLATION
inline constexpr std::uint32_t badNetPath = 53;        // ERROR_BAD_NETPATH
inline constexpr std::uint32_t devNotExist = 55;       // ERROR_DEV_NOT_EXIST
inline constexpr std::uint32_t invalidParameter = 87;  // ERROR_INVALID_PARAMETER
inline constexpr std::uint32_t invalidName = 123;      // ERROR_INVALID_NAME
inline constexpr std::uint32_t filenameTooLong = 206;  // ERROR_FILENAME_EXCED_RANGE
inline constexpr std::uint32_t notADirectory = 267;    // ERROR_DIRECTORY
}  // namespace windowsError

// The error number a failure of opening or reading a file maps to, from Windows' error code.
// The same cases give the same numbers as on POSIX: no file 53, a folder (which Windows refuses
// to open as a file) or a file the player may not read 75, a folder missing on the way 76. A
// file that another program holds open with no sharing, or has locked, is 70, which POSIX never
// gives; a drive that is not ready or gone is 72, as a medium that cannot be read.
console::ErrorNumber errorNumberForWindowsError(std::uint32_t code);

}  // namespace quirlane::wincon
