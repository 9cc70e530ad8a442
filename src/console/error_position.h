#pragma once

#include <cstdint>

namespace quirlane::console {

// Every step of the program that can raise an error has its own number here, shown in the fatal
// report after "at pgm-ctr:". The numbers are part of what players see and look up, so a
// number once given is never reused for another step. 0 means that no position is known.
enum class ErrorPosition : std::uint16_t {
    unknown = 0,

    // The text screen.
    setForeground = 1,
    placeCursor = 2,
    writeNumber = 3,

    // Opening a text file.
    openFileName = 11,       // the name is empty or holds a wildcard
    openFileNumber = 12,     // the file number is already in use
    openFileRecord = 13,     // making the file's record
    openFile = 14,           // the file system opens the file
    openInstalledFile = 15,  // the installed copy of a file the current directory lacks

    // Reading a line.
    readLineFileNumber = 21,  // no open file has the number
    readLineBlock = 22,       // the file system reads the next block
    readLineLength = 23,      // the line grows past the longest text
    readLineText = 24,        // making the line's text
    readLineEnd = 25,         // nothing is left to read

    // Testing for the end of a file.
    endOfFileFileNumber = 31,  // no open file has the number
    endOfFileBlock = 32,       // the file system reads the next block

    // The word list and the secret word.
    storeWord = 41,          // a line past the last slot of the word list
    fetchWord = 42,          // a slot outside the word list
    drawSecretWord = 43,     // the word list holds no word that can be drawn
    storeSecretLetter = 44,  // a slot outside the secret letters
    fetchSecretLetter = 45,  // a slot outside the secret letters
};

}  // namespace quirlane::console
