#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "support/catalogue_words.h"
#include "support/file_bytes.h"

namespace quirlane {
namespace {

using testing::countWord;
using testing::magicWord;
using testing::originalsWord;
using testing::translationsWord;
using testing::wordAt;

// One message of a catalogue: the English the program marks, and its translation.
struct Message {
    std::string english;
    std::string translation;
};

// The string that the table entry at `entry` describes: its length, then its offset.
std::string stringAt(const std::string& catalogue, std::size_t entry) {
    return catalogue.substr(wordAt(catalogue, entry + 4), wordAt(catalogue, entry));
}

// The messages of the French catalogue as the build makes it with msgfmt, the header left out:
// the texts the game ships.
std::vector<Message> frenchMessages() {
    const std::string catalogue = testing::fileBytes(QUIRLANE_FRENCH_CATALOGUE);
    EXPECT_EQ(wordAt(catalogue, magicWord), 0x950412deu)
        << "not a catalogue of this machine's byte order";
    const std::size_t count = wordAt(catalogue, countWord);
    const std::size_t originals = wordAt(catalogue, originalsWord);
    const std::size_t translations = wordAt(catalogue, translationsWord);
    std::vector<Message> messages;
    for (std::size_t i = 0; i < count; ++i) {
        Message message{stringAt(catalogue, originals + 8 * i),
                        stringAt(catalogue, translations + 8 * i)};
        if (!message.english.empty()) {
            messages.push_back(message);
        }
    }
    return messages;
}

// `text` with its line feeds shown as \n.
std::string shown(std::string_view text) {
    std::string shown;
    for (const char byte : text) {
        shown += byte == '\n' ? std::string("\\n") : std::string(1, byte);
    }
    return shown;
}

// `text` around `at`, cut at the edges of whole UTF-8 characters.
std::string around(std::string_view text, std::size_t at) {
    const auto isFollowingByte = [](char byte) { return (byte & 0xc0) == 0x80; };
    std::size_t start = at > 15 ? at - 15 : 0;
    while (start > 0 && isFollowingByte(text[start])) {
        --start;
    }
    std::size_t end = at + 15 < text.size() ? at + 15 : text.size();
    while (end < text.size() && isFollowingByte(text[end])) {
        ++end;
    }
    return shown(text.substr(start, end - start));
}

// What lets a line break at `byte`, or nothing when nothing does.
const char* breakAt(char byte) {
    return byte == ' ' ? "an ordinary space" : byte == '\n' ? "a line end" : nullptr;
}

// French sets a no-break space (U+00A0) before : ; ! ? » and after «: an ordinary space or a
// line end there lets a terminal, or the help's own lines, part the sign from its word.
TEST(FrenchMessages, SetANoBreakSpaceBeforeTheirDoublePunctuationAndInsideTheirQuotes) {
    constexpr std::string_view openingQuote = "\u00ab";
    constexpr std::string_view closingQuote = "\u00bb";
    constexpr std::string_view doublePunctuation = ":;!?";
    const std::vector<Message> messages = frenchMessages();
    ASSERT_FALSE(messages.empty());
    for (const Message& message : messages) {
        const std::string_view french = message.translation;
        for (std::size_t at = 0; at < french.size(); ++at) {
            const std::string_view rest = french.substr(at);
            const std::size_t signLength =
                rest.starts_with(closingQuote)                                 ? closingQuote.size()
                : doublePunctuation.find(french[at]) != std::string_view::npos ? 1
                                                                               : 0;
            const char* before = signLength > 0 && at > 0 ? breakAt(french[at - 1]) : nullptr;
            if (before != nullptr) {
                ADD_FAILURE() << "the French of \"" << shown(message.english) << "\" has " << before
                              << " before \"" << rest.substr(0, signLength) << "\": \""
                              << around(french, at) << "\"";
            }
            const char* after = rest.starts_with(openingQuote) && rest.size() > openingQuote.size()
                                    ? breakAt(rest[openingQuote.size()])
                                    : nullptr;
            if (after != nullptr) {
                ADD_FAILURE() << "the French of \"" << shown(message.english) << "\" has " << after
                              << " after \"" << openingQuote << "\": \"" << around(french, at)
                              << "\"";
            }
        }
    }
}

}  // namespace
}  // namespace quirlane
