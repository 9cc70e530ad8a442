#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/key_event.h"
#include "console/player_terminal.h"
#include "console/program_end.h"
#include "console/text_screen.h"
#include "support/key_events.h"

namespace quirlane::testing {

// A player at a keyboard, typing from a script in bursts: a burst's keys are all waiting at
// once, and the next burst comes only when the game has shown its screen and waits. Each screen
// shown is kept (or handed to a watcher), so a test sees what the player saw before each burst.
// A game that waits without showing its screen, or asks for keys again and again instead of
// waiting, fails with std::logic_error, as does a wait past the script's end unless the script
// ends with the input's end.
class ScriptedTerminal final : public console::PlayerTerminal {
public:
    ScriptedTerminal() = default;
    // Each screen shown goes to `watch` instead of being kept.
    explicit ScriptedTerminal(std::function<void(const console::TextScreen&)> watch)
        : watch_(std::move(watch)) {}

    // Adds a burst of keys.
    ScriptedTerminal& then(std::initializer_list<console::KeyEvent> keys) {
        ++scripted_;
        bursts_.emplace_back(keys);
        return *this;
    }
    ScriptedTerminal& then(const std::vector<console::KeyEvent>& keys) {
        ++scripted_;
        bursts_.push_back(keys);
        return *this;
    }
    // Adds a burst of ordinary keys, one for each byte.
    ScriptedTerminal& thenType(std::string_view bytes) {
        std::vector<console::KeyEvent> keys;
        for (const char byte : bytes) {
            keys.push_back(typedKey(byte));
        }
        return then(keys);
    }
    // Sets `burst` to the number of the next burst added, counted from 0: the screen shown before
    // it is `screensShown()[burst]`.
    ScriptedTerminal& markNextBurst(std::size_t& burst) {
        burst = scripted_;
        return *this;
    }
    // After the last burst the input ends, as a terminal's does, which ends the program.
    ScriptedTerminal& thenInputEnds() {
        inputEnds_ = true;
        return *this;
    }

    std::optional<console::KeyEvent> takeKey() override {
        if (waiting_.empty()) {
            // Asking twice with nothing typed in between is a loop that spins instead of waiting.
            if (polledEmptySinceWait_) {
                throw std::logic_error("asked for a key again without waiting for one");
            }
            polledEmptySinceWait_ = true;
            return std::nullopt;
        }
        const console::KeyEvent key = waiting_.front();
        waiting_.pop_front();
        return key;
    }
    void waitForKey() override {
        // A game that waits without showing its screen first, or past the script's end, is wrong.
        if (!shownSinceLastWait_) {
            throw std::logic_error("waited for keys without showing the screen");
        }
        if (bursts_.empty()) {
            if (inputEnds_) {
                console::endProgram();
            }
            throw std::logic_error("waited for keys past the end of the script");
        }
        shownSinceLastWait_ = false;
        polledEmptySinceWait_ = false;
        waiting_.insert(waiting_.end(), bursts_.front().begin(), bursts_.front().end());
        bursts_.pop_front();
    }
    // The tests' time is their clock's: a pause takes none here.
    void pause(std::chrono::nanoseconds) override {}
    void present(const console::TextScreen& screen) override {
        if (watch_) {
            watch_(screen);
        } else {
            screensShown_.push_back(screen);
        }
        shownSinceLastWait_ = true;
    }

    // What the game asked, in order: "line R,C" for a line typed from row R, column C, and
    // "menu" with each choice's label after a space for a menu.
    void lineAsked(const console::TextScreen& screen) override {
        questions_.push_back("line " + std::to_string(screen.cursor().row) + "," +
                             std::to_string(screen.cursor().column));
    }
    void choicesOffered(const console::TextScreen&, std::span<const std::string> labels) override {
        std::string question = "menu";
        for (const std::string& label : labels) {
            question += " " + label + ";";
        }
        questions_.push_back(question);
    }
    const std::vector<std::string>& questions() const { return questions_; }

    // The screen as the game showed it before each wait, and at the end if it showed it then.
    const std::vector<console::TextScreen>& screensShown() const { return screensShown_; }
    bool scriptDone() const { return bursts_.empty() && waiting_.empty(); }

private:
    std::function<void(const console::TextScreen&)> watch_;
    std::deque<std::vector<console::KeyEvent>> bursts_;
    std::size_t scripted_ = 0;
    bool inputEnds_ = false;
    std::deque<console::KeyEvent> waiting_;
    std::vector<console::TextScreen> screensShown_;
    std::vector<std::string> questions_;
    bool shownSinceLastWait_ = false;
    bool polledEmptySinceWait_ = false;
};

}  // namespace quirlane::testing
