#include "platform/failure_line.h"

#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/message_format.h"
#include "platform/translated.h"

namespace quirlane::platform {

namespace {

// What `failure` says failed, in the user's language. A system error reads "<what failed>: <the
// system's reason>": the first part is one of the program's messages, the second the C library's
// own words, in the user's language already.
std::string failureText(const std::exception& failure) {
    const std::string_view what = failure.what();
    if (const auto* systemError = dynamic_cast<const std::system_error*>(&failure)) {
        const std::string reason = systemError->code().message();
        const std::string ending = ": " + reason;
        if (what.size() > ending.size() && what.ends_with(ending)) {
            const std::string cause(what.substr(0, what.size() - ending.size()));
            return withReason(translated(cause.c_str()), reason.c_str());
        }
    }
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
        return translated("out of memory");
    }
    return translated(failure.what());
}

}  // namespace

std::string failureLine(const std::exception& failure) {
    return programLine(failureText(failure));
}

}  // namespace quirlane::platform
