/*
 * Turns bytes read from the input into queued key events and hands them out in the order they were
 * decoded. Both pollKey and awaitKey settle a held-back key first and read only while the queue is
 * empty; pollKey reads without waiting, awaitKey sleeps between reads. Each successful read stamps
 * lastByte_, and the time since then decides when an incomplete key is given up.
 */
#include "platform/terminal_keys.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "console/program_end.h"

namespace quirlane::platform {

std::optional<console::KeyEvent> TerminalKeys::pollKey() {
    settleIfQuiet();
    if (keys_.empty()) {
        // At the end of the input nothing more arrives, and a signal waits for the next present:
        // `awaitKey` is where either is dealt with.
        readInput(0);
    }
    if (keys_.empty()) {
        return std::nullopt;
    }
    const console::KeyEvent key = keys_.front();
    keys_.pop_front();
    return key;
}

void TerminalKeys::awaitKey() {
    for (settleIfQuiet(); keys_.empty(); settleIfQuiet()) {
        int timeout = -1;
        if (decoder_.holdsIncompleteKey()) {
            const auto left = KeyDecoder::escapeWait - quietFor();
            // The wait may run out between settling and this subtraction; a negative rest, say -3
            // ms, would make poll wait without limit, so it becomes 0.
            timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        }
        const InputState state = readInput(timeout);
        if (state == InputState::signalled) {
            return;
        }
        // Keys released by the end of the input are handed out first; the next wait meets the end
        // again with an empty queue.
        if (state == InputState::ended && keys_.empty()) {
            console::endProgram();
        }
    }
}

TerminalKeys::InputState TerminalKeys::readInput(int timeoutMilliseconds) {
    std::array<pollfd, 2> watched{{{input_, POLLIN, 0}, {wake_, POLLIN, 0}}};
    const nfds_t count = wake_ >= 0 ? 2 : 1;
    if (poll(watched.data(), count, timeoutMilliseconds) < 0) {
        // Reported as open, so that awaitKey works out the remaining wait afresh.
        if (errno == EINTR) {
            return InputState::open;
        }
        throw std::system_error(errno, std::generic_category(), "cannot wait for the keyboard");
    }
    // Keys that have arrived are taken even when a signal came with them.
    const InputState state = watched[0].revents != 0 ? readArrived() : InputState::open;
    // An ended input outranks a waiting signal.
    if (state == InputState::open && count == 2 && watched[1].revents != 0) {
        return InputState::signalled;
    }
    return state;
}

TerminalKeys::InputState TerminalKeys::readArrived() {
    std::array<char, 4096> bytes;
    const ssize_t got = read(input_, bytes.data(), bytes.size());
    if (got > 0) {
        const auto count = static_cast<std::size_t>(got);
        // The count spans reads: with 10 cooked bytes and a read of 6, all 6 are converted and 4
        // remain for the next read. Later line feeds reach the decoder unchanged.
        const std::size_t cooked = std::min(count, cookedTypeahead_);
        std::replace(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cooked), '\n',
                     '\r');
        cookedTypeahead_ -= cooked;
        lastByte_ = std::chrono::steady_clock::now();
        queue(decoder_.feed(std::string_view(bytes.data(), count)));
        return InputState::open;
    }
    if (got == 0 || errno == EIO) {
        // End of file, or the terminal is gone: whatever was held back is all there will be.
        queue(decoder_.idle(KeyDecoder::escapeWait));
        return InputState::ended;
    }
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
        return InputState::open;
    }
    throw std::system_error(errno, std::generic_category(), "cannot read the keyboard");
}

void TerminalKeys::settleIfQuiet() {
    if (decoder_.holdsIncompleteKey()) {
        queue(decoder_.idle(quietFor()));
    }
}

std::chrono::milliseconds TerminalKeys::quietFor() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 lastByte_);
}

void TerminalKeys::queue(const std::vector<console::KeyEvent>& keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

}  // namespace quirlane::platform
