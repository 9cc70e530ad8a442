#pragma once

#include <windows.h>

namespace quirlane::windows {

// The console's output code page set to UTF-8 for as long as the program runs, so that its own
// messages, written as UTF-8 through the C library, read right; the code page the console had is
// put back when this goes, and after a crash (restoreConsoleAfterCrash).
class Utf8OutputCodePage {
public:
    Utf8OutputCodePage();
    ~Utf8OutputCodePage();
    Utf8OutputCodePage(const Utf8OutputCodePage&) = delete;
    Utf8OutputCodePage& operator=(const Utf8OutputCodePage&) = delete;

private:
    UINT saved_;
};

// The console's modes, colours and cursor as the player had them, saved when the game takes the
// console and put back when this goes, and after a crash (restoreConsoleAfterCrash): keys come
// one at a time with no echo, Ctrl-C and Ctrl-Break still reach the program as events, the
// console tells of its resizing, and a cell written in the last column never wraps.
class ConsoleModes {
public:
    // Throws std::system_error when `input` or `output` is no console.
    ConsoleModes(HANDLE input, HANDLE output);
    ~ConsoleModes();
    ConsoleModes(const ConsoleModes&) = delete;
    ConsoleModes& operator=(const ConsoleModes&) = delete;

    // The colours text was written in when the game started.
    WORD ownAttributes() const;
    // The cursor's shape and visibility when the game started.
    CONSOLE_CURSOR_INFO ownCursor() const;
};

// Puts back what the program changed of its console, from the values saved: called as the
// program crashes, with no memory allocated and no lock taken.
void restoreConsoleAfterCrash();

}  // namespace quirlane::windows
