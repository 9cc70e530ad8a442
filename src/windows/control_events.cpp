#include "windows/control_events.h"

#include <atomic>

#include "windows/last_error.h"

namespace quirlane::windows {

namespace {

// The handler's state, which it reaches from the console's thread.
HANDLE signalledEvent = nullptr;
HANDLE handedBackEvent = nullptr;
std::atomic<DWORD> firstEvent{0};
std::atomic<bool> eventCame{false};

// How long the system is held from ending a program whose window closes: it gives a handler about
// five seconds.
constexpr DWORD closingWait = 4000;

BOOL WINAPI onControlEvent(DWORD kind) {
    bool none = false;
    if (eventCame.compare_exchange_strong(none, true)) {
        firstEvent = kind;
    }
    SetEvent(signalledEvent);
    if (kind != CTRL_C_EVENT && kind != CTRL_BREAK_EVENT) {
        // The program ends when this returns: it waits for the console to be handed back.
        WaitForSingleObject(handedBackEvent, closingWait);
    }
    return TRUE;
}

}  // namespace

ControlEvents::ControlEvents() {
    signalledEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    handedBackEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (signalledEvent == nullptr || handedBackEvent == nullptr ||
        !SetConsoleCtrlHandler(onControlEvent, TRUE)) {
        failWithLastError("cannot attend to the console's control events");
    }
}

ControlEvents::~ControlEvents() {
    SetConsoleCtrlHandler(onControlEvent, FALSE);
}

HANDLE ControlEvents::signalled() const {
    return signalledEvent;
}

std::optional<DWORD> ControlEvents::ending() const {
    if (!eventCame) {
        return std::nullopt;
    }
    return firstEvent.load();
}

void ControlEvents::consoleHandedBack() {
    if (handedBackEvent != nullptr) {
        SetEvent(handedBackEvent);
    }
}

}  // namespace quirlane::windows
