/*
 * Follows a secret word from a line of list.qrl to its single letters: the word is cut out of its
 * line, stored in the table, drawn by a slot that the clock's tick decides, and split. The loading
 * tests write a real file to a temporary folder and load it from there. The drawing tests set a
 * fake clock to a chosen tick, which fixes the seed and so the slot tried first. Expected failures
 * are mostly compared as a pair, the error number and the position it was raised with.
 */
#include "game/word_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_clock.h"
#include "support/raised_error.h"
#include "support/system_file_system.h"
#include "support/temporary_directory.h"
#include "support/working_directory.h"

namespace quirlane::game {
namespace {

using console::ErrorNumber;
using console::ErrorPosition;
using testing::raisedBy;
using testing::RaisedError;

// The lines of a word-list file, each ended with CR LF.
std::string listOf(const std::vector<std::string>& lines) {
    std::string contents;
    for (const std::string& line : lines) {
        contents += line + "\r\n";
    }
    return contents;
}

// The six-letter word number i, all of them distinct: "aaaaaa", "aaaaab", ...
std::string wordNumber(int i) {
    std::string word(6, 'a');
    // Writes i in base 26 with the last letter as the lowest digit: 27 leaves 1 at position 5,
    // carries 1 to position 4 and gives "aaaabb".
    for (int position = 5; position >= 0; --position, i /= 26) {
        word[static_cast<std::size_t>(position)] = static_cast<char>('a' + i % 26);
    }
    return word;
}

// The count includes the header in slot 0, so the words fill slots 1 to count - 1, and slot i
// holds wordNumber(i). They are stored whole, without the leading character that a line of the
// file needs.
WordList listOfWords(int count) {
    WordList words;
    words.storeNext("header");
    for (int i = 1; i < count; ++i) {
        words.storeNext(wordNumber(i));
    }
    return words;
}

// A tick at which the draw attempt takes `slot` of a list of `wordCount`.
std::uint32_t tickChoosing(int slot, int wordCount) {
    for (std::uint32_t tick = 0; tick < console::Clock::ticksPerDay; ++tick) {
        // Mirrors a single draw attempt: seed from the tick's time of day, then take one index.
        // The result is the earliest tick that fits.
        RandomSource random;
        random.reseed(timeOfDay(tick));
        if (drawIndex(random, wordCount) == slot) {
            return tick;
        }
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so a value must still be
    // returned.
    ADD_FAILURE() << "no tick chooses slot " << slot;
    return 0;
}

TEST(WordOfLine, IsTheLinesCharactersTwoToSeven) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"m", ""},
        {"ma", "a"},
        {"maison", "aison"},  // six letters with nothing in front give five
        {" maison", "maison"},
        {"xmaison", "maison"},
        {"abcdefghijkl", "bcdefg"},
        {" MA SON", "MA SON"},  // nothing is checked or converted
    };
    for (const auto& [line, word] : cases) {
        EXPECT_EQ(wordOfLine(line), word) << '"' << line << '"';
    }
}

class WordListLoading : public ::testing::Test {
protected:
    // Loads list.qrl from the folder, noting the word count each time a line was read.
    void load() {
        testing::WorkingDirectory inFolder(folder.path());
        testing::SystemFileSystem fileSystem;
        console::TextFileReader reader(fileSystem);
        loadWordList(reader, words, [this] { countsAtLineRead.push_back(words.wordCount()); });
    }

    testing::TemporaryDirectory folder;
    WordList words;
    // load() only appends here, so a test that loads twice sees the counts of both runs.
    std::vector<int> countsAtLineRead;
};

