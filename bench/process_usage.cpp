#include "process_usage.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

namespace quirlane::bench {

std::chrono::microseconds processorTimeUsed(pid_t process) {
    const std::string path = "/proc/" + std::to_string(process) + "/stat";
    std::ifstream file(path);
    const std::string stat((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // The command name is in parentheses and may hold spaces; the fields after it start with the
    // state (field 3), so utime and stime (fields 14 and 15) are the 12th and 13th after it.
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) {
        throw std::runtime_error("cannot read " + path);
    }
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string skipped;
    for (int field = 3; field < 14; ++field) {
        fields >> skipped;
    }
    long long userTicks = 0;
    long long systemTicks = 0;
    if (!(fields >> userTicks >> systemTicks)) {
        throw std::runtime_error("no processor times in " + path);
    }
    return (userTicks + systemTicks) * processorTimeResolution();
}

std::chrono::microseconds processorTimeResolution() {
    return std::chrono::microseconds(1000000 / sysconf(_SC_CLK_TCK));
}

}  // namespace quirlane::bench
