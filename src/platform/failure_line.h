#pragma once

#include <exception>
#include <string>

namespace quirlane::platform {

// The line the program ends with after `failure`: what failed, in the user's language.
std::string failureLine(const std::exception& failure);

}  // namespace quirlane::platform
