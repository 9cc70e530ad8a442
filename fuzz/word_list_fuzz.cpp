// Any bytes as the word-list file: the game's loading reads them through the text-file reader,
// and what it stores is checked against the file format read straight off the bytes. When the
// list holds words, the secret word is drawn from it as a game would.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/clock.h"
#include "console/error_number.h"
#include "console/error_position.h"
#include "console/program_error.h"
#include "console/text_file_reader.h"
#include "console/word_list_file.h"
#include "fuzz_check.h"
#include "game/guessing.h"
#include "game/random_source.h"
#include "game/word_list.h"
#include "support/fake_clock.h"
#include "support/memory_file_system.h"

namespace {

using quirlane::console::ErrorNumber;
using quirlane::console::ErrorPosition;
using quirlane::console::TextFileReader;
using quirlane::fuzzing::check;
using quirlane::game::WordList;
using Failure = std::pair<ErrorNumber, ErrorPosition>;

struct Loaded {
    std::vector<std::string> words;
    int linesRead = 0;
    std::optional<Failure> failure;
};

// The list as the file format has it: lines end at a carriage return, with a line feed right
// after it; the data ends at the file's end or a Ctrl-Z; a line's word is its characters 2 to 7;
// a line past the list's last slot, or longer than the longest text, fails.
Loaded listOfFormat(std::string_view file) {
    Loaded list;
    std::size_t at = 0;
    const auto atEnd = [&] { return at == file.size() || file[at] == '\x1a'; };
    if (atEnd()) {
        list.failure = Failure{ErrorNumber::nothingLeftToRead, ErrorPosition::readLineEnd};
        return list;
    }
    do {
        const std::size_t stop = std::min(file.find_first_of("\r\x1a", at), file.size());
        const std::string_view line = file.substr(at, stop - at);
        at = stop;
        if (at < file.size() && file[at] == '\r') {
            ++at;
            if (at < file.size() && file[at] == '\n') {
                ++at;
            }
        }
        if (line.size() > TextFileReader::longestText) {
            list.failure = Failure{ErrorNumber::textTooLong, ErrorPosition::readLineLength};
            return list;
        }
        ++list.linesRead;
        if (list.words.size() == WordList::slotCount) {
            list.failure = Failure{ErrorNumber::slotOutsideTable, ErrorPosition::storeWord};
            return list;
        }
        list.words.emplace_back(line.size() < 2 ? std::string_view{} : line.substr(1, 6));
    } while (!atEnd());
    return list;
}

void checkDraw(const WordList& words, std::uint32_t startTick) {
    bool anyDrawable = false;
    for (int slot = 0; slot < words.wordCount(); ++slot) {
        anyDrawable = anyDrawable || words.isDrawable(slot);
    }
    quirlane::game::RandomSource random;
    // Past midnight the draw's seeds come round again, so a draw still going after a whole day
    // of ticks would go on for ever.
    quirlane::testing::FakeClock clock(startTick % quirlane::console::Clock::ticksPerDay);
    clock.failAfterWaits(quirlane::console::Clock::ticksPerDay);
    std::string secretWord;
    try {
        secretWord = quirlane::game::drawSecretWord(words, random, clock);
    } catch (const quirlane::console::ProgramError& failure) {
        check(!anyDrawable && failure.number() == ErrorNumber::nothingLeftToRead &&
                  failure.position() == ErrorPosition::drawSecretWord,
              "the draw failed otherwise than for want of a word");
        return;
    }
    check(anyDrawable, "a word was drawn from a list without one");
    check(secretWord.size() == quirlane::game::secretWordLength, "the secret word is not six long");
    const quirlane::game::SecretLetters letters = quirlane::game::splitSecretWord(secretWord);
    check(quirlane::game::countMatches(secretWord, letters) ==
              static_cast<int>(quirlane::game::secretWordLength),
          "the secret word does not match itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quirlane::testing::MemoryFileSystem fileSystem(
        std::string(quirlane::console::wordListFileName),
        std::string(reinterpret_cast<const char*>(data), size));
    // The length picks the read size too, so that the fuzzer meets every split of the file.
    fileSystem.readLimit = 1 + size % TextFileReader::bufferSize;
    TextFileReader reader(fileSystem);
    WordList words;
    Loaded loaded;
    try {
        quirlane::game::loadWordList(reader, words, [&] { ++loaded.linesRead; });
    } catch (const quirlane::console::ProgramError& failure) {
        loaded.failure = Failure{failure.number(), failure.position()};
    }

    const Loaded expected =
        listOfFormat(std::string_view(reinterpret_cast<const char*>(data), size));
    check(loaded.failure == expected.failure, "the loading ended otherwise than the format says");
    check(loaded.linesRead == expected.linesRead, "a different number of lines was read");
    check(words.wordCount() == static_cast<int>(expected.words.size()),
          "a different number of words was stored");
    for (int slot = 0; slot < words.wordCount(); ++slot) {
        const std::string& word = words.fetch(slot);
        check(word == expected.words[static_cast<std::size_t>(slot)], "a word differs");
        check(words.isDrawable(slot) == (slot >= 1 && word.size() == 6),
              "a slot is drawable when it should not be, or the other way round");
    }
    // The draw may take the slot past the last word, which must never count as a word.
    check(!words.isDrawable(words.wordCount()), "the slot past the last word is drawable");

    // The game plays whatever was read before a failure.
    if (words.wordCount() > 0) {
        checkDraw(words, static_cast<std::uint32_t>(size) * 2654435761u);
    }
    return 0;
}
