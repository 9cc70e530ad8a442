#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/game_in_terminal.h"
#include "support/game_texts.h"
#include "support/sanitizers.h"
#include "support/virtual_terminal.h"
#include "support/word_lists.h"

namespace quirlane {
namespace {

using namespace std::chrono_literals;

using testing::oneWordList;
using testing::shown::prompt;

constexpr std::size_t floodSize = std::size_t{1} << 20;
// The first part of the flood only brings the game to its working size: it has been through
// every screen and menu many times, and under AddressSanitizer its quarantine of freed blocks
// has filled up.
constexpr std::size_t warmUpSize = floodSize / 4;

using testing::underAddressSanitizer;

// How much the game's peak memory may still grow over the rest of the flood, three quarters of a
// megabyte of keys. What a game needs to run does not grow with the keys typed: the plain build
// does not grow at all, and AddressSanitizer's own records (the call stacks of allocations) creep
// by some 150 to 300 kB. A game that kept a mere byte of every key grows by 880 kB in the plain
// build and by 2 MB under AddressSanitizer.
constexpr long allowedGrowthKilobytes = underAddressSanitizer ? 512 : 256;

// AddressSanitizer keeps freed blocks aside, 256 MB of them by default, so that a late use is
// caught; the game's memory would then follow what it ever allocated instead of what it holds,
// and grow with the keys for that reason alone. A small quarantine still catches a use soon
// after the free, which is where such faults show, and lets the memory figure mean something.
std::vector<std::string> childEnvironment() {
    if (!underAddressSanitizer) {
        return {};
    }
    const char* inherited = std::getenv("ASAN_OPTIONS");
    std::string options = inherited != nullptr ? inherited : "";
    if (!options.empty()) {
        options += ':';
    }
    options += "quarantine_size_mb=1:thread_local_quarantine_size_kb=64";
    return {"ASAN_OPTIONS=" + options};
}

// One megabyte of what a keyboard, a paste or line noise can send, the same on every run: raw
// bytes of every value, broken and overlong escape sequences, invalid UTF-8, real keys, and
// guesses and commands, so that the game goes through its boards, losses and menus along the way.
// The menus quit on 'q' and 'Q', and Ctrl-C interrupts the game: none of them is ever sent, since
// the game is to live through the flood.
class KeyFlood {
public:
    explicit KeyFlood(std::uint32_t seed) : random_(seed) {}

    std::string make(std::size_t size) {
        std::string keys;
        keys.reserve(size + 64);
        while (keys.size() < size) {
            add(keys);
        }
        keys.resize(size);
        return keys;
    }

private:
    std::uint32_t below(std::size_t bound) { return static_cast<std::uint32_t>(random_() % bound); }
    std::string_view pick(std::span<const std::string_view> choices) {
        return choices[below(choices.size())];
    }
    char anyByte() {
        for (;;) {
            const char byte = static_cast<char>(below(256));
            if (byte != 'q' && byte != 'Q' && byte != '\x03') {
                return byte;
            }
        }
    }
    char letter() {
        static constexpr std::string_view letters = "abcdefghijklmnoprstuvwxyz";  // no 'q'
        return letters[below(letters.size())];
    }
    void add(std::string& keys) {
        switch (below(16)) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
            case 5: {
                const std::uint32_t count = 1 + below(24);
                for (std::uint32_t i = 0; i < count; ++i) {
                    keys += anyByte();
                }
                break;
            }
            case 6:
            case 7: {  // a guess, at times with blanks in front, a comma or a quote
                static constexpr std::string_view fronts[] = {"", "", "  ", "\t", "\""};
                keys += pick(fronts);
                for (int i = 0; i < 6; ++i) {
                    keys += letter();
                }
                keys += below(4) == 0 ? ",x\r" : "\r";
                break;
            }
            case 8: {  // the commands, and menu keys for whatever menu stands
                static constexpr std::string_view commands[] = {
                    "stop\r", "give\r", "-5\r", "n", "a", "i", "N", "A", "I", "\r", "\x7f", "\b"};
                keys += pick(commands);
                break;
            }
            case 9: {  // keys as terminals send them
                static constexpr std::string_view sequences[] = {
                    "\x1b[A", "\x1b[D",    "\x1bOP",   "\x1b[15~", "\x1b[1;5C", "\x1b[3~",
                    "\x1b[Z", "\x1b[[A",   "\x1bOM",   "\x1b[2$",  "\x1b",      "\x1b\x1b",
                    "\x1bx",  "\x1b[5;3~", "\x1b[24^", "\x1b[H"};
                keys += pick(sequences);
                break;
            }
            case 10:
            case 11: {  // broken escape sequences: cut short, wrong finals, endless parameters
                keys += below(2) == 0 ? "\x1b[" : "\x1bO";
                const std::uint32_t count = below(40);
                for (std::uint32_t i = 0; i < count; ++i) {
                    static constexpr std::string_view inner = "0123456789;:<=>?!\"#$%& '";
                    keys += inner[below(inner.size())];
                }
                if (below(2) == 0) {
                    keys += static_cast<char>(0x40 + below(0x3F));
                }
                if (keys.back() == 'q' || keys.back() == 'Q') {
                    keys.back() = '~';
                }
                break;
            }
            case 12:
            case 13: {  // invalid UTF-8: stray continuations, cut-short, overlong, surrogates
                static constexpr std::string_view broken[] = {
                    "\x80",         "\xbf\xbf",         "\xc3",
                    "\xc3(",        "\xc0\x80",         "\xc1\xbf",
                    "\xe0\x80\x80", "\xed\xa0\x80",     "\xe2\x82",
                    "\xf0\x9f\x98", "\xf4\x90\x80\x80", "\xf5\x80",
                    "\xff",         "\xfe\xfe",         "\xf8\x88\x80\x80\x80"};
                keys += pick(broken);
                break;
            }
            default: {  // valid UTF-8, in code page 437 and not
                static constexpr std::string_view valid[] = {"\xc3\xa9",         "\xc3\xa0",
                                                             "\xe2\x94\x80",     "\xe2\x82\xac",
                                                             "\xf0\x9f\x98\x80", "\xe2\x99\xaa"};
                keys += pick(valid);
                break;
            }
        }
    }

