#pragma once

namespace quirlane::windows {

void setUpProgramMessages();

}  // namespace quirlane::windows
