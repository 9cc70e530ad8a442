/*
 * Answers by opening the list through the given file system, then lets the opened file go unread
 * on return.
 */
#include "platform/installed_list_check.h"

#include <string>
#include <variant>

#include "console/error_number.h"
#include "console/word_list_file.h"

namespace quirlane::platform {

bool holdsTheInstalledList(console::FileSystem& installed) {
    const auto opened = installed.openForReading(std::string(console::wordListFileName));
    const console::ErrorNumber* failure = std::get_if<console::ErrorNumber>(&opened);
    // Null means the open succeeded, so it is tested before `*failure`; accessDenied, for one,
    // still counts as held.
    return !failure || (*failure != console::ErrorNumber::fileNotFound &&
                        *failure != console::ErrorNumber::pathNotFound);
}

}  // namespace quirlane::platform