    std::mt19937 random_;
};

TEST(HostileKeyboard, AMegabyteOfGarbageLeavesTheGameAnsweringWithBoundedMemory) {
    testing::GameInTerminal game;
    game.writeList(oneWordList);
    testing::StartOptions options;
    options.environment = childEnvironment();
    game.start(options);
    // Raw mode is on once the prompt shows: before that the terminal would cook the keys.
    ASSERT_TRUE(game.waitForText(2, 1, prompt, 10s));

    const std::string keys = KeyFlood(20260114).make(floodSize);
    const std::string_view flood = keys;
    const auto started = std::chrono::steady_clock::now();
    const auto whyNoMoreKeys = [&] {
        const std::optional<int> status = game.waitForExit(0ms);
        return status ? "the game ended, wait status " + std::to_string(*status)
                      : std::string("the game hangs");
    };
    // The flood takes seconds; the timeouts only tell a game that hangs.
    ASSERT_TRUE(game.typeWhileReading(flood.substr(0, warmUpSize), 60s)) << whyNoMoreKeys();
    const std::optional<testing::GameProcess::MemoryInUse> warm = game.process().memoryInUse();
    ASSERT_TRUE(warm.has_value()) << "the game ended during the flood";
    ASSERT_TRUE(game.typeWhileReading(flood.substr(warmUpSize), 60s)) << whyNoMoreKeys();
    // Everything typed has been read by the game once its output goes quiet.
    game.readUntilQuiet(300ms);
    const std::optional<testing::GameProcess::MemoryInUse> flooded = game.process().memoryInUse();
    ASSERT_TRUE(flooded.has_value()) << "the game ended during the flood";
    const auto typingTime = std::chrono::steady_clock::now() - started;

    RecordProperty("warmPeakKilobytes", std::to_string(warm->peakKilobytes));
    RecordProperty("floodedPeakKilobytes", std::to_string(flooded->peakKilobytes));
    RecordProperty(
        "typingMilliseconds",
        std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(typingTime).count()));
    EXPECT_LE(flooded->peakKilobytes - warm->peakKilobytes, allowedGrowthKilobytes)
        << "peak " << warm->peakKilobytes << " kB after the warm-up, " << flooded->peakKilobytes
        << " kB after the flood";

    // From any state: Enter ends a line being typed and is ignored by a menu; "stop" and Enter
    // open the end menu from the prompt and mean nothing to a menu; every menu quits on 'q'.
    game.type("\rstop\rq");
    ASSERT_TRUE(game.endsWithStatus(0, 10s)) << "the game did not answer after the flood";

    game.readUntilQuiet();
    // Every menu's line begins with the information screen's.
    const std::u32string& menuStart = testing::shown::infoMenuLine;
    EXPECT_EQ(game.screen().rowText(testing::menuRow, 1, static_cast<int>(menuStart.size())),
              menuStart)
        << testing::utf8(game.screen().rowText(testing::menuRow));
    EXPECT_TRUE(game.screen().cursorVisible());
    EXPECT_TRUE(game.settingsHandedBack());
}

}  // namespace
}  // namespace quirlane
