#include <cstdio>
#include <exception>
#include <new>

#include "console/fatal_report.h"
#include "console/program_end.h"
#include "console/program_error.h"
#include "console/text_file_reader.h"
#include "console/text_screen.h"
#include "game/word_list.h"
#include "platform/posix_file.h"
#include "platform/terminal.h"

namespace {

using namespace quirlane;

// Loads the word list; until the game takes over from there, every failure is fatal.
[[noreturn]] void run(console::TextScreen& screen, console::TextFileReader& reader) {
    try {
        game::WordList words;
        game::loadWordList(reader, words, [] {});
    } catch (const console::ProgramError& failure) {
        console::fatalReport(screen, failure.number(), failure.position());
    } catch (const std::bad_alloc&) {
        console::fatalReport(screen, console::ErrorNumber::outOfMemory,
                             console::ErrorPosition::unknown);
    }
    console::endProgram();
}

}  // namespace

int main() {
    try {
        platform::Terminal terminal = platform::Terminal::forStandardStreams();
        console::TextScreen screen;
        platform::PosixFileSystem fileSystem;
        console::TextFileReader reader(fileSystem);
        try {
            run(screen, reader);
        } catch (const console::ProgramEnd&) {
            reader.closeAll();
            terminal.present(screen);
        }
    } catch (const std::exception& failure) {
        // The terminal has been handed back by now: the message reaches a usable terminal.
        std::fprintf(stderr, "quirlane: %s\n", failure.what());
        return 1;
    }
    return 0;
}
