/*
 * Reads bytes from the input, passes them to a decoder and hands out the keys it makes of them.
 * Taking a key, waiting for one and following up the end watch all read through readArrived, and
 * share the decoder and the flag that the input has ended. Once set, that flag stays set and stops
 * further polling, but keys already decoded are still handed out before the program is ended.
 */
#include "posix/terminal_keys.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <system_error>

#include "console/program_end.h"

namespace quirlane::posix {

namespace {

terminal::DecodedKeys::TimePoint now() {
    return std::chrono::steady_clock::now();
}

}  // namespace

std::optional<console::KeyEvent> TerminalKeys::takeKey() {
    if (!keys_.keyWaiting(now()) && !ended_) {
        pollfd input{input_, POLLIN, 0};
        if (poll(&input, 1, 0) > 0) {
            readArrived();
        }
    }
    return keys_.takeKey(now());
}

TerminalKeys::WaitEnd TerminalKeys::waitForKeyOrWake(int wake) {
    while (!keys_.keyWaiting(now())) {
        if (ended_) {
            console::endProgram();
        }
        int timeout = -1;
        // When this timeout runs out, both revents are zero, so the loop comes round and asks the
        // decoder again with a later time.
        if (const auto settles = keys_.settlesWithin(now())) {
            timeout = static_cast<int>(settles->count());
        }
        std::array<pollfd, 2> watched{{{input_, POLLIN, 0}, {wake, POLLIN, 0}}};
        const nfds_t count = wake >= 0 ? 2 : 1;
        if (poll(watched.data(), count, timeout) < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "cannot wait for the keyboard");
        }
        // Keys that have arrived are taken even when a signal came with them.
        if (watched[0].revents != 0) {
            readArrived();
        }
        // Reported even if the read above completed a key, which stays in the decoder for the next
        // call.
        if (count == 2 && watched[1].revents != 0) {
            return WaitEnd::woken;
        }
    }
    return WaitEnd::keyWaiting;
}

int TerminalKeys::endWatch() {
    return ended_ || keys_.keyWaiting(now()) ? -1 : input_;
}

void TerminalKeys::readArrivedOrEnd() {
    readArrived();
    if (ended_ && !keys_.keyWaiting(now())) {
        console::endProgram();
    }
}

void TerminalKeys::readArrived() {
    std::array<char, 4096> bytes;
    const ssize_t got = read(input_, bytes.data(), bytes.size());
    if (got > 0) {
        const auto count = static_cast<std::size_t>(got);
        // A read may end inside the typeahead, so the count carries over: with 5 left and 3 bytes
        // read, all 3 are converted and 2 remain for the next read.
        const std::size_t cooked = std::min(count, cookedTypeahead_);
        std::replace(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cooked), '\n',
                     '\r');
        cookedTypeahead_ -= cooked;
        keys_.arrived(std::string_view(bytes.data(), count), now());
        return;
    }
    if (got == 0 || errno == EIO) {
        // End of file, or the terminal is gone: whatever was held back is all there will be.
        keys_.ended();
        ended_ = true;
        return;
    }
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
        return;
    }
    throw std::system_error(errno, std::generic_category(), "cannot read the keyboard");
}

}  // namespace quirlane::posix
