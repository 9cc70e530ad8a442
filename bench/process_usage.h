#pragma once

#include <sys/types.h>

#include <chrono>

namespace quirlane::bench {

// The processor time a running process has used so far, in user and system mode together
// (utime + stime of /proc/<pid>/stat), at the kernel's clock-tick resolution.
std::chrono::microseconds processorTimeUsed(pid_t process);

// The length of one of those clock ticks.
std::chrono::microseconds processorTimeResolution();

}  // namespace quirlane::bench
