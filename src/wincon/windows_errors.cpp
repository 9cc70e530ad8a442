#include "wincon/windows_errors.h"

namespace quirlane::wincon {

using console::ErrorNumber;

ErrorNumber errorNumberForWindowsError(std::uint32_t code) {
    namespace error = windowsError;
    switch (code) {
        case error::fileNotFound:
            return ErrorNumber::fileNotFound;
        // The path leads to no file: a folder on the way is missing or is a file, or the name is
        // too long.
        case error::pathNotFound:
        case error::badNetPath:
        case error::filenameTooLong:
        case error::notADirectory:
            return ErrorNumber::pathNotFound;
        case error::invalidName:
            return ErrorNumber::badFileName;
        case error::tooManyOpenFiles:
            return ErrorNumber::tooManyFiles;
        case error::notEnoughMemory:
        case error::outOfMemory:
            return ErrorNumber::outOfMemory;
        case error::writeProtect:
        case error::sharingViolation:
        case error::lockViolation:
            return ErrorNumber::fileLocked;
        case error::badUnit:
        case error::notReady:
        case error::devNotExist:
        case error::crc:
        case error::sectorNotFound:
        case error::readFault:
            return ErrorNumber::mediumError;
        case error::invalidHandle:
        case error::invalidParameter:
            return ErrorNumber::badFileCall;
        default:  // accessDenied (a folder among them) and everything else
            return ErrorNumber::accessDenied;
    }
}

}  // namespace quirlane::wincon
