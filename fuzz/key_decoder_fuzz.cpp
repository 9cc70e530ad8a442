// What a terminal sends, all the way to the typed line: the bytes go through the key decoder in
// reads split and spaced in time as the input says, and the keys they make are typed into
// prompted reads on a text screen, one line after another, or into the game's own guessing, until
// the keys run out.
//
// The input: three bytes of set-up (the cursor's start row, its start column, the flags below),
// then reads, each a control byte followed by the read's bytes. The control byte's low five bits
// are how many bytes the read holds; its high three bits pick how long the input then stays quiet
// (`quietTimes`).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/key_event.h"
#include "console/keyboard_input.h"
#include "console/program_end.h"
#include "console/program_error.h"
#include "console/text_screen.h"
#include "fuzz_check.h"
#include "game/guessing.h"
#include "game/word_list.h"
#include "support/scripted_terminal.h"
#include "terminal/key_decoder.h"

namespace {

using quirlane::fuzzing::check;
using namespace std::chrono_literals;
using quirlane::console::KeyEvent;
using quirlane::console::TextScreen;
using quirlane::terminal::KeyDecoder;
using Burst = std::vector<KeyEvent>;

// The set-up flags.
constexpr std::uint8_t promptChoice = 0x03;
constexpr std::uint8_t clearFirst = 0x04;
constexpr std::uint8_t promptAtRowTwo = 0x08;
constexpr std::uint8_t menuKeyBetween = 0x10;
constexpr std::uint8_t guessingGame = 0x20;

constexpr std::size_t setUpSize = 3;
constexpr std::uint8_t readLengthBits = 0x1F;
constexpr int quietShift = 5;

// How long the input stays quiet after a read: not asked at all, then times on either side of
// the decoder's wait for the rest of an escape sequence.
const std::optional<std::chrono::milliseconds> quietTimes[8] = {
    std::nullopt,
    0ms,
    1ms,
    KeyDecoder::escapeWait - 1ms,
    KeyDecoder::escapeWait,
    KeyDecoder::escapeWait + 1ms,
    10s,
    24h,
};

// The prompts the lines are typed after: none, a short one, one that fills a row exactly, and
// one that runs over two rows.
const std::string prompts[4] = {"", "? ", std::string(80, 'p'), std::string(170, 'q')};

// Decodes the reads as a terminal's keys do, checking what the decoder promises on the way, and
// returns the keys in the bursts they arrived in.
std::deque<Burst> decode(std::string_view reads) {
    KeyDecoder decoder;
    std::deque<Burst> bursts;
    // The bytes fed since the decoder was last left with nothing held back, and their keys.
    std::string unsettledBytes;
    Burst unsettledKeys;

    const auto take = [&](Burst keys) {
        for (const KeyEvent key : keys) {
            check(!key.isExtended() || key.scanCode != 0, "an extended key without a scan code");
        }
        unsettledKeys.insert(unsettledKeys.end(), keys.begin(), keys.end());
        if (!keys.empty()) {
            bursts.push_back(std::move(keys));
        }
    };
    // Once settled the decoder starts afresh, so the bytes since the last settling must decode
    // alike when they come in one read: how the terminal split them must not matter.
    const auto settled = [&] {
        check(!decoder.holdsIncompleteKey(), "bytes held back after a long quiet");
        KeyDecoder whole;
        Burst keys = whole.feed(unsettledBytes);
        const Burst rest = whole.idle(KeyDecoder::escapeWait);
        keys.insert(keys.end(), rest.begin(), rest.end());
        check(keys == unsettledKeys, "the bytes decode differently when split into reads");
        check(keys.size() <= unsettledBytes.size(), "more keys than bytes");
        unsettledBytes.clear();
        unsettledKeys.clear();
    };

    while (!reads.empty()) {
        const auto control = static_cast<std::uint8_t>(reads.front());
        reads.remove_prefix(1);
        const std::string_view bytes = reads.substr(0, control & readLengthBits);
        reads.remove_prefix(bytes.size());

        unsettledBytes += bytes;
        take(decoder.feed(bytes));
        if (const auto quiet = quietTimes[control >> quietShift]) {
            const bool held = decoder.holdsIncompleteKey();
            Burst keys = decoder.idle(*quiet);
            if (*quiet < KeyDecoder::escapeWait) {
                check(keys.empty() && decoder.holdsIncompleteKey() == held,
                      "a short quiet settled a key");
            }
            take(std::move(keys));
            if (*quiet >= KeyDecoder::escapeWait) {
                settled();
            }
        }
    }
    // The end of the input settles whatever is held back, as the terminal's keys do.
    take(decoder.idle(KeyDecoder::escapeWait));
    settled();
    return bursts;
}

void checkCursor(const TextScreen& screen) {
    const auto [row, column] = screen.cursor();
    check(
        row >= 1 && row <= TextScreen::rowCount && column >= 1 && column <= TextScreen::columnCount,
        "the cursor is off the screen");
    check(!screen.wrapPending() ||
              (row == TextScreen::lastScrollingRow && column == TextScreen::columnCount),
          "a scroll is held back away from the bottom corner");
}

void checkLineEnded(const TextScreen& screen, const std::string& text) {
    checkCursor(screen);
    check(text.size() <= quirlane::console::KeyboardInput::lineCapacity,
          "the text is longer than a line holds");
    check(!screen.cursorVisible(), "the cursor stays shown after the line");
    check(!screen.wrapPending() && screen.cursor().column == 1 && screen.cursor().row >= 2 &&
              screen.cursor().row <= TextScreen::lastScrollingRow,
          "the line did not end at the start of a scrolling row");
}

// Line after line after the chosen prompt, as the console gives them to any program.
void typeLines(TextScreen& screen, quirlane::console::KeyboardInput& keyboard, std::uint8_t flags) {
    const std::string& prompt = prompts[flags & promptChoice];
    for (;;) {
        if (flags & promptAtRowTwo) {
            screen.placeCursor(2, 1);
        }
        checkLineEnded(screen, keyboard.readPromptedText(prompt));
        if (flags & menuKeyBetween) {
            // A menu's key, taken as the menus take theirs.
            std::string key = keyboard.pollKey();
            if (key.empty()) {
                keyboard.showScreenAndWaitForKey();
                key = keyboard.pollKey();
            }
            check(key.size() == 1 || (key.size() == 2 && key.front() == '\0'),
                  "a menu key is neither a character nor an extended key");
        }
    }
}

// The game's own guessing, its board kept when a game is stopped or lost, as going back to the
// game keeps it, and started anew after a win or once the board has left the screen.
void playGuessing(TextScreen& screen, quirlane::console::KeyboardInput& keyboard) {
    using namespace quirlane::game;
    const std::string secretWord = "maison";
    const SecretLetters letters = splitSecretWord(secretWord);
    GuessingRound guessing(screen, keyboard);
    Board board;
    for (;;) {
        const GuessOutcome outcome = guessing.play(board, secretWord, letters);
        checkCursor(screen);
        check(board.row >= Board::firstRow && board.row <= TextScreen::rowCount + 1 &&
                  (board.column == Board::firstColumn || board.column == Board::secondColumn),
              "the board has left its place");
        if (outcome == GuessOutcome::Won || outcome == GuessOutcome::OffTheScreen) {
            board = Board{};
            screen.clearScreen();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < setUpSize) {
        return 0;
    }
    const auto bytes = std::string_view(reinterpret_cast<const char*>(data), size);
    // Start positions a little off the screen too, which a larger console can leave the cursor at.
    const int startRow = data[0] % (TextScreen::rowCount + 3) - 1;
    const int startColumn = data[1] % (TextScreen::columnCount + 3) - 1;
    const std::uint8_t flags = data[2];

    // A burst's keys wait all at once, the next burst comes only once the screen has been shown
    // and the program waits, and after the last one the input ends, which ends the program. A
    // program that waits without showing the screen, or asks again and again without waiting,
    // would hang or spin on a real terminal.
    quirlane::testing::ScriptedTerminal keys(checkCursor);
    for (const Burst& burst : decode(bytes.substr(setUpSize))) {
        keys.then(burst);
    }
    keys.thenInputEnds();
    TextScreen screen({startRow, startColumn});
    quirlane::console::KeyboardInput keyboard(screen, keys);
    if (flags & clearFirst) {
        screen.clearScreen();
    }
    try {
        if (flags & guessingGame) {
            playGuessing(screen, keyboard);
        } else {
            typeLines(screen, keyboard, flags);
        }
    } catch (const quirlane::console::ProgramEnd&) {
        // The keys have run out: the input has ended.
    } catch (const quirlane::console::ProgramError& failure) {
        // Nothing here may fail: the screen positions used are all on the screen.
        std::fprintf(stderr, "key_decoder_fuzz: error %d at step %d\n",
                     static_cast<int>(failure.number()), static_cast<int>(failure.position()));
        std::abort();
    }
    return 0;
}
