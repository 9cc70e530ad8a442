#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "console/error_position.h"
#include "console/program_error.h"

namespace quirlane::game {

// A fixed table of texts in slots 0 to slotCount - 1, all empty at first. Every store and fetch
// checks the slot: outside the table it raises error 9 and nothing is stored.
template <std::size_t slotCount>
class TextTable {
public:
    static constexpr int size = static_cast<int>(slotCount);

    static bool holds(int slot) { return slot >= 0 && slot < size; }

    void store(int slot, std::string text, console::ErrorPosition position) {
        check(slot, position);
        slots_[static_cast<std::size_t>(slot)] = std::move(text);
    }

    const std::string& fetch(int slot, console::ErrorPosition position) const {
        check(slot, position);
        return slots_[static_cast<std::size_t>(slot)];
    }

private:
    static void check(int slot, console::ErrorPosition position) {
        if (!holds(slot)) {
            console::raiseError(console::ErrorNumber::slotOutsideTable, position);
        }
    }

    std::array<std::string, slotCount> slots_{};
};

}  // namespace quirlane::game
