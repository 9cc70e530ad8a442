/*
 * Links the game to the page's JavaScript: output bytes go to its terminal, typing is taken from
 * its queue oldest first, and waits suspend the program so that the page can run. Times are
 * performance.now milliseconds stored as steady_clock points, so they compare with each other but
 * not with steady_clock::now.
 */
#include "wasm/page_bridge.h"

#include <emscripten.h>

#include <cstddef>

namespace {

// The page's script hangs its side of these calls on the module as `quirlanePage`.

EM_JS(double, pageNow, (), { return performance.now(); });

// slice copies the bytes out of the program's memory, so the page may keep them after the call.
EM_JS(void, pageWrite, (const char* bytes, std::size_t size),
      { Module.quirlanePage.write(HEAPU8.slice(bytes, bytes + size)); });

// -1 means an empty queue, which keeps it apart from a typing of zero bytes.
EM_JS(int, pageTypingSize, (), {
    const typing = Module.quirlanePage.typing;
    return typing.length > 0 ? typing[0].bytes.length : -1;
});

// The queue must not be empty, and `into` must have room for the size pageTypingSize just gave.
EM_JS(double, pageTakeTyping, (char* into), {
    const typing = Module.quirlanePage.typing.shift();
    HEAPU8.set(typing.bytes, into);
    return typing.time;
});

EM_ASYNC_JS(void, pageWaitForTyping, (double limit),
            { await Module.quirlanePage.waitForTyping(limit); });

EM_JS(int, pageRunAbandoned, (), { return Module.quirlanePage.abandoned ? 1 : 0; });

quirlane::platform::DecodedKeys::TimePoint fromMilliseconds(double milliseconds) {
    using Clock = std::chrono::steady_clock;
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::milli>(milliseconds)));
}

}  // namespace

namespace quirlane::platform::page {

DecodedKeys::TimePoint now() {
    return fromMilliseconds(pageNow());
}

void write(std::string_view bytes) {
    if (!bytes.empty()) {
        pageWrite(bytes.data(), bytes.size());
    }
}

std::optional<Typing> takeTyping() {
    const int size = pageTypingSize();
    if (size < 0) {
        return std::nullopt;
    }
    Typing typing;
    typing.bytes.resize(static_cast<std::size_t>(size));
    // Nothing suspends between the two calls, so the typing removed is the one measured.
    typing.time = fromMilliseconds(pageTakeTyping(typing.bytes.data()));
    return typing;
}

void waitForTyping(std::optional<std::chrono::milliseconds> limit) {
    // A negative number tells the page there is no limit.
    pageWaitForTyping(limit ? static_cast<double>(limit->count()) : -1.0);
}

void sleep(std::chrono::milliseconds duration) {
    emscripten_sleep(static_cast<unsigned>(duration.count()));
}

bool runAbandoned() {
    return pageRunAbandoned() != 0;
}

}  // namespace quirlane::platform::page
