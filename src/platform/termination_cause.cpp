/*
 * Finds the cause by rethrowing the exception in flight and seeing which handler takes it.
 */
#include "platform/termination_cause.h"

#include <exception>
#include <new>

namespace quirlane::platform {

const char* terminationCause() {
    const char* cause = "out of memory";
    if (const std::exception_ptr pending = std::current_exception()) {
        try {
            // Must precede std::exception, its base, to keep the default text.
            std::rethrow_exception(pending);
        } catch (const std::bad_alloc&) {
        } catch (const std::exception& failure) {
            cause = failure.what();
        } catch (...) {
            cause = "an unexpected failure";
        }
    }
    return cause;
}

}  // namespace quirlane::platform
