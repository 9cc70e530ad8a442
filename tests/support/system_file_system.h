#pragma once

// The file system of the home the tests are built for, over real files: the tests that read
// real files name it here, so that one source serves both homes.
#ifdef _WIN32
#include "windows/windows_file.h"
#else
#include "posix/posix_file.h"
#endif

namespace quirlane::testing {

#ifdef _WIN32
using SystemFileSystem = windows::WindowsFileSystem;
#else
using SystemFileSystem = posix::PosixFileSystem;
#endif

}  // namespace quirlane::testing