TEST_F(WordListLoading, StoresEveryLinesWordInFileOrder) {
    // The header is cut like any other line, which turns "header" into "eader", and the blank line
    // still takes a slot.
    folder.writeFile("list.qrl", listOf({"header", " maison", "", " x"}));
    load();
    ASSERT_EQ(words.wordCount(), 4);
    EXPECT_EQ(words.fetch(0), "eader");
    EXPECT_EQ(words.fetch(1), "maison");
    EXPECT_EQ(words.fetch(2), "");
    EXPECT_EQ(words.fetch(3), "x");
    // Nothing was stored in slot 4, but it lies inside the table, so it reads as empty and raises
    // nothing.
    EXPECT_EQ(words.fetch(4), "");
    // Told after each read and before the line is stored.
    EXPECT_EQ(countsAtLineRead, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(WordListLoading, CtrlZInsideALineEndsItAndTheLoading) {
    folder.writeFile("list.qrl", "header\r\n maison\x1a\r\n autres\r\n");
    load();
    EXPECT_EQ(words.wordCount(), 2);
    EXPECT_EQ(words.fetch(1), "maison");
}

TEST_F(WordListLoading, MissingOrEmptyFileFailsBeforeAnyLineIsRead) {
    // This test has not written list.qrl yet, so the first load fails at opening; the empty file
    // written next opens but has no line to give.
    EXPECT_EQ(raisedBy([&] { load(); }),
              (RaisedError{ErrorNumber::fileNotFound, ErrorPosition::openFile}));
    folder.writeFile("list.qrl", "");
    EXPECT_EQ(raisedBy([&] { load(); }),
              (RaisedError{ErrorNumber::nothingLeftToRead, ErrorPosition::readLineEnd}));
    EXPECT_TRUE(countsAtLineRead.empty());
}

TEST_F(WordListLoading, FileOf1001LinesIsStoredWhole) {
    std::vector<std::string> lines;
    // There is no header here: line i + 1 puts wordNumber(i) in slot i, and the last line fills
    // slot 1000, the table's last.
    for (int i = 0; i < WordList::slotCount; ++i) {
        lines.push_back(" " + wordNumber(i));
    }
    folder.writeFile("list.qrl", listOf(lines));
    load();
    EXPECT_EQ(words.wordCount(), WordList::slotCount);
    EXPECT_EQ(words.fetch(WordList::slotCount - 1), wordNumber(WordList::slotCount - 1));
}

TEST_F(WordListLoading, Line1002CannotBeStoredAndTheRestIsNotRead) {
    std::vector<std::string> lines;
    for (int i = 0; i < WordList::slotCount + 500; ++i) {
        lines.push_back(" " + wordNumber(i));
    }
    folder.writeFile("list.qrl", listOf(lines));
    EXPECT_EQ(raisedBy([&] { load(); }),
              (RaisedError{ErrorNumber::slotOutsideTable, ErrorPosition::storeWord}));
    EXPECT_EQ(words.wordCount(), WordList::slotCount);
    EXPECT_EQ(words.fetch(WordList::slotCount - 1), wordNumber(WordList::slotCount - 1));
    EXPECT_EQ(countsAtLineRead.size(), WordList::slotCount + 1u);
}

TEST_F(WordListLoading, FailureAfterTheFirstLineKeepsTheWordsStoredBeforeIt) {
    folder.writeFile(
        "list.qrl",
        listOf({"header", " maison", std::string(console::TextFileReader::longestText + 1, 'x')}));
    EXPECT_EQ(raisedBy([&] { load(); }).number, ErrorNumber::textTooLong);
    EXPECT_EQ(words.wordCount(), 2);
    EXPECT_EQ(words.fetch(1), "maison");
}

TEST_F(WordListLoading, TwoLineFileAlwaysDrawsTheSecondLine) {
    folder.writeFile("list.qrl", listOf({" lignea", " maison"}));
    load();
    RandomSource random;
    // With two lines the index is 1 or 2. Slot 1 holds "maison"; slot 2 is the empty one past the
    // last word and sends the draw on to another tick. Slot 0, with "lignea", is out of reach
    // because the index starts at 1.
    for (std::uint32_t tick = 0; tick < 200; tick += 7) {
        testing::FakeClock clock(tick);
        EXPECT_EQ(drawSecretWord(words, random, clock), "maison");
        EXPECT_EQ(clock.mostReadsOfOneTick(), 1) << "attempts repeated within one tick";
    }
}

TEST_F(WordListLoading, ListWithNoDrawableWordRaises62AtTheDraw) {
    // Line ends of LF alone make the file one line, and line 1 is never drawn.
    const std::string files[] = {" lignea\n maison\n", listOf({" lignea", " court", ""})};
    for (const std::string& contents : files) {
        // load() does not clear the table, so the words of the previous file are dropped here.
        words = WordList{};
        folder.writeFile("list.qrl", contents);
        load();
        RandomSource random;
        testing::FakeClock clock;
        EXPECT_EQ(raisedBy([&] { drawSecretWord(words, random, clock); }),
                  (RaisedError{ErrorNumber::nothingLeftToRead, ErrorPosition::drawSecretWord}));
        // Retrying tick after tick would never end without a drawable word, so the error has to
        // come before any wait.
        EXPECT_EQ(clock.waits(), 0);
    }
}

TEST(DrawSecretWord, AttemptsWithinOneTickTakeTheSameWord) {
    const WordList words = listOfWords(100);
    RandomSource random;
    // Both draws share one random source, whose state the first draw changes. The words still
    // agree because an attempt seeds it anew from the tick.
    for (std::uint32_t tick : {0u, 1u, 18u, 654321u}) {
        testing::FakeClock first(tick);
        testing::FakeClock second(tick);
        EXPECT_EQ(drawSecretWord(words, random, first), drawSecretWord(words, random, second));
    }
}

TEST(DrawSecretWord, WaitsForTheNextTickAfterAnEmptySlot) {
    WordList words = listOfWords(50);
    words.storeNext("");  // slot 50, and slot 51 is empty too
    testing::FakeClock clock(tickChoosing(51, 51));
    RandomSource random;
    EXPECT_EQ(drawSecretWord(words, random, clock).size(), 6u);
    // The starting tick picks slot 51, so the first attempt is bound to fail. Later ticks may hit
    // slot 50 or 51 again, hence a minimum and not an exact count.
    EXPECT_GE(clock.waits(), 1);
    EXPECT_EQ(clock.mostReadsOfOneTick(), 1);
}

// The slot a draw attempt seeded from `tick` takes in a list of `wordCount`.
int slotAt(std::uint32_t tick, int wordCount) {
    RandomSource random;
    random.reseed(timeOfDay(tick));
    return drawIndex(random, wordCount);
}

TEST(DrawSecretWord, AClockTurningOverJustAfterTheSeedIsReadSkipsNoTick) {
    constexpr int wordCount = 100;
    // A tick whose slot is left empty, and two ticks after it that take two other slots, each
    // holding a word (the slot numbered wordCount is the empty one past the last word).
    const auto fits = [](std::uint32_t tick) {
        const int first = slotAt(tick, wordCount);
        const int second = slotAt(tick + 1, wordCount);
        const int third = slotAt(tick + 2, wordCount);
        // The second slot must differ from the first, the empty one, to hold a word. The third
        // must differ from both, so that a draw which skipped a tick would return another word and
        // fail the test.
        return second != first && third != first && third != second && second < wordCount &&
               third < wordCount;
    };
    std::uint32_t tick = 1000;
    while (!fits(tick)) {
        ++tick;
    }
    WordList words;
    words.storeNext("header");
    for (int slot = 1; slot < wordCount; ++slot) {
        words.storeNext(slot == slotAt(tick, wordCount) ? "" : wordNumber(slot));
    }
    testing::FakeClock clock(tick);
    // The seed comes from tick, and the clock then shows tick + 1. A draw that read the clock
    // again to learn which tick it had used would take tick + 1 for spent and go on to tick + 2.
    clock.turnOverAfterNextRead();
    RandomSource random;
    EXPECT_EQ(drawSecretWord(words, random, clock), wordNumber(slotAt(tick + 1, wordCount)));
    EXPECT_EQ(clock.waits(), 0) << "the draw slept although the clock had moved on";
}

TEST(DrawSecretWord, SlotPastTheTableIsSkippedLikeAnEmptyOne) {
    // In a full table the slot past the last word is 1001, outside the table, where a fetch raises
    // slotOutsideTable. In a shorter list that slot is merely empty.
    const WordList words = listOfWords(WordList::slotCount);
    testing::FakeClock clock(tickChoosing(WordList::slotCount, WordList::slotCount));
    RandomSource random;
    std::string drawn;
    EXPECT_NO_THROW(drawn = drawSecretWord(words, random, clock));
    EXPECT_EQ(drawn.size(), 6u);
    EXPECT_GE(clock.waits(), 1);
}

TEST(SplitSecretWord, PutsLetterIInSlotI) {
    const SecretLetters letters = splitSecretWord("maison");
    // Letters are numbered from 1, so slot 0 exists but stays empty: "m" is in slot 1 and "n" in
    // slot 6.
    EXPECT_EQ(letters.fetch(0, ErrorPosition::fetchSecretLetter), "");
    const std::string expected = "maison";
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(letters.fetch(i, ErrorPosition::fetchSecretLetter),
                  expected.substr(static_cast<std::size_t>(i - 1), 1));
    }
}

TEST(SplitSecretWord, ShortWordLeavesTheMissingSlotsEmpty) {
    const SecretLetters letters = splitSecretWord("ab");
    EXPECT_EQ(letters.fetch(2, ErrorPosition::fetchSecretLetter), "b");
    EXPECT_EQ(letters.fetch(3, ErrorPosition::fetchSecretLetter), "");
}

TEST(TextTable, SlotsOutsideTheTableRaise9WithTheCallersPosition) {
    SecretLetters letters;
    // The slots run from 0 to 6, so -1 and 7 are the nearest misses on either side.
    for (int slot : {-1, 7, 1000}) {
        EXPECT_EQ(raisedBy([&] { letters.fetch(slot, ErrorPosition::fetchSecretLetter); }),
                  (RaisedError{ErrorNumber::slotOutsideTable, ErrorPosition::fetchSecretLetter}));
        EXPECT_EQ(raisedBy([&] { letters.store(slot, "x", ErrorPosition::storeSecretLetter); }),
                  (RaisedError{ErrorNumber::slotOutsideTable, ErrorPosition::storeSecretLetter}));
    }
    const WordList words;
    // The limit is the table's size, not the number of words stored: this list is empty, yet only
    // a slot from slotCount on is too high. WordList's fetch takes no position and reports
    // fetchWord itself.
    EXPECT_EQ(raisedBy([&] { words.fetch(WordList::slotCount); }),
              (RaisedError{ErrorNumber::slotOutsideTable, ErrorPosition::fetchWord}));
}

}  // namespace
}  // namespace quirlane::game
