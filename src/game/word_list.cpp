#include "game/word_list.h"

#include "console/word_list_file.h"

namespace quirlane::game {

using console::ErrorPosition;

void WordList::storeNext(std::string word) {
    slots_.store(wordCount_, std::move(word), ErrorPosition::storeWord);
    ++wordCount_;
}

const std::string& WordList::fetch(int slot) const {
    return slots_.fetch(slot, ErrorPosition::fetchWord);
}

bool WordList::isDrawable(int slot) const {
    // Slot 0, the file's first line, is never drawn.
    return slot >= 1 && slots_.holds(slot) && fetch(slot).size() == secretWordLength;
}

std::string wordOfLine(std::string_view line) {
    if (line.size() < 2) {
        return {};
    }
    return std::string(line.substr(1, secretWordLength));
}

void loadWordList(console::TextFileReader& reader, WordList& words,
                  const std::function<void()>& lineRead) {
    reader.openForInput(console::wordListFileName, wordListFileNumber);
    // The end test comes after each line, never before the first read: a file with no data
    // fails at its first read.
    do {
        const std::string line = reader.readLine(wordListFileNumber);
        lineRead();
        words.storeNext(wordOfLine(line));
    } while (!reader.atEndOfFile(wordListFileNumber));
}

int drawIndex(RandomSource& random, int wordCount) {
    // 1 + floor(r * wordCount), done exactly in integers: r is the 31 bits over 2^31.
    const std::uint64_t bits = random.nextBits();
    return 1 + static_cast<int>((bits * static_cast<std::uint64_t>(wordCount)) >> 31);
}

std::string drawSecretWord(const WordList& words, RandomSource& random, console::Clock& clock) {
    // Without a drawable word the attempts below would go on for ever.
    bool anyDrawable = false;
    for (int slot = 1; slot <= words.wordCount() && !anyDrawable; ++slot) {
        anyDrawable = words.isDrawable(slot);
    }
    if (!anyDrawable) {
        console::raiseError(console::ErrorNumber::nothingLeftToRead, ErrorPosition::drawSecretWord);
    }

    for (;;) {
        const std::uint32_t tick = clock.ticksSinceMidnight();
        random.reseed(timeOfDay(tick));
        // The empty slot past the last word, a short word and a slot past the table's end are
        // all skipped alike.
        const int slot = drawIndex(random, words.wordCount());
        if (words.isDrawable(slot)) {
            return words.fetch(slot);
        }
        // The seed is the clock reading alone: another attempt in this tick takes this slot again.
        // The wait is for the tick after the one seeded from, so that none is skipped when the
        // clock has moved on since.
        clock.waitForTickAfter(tick);
    }
}

SecretLetters splitSecretWord(std::string_view secretWord) {
    SecretLetters letters;
    for (std::size_t i = 1; i <= secretWordLength && i <= secretWord.size(); ++i) {
        letters.store(static_cast<int>(i), std::string(1, secretWord[i - 1]),
                      ErrorPosition::storeSecretLetter);
    }
    return letters;
}

}  // namespace quirlane::game
