#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/clock.h"
#include "console/text_file_reader.h"
#include "game/random_source.h"
#include "game/text_table.h"

namespace quirlane::game {

inline constexpr std::int16_t wordListFileNumber = 1;
inline constexpr std::size_t secretWordLength = 6;

// The game's vocabulary: slot i holds the word of line i + 1 of the word-list file. It is filled
// once, line after line, and never changed afterwards.
class WordList {
public:
    static constexpr int slotCount = 1001;

    // The number of lines stored so far, which is also the slot the next line goes to.
    int wordCount() const { return wordCount_; }
    // Stores the next line's word; past the last slot it raises error 9 and stores nothing.
    void storeNext(std::string word);
    // The word in a slot; error 9 outside the table.
    const std::string& fetch(int slot) const;
    // A slot the draw can take: inside the table and holding a word of six characters.
    bool isDrawable(int slot) const;

private:
    TextTable<slotCount> slots_;
    int wordCount_ = 0;
};

// The letters of the secret word: slot i (1 to 6) holds its character i; slot 0 stays empty.
using SecretLetters = TextTable<7>;

// The word a line gives: its characters 2 to 7. The first character is dropped, whatever it is.
std::string wordOfLine(std::string_view line);

// Reads the word-list file to its end into `words`, calling `lineRead` after each line is read
// and before it is stored. A failure leaves the words stored before it in place.
void loadWordList(console::TextFileReader& reader, WordList& words,
                  const std::function<void()>& lineRead);

// The slot a draw attempt takes: 1 to wordCount, from the generator's next number.
int drawIndex(RandomSource& random, int wordCount);

// Takes slots at random, the generator seeded from the clock at each attempt, until one holds a
// six-character word, and returns that word. Error 62 when the list holds none.
std::string drawSecretWord(const WordList& words, RandomSource& random, console::Clock& clock);

SecretLetters splitSecretWord(std::string_view secretWord);

}  // namespace quirlane::game
