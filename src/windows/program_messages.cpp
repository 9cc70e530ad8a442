#include "windows/program_messages.h"

#include "platform/translated.h"

namespace quirlane::windows {

void setUpProgramMessages() {}

}  // namespace quirlane::windows

namespace quirlane::platform {

const char* translated(const char* message) {
    return message;
}

}  // namespace quirlane::platform
