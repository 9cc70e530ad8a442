#include "windows/console_state.h"

#include <atomic>
#include <system_error>

#include "windows/last_error.h"

namespace quirlane::windows {

namespace {

// What the program changed of its console, as it was: kept where a crash can reach it. Each part
// counts only once its flag is set, after its values are written.
struct SavedConsole {
    UINT outputCodePage = 0;
    std::atomic<bool> outputCodePageSaved{false};

    HANDLE input = nullptr;
    HANDLE output = nullptr;
    DWORD inputMode = 0;
    DWORD outputMode = 0;
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    CONSOLE_CURSOR_INFO cursor{};
    std::atomic<bool> modesSaved{false};
};

SavedConsole saved;

void putBackModes() {
    SetConsoleMode(saved.input, saved.inputMode);
    SetConsoleMode(saved.output, saved.outputMode);
    SetConsoleTextAttribute(saved.output, saved.screen.wAttributes);
    SetConsoleCursorInfo(saved.output, &saved.cursor);
}

}  // namespace

Utf8OutputCodePage::Utf8OutputCodePage() : saved_(GetConsoleOutputCP()) {
    // With no console (output to a file or a pipe from a program with none), there is no code page
    // to set: the messages go out as UTF-8 bytes all the same.
    if (saved_ != 0 && SetConsoleOutputCP(CP_UTF8)) {
        saved.outputCodePage = saved_;
        saved.outputCodePageSaved = true;
    }
}

Utf8OutputCodePage::~Utf8OutputCodePage() {
    if (saved.outputCodePageSaved.exchange(false)) {
        SetConsoleOutputCP(saved_);
    }
}

ConsoleModes::ConsoleModes(HANDLE input, HANDLE output) {
    DWORD inputMode = 0;
    if (!GetConsoleMode(input, &inputMode)) {
        failWithLastError("standard input is not a console");
    }
    DWORD outputMode = 0;
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    CONSOLE_CURSOR_INFO cursor{};
    if (!GetConsoleMode(output, &outputMode) || !GetConsoleScreenBufferInfo(output, &screen) ||
        !GetConsoleCursorInfo(output, &cursor)) {
        failWithLastError("standard output is not a console");
    }
    saved.input = input;
    saved.output = output;
    saved.inputMode = inputMode;
    saved.outputMode = outputMode;
    saved.screen = screen;
    saved.cursor = cursor;
    saved.modesSaved = true;
    // Quick edit and the other extended flags are left as the player set them: without
    // ENABLE_EXTENDED_FLAGS the console keeps them.
    if (!SetConsoleMode(input, ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT) ||
        !SetConsoleMode(
            output, (outputMode | ENABLE_PROCESSED_OUTPUT) & ~DWORD{ENABLE_WRAP_AT_EOL_OUTPUT})) {
        const DWORD error = GetLastError();
        putBackModes();
        saved.modesSaved = false;
        throw std::system_error(static_cast<int>(error), std::system_category(),
                                "cannot set the console's modes");
    }
}

ConsoleModes::~ConsoleModes() {
    if (saved.modesSaved.exchange(false)) {
        putBackModes();
    }
}

WORD ConsoleModes::ownAttributes() const {
    return saved.screen.wAttributes;
}

CONSOLE_CURSOR_INFO ConsoleModes::ownCursor() const {
    return saved.cursor;
}

void restoreConsoleAfterCrash() {
    if (saved.modesSaved.exchange(false)) {
        putBackModes();
    }
    if (saved.outputCodePageSaved.exchange(false)) {
        SetConsoleOutputCP(saved.outputCodePage);
    }
}

}  // namespace quirlane::windows
