#pragma once

#include <windows.h>

#include <optional>

namespace quirlane::windows {

// The console's control events that end the program: Ctrl-C, Ctrl-Break, and the window closed
// (or the user logging off, or the system shutting down). The console calls its handler on a
// thread of its own; the handler only notes the event and wakes the program's waits, and the real
// work, handing the console back, happens in the program's own thread. For a closing window the
// handler then waits, a little, for the console to be handed back before the system ends the
// program.
class ControlEvents {
public:
    ControlEvents();
    ~ControlEvents();
    ControlEvents(const ControlEvents&) = delete;
    ControlEvents& operator=(const ControlEvents&) = delete;

    // Set once an event that ends the program has come: what the program's waits wait on besides
    // its keys.
    HANDLE signalled() const;
    // The event that came first, nothing while none has.
    std::optional<DWORD> ending() const;
    // Tells a handler waiting for a closing window that the console is handed back.
    static void consoleHandedBack();
};

// The event that ends the program, thrown once it has come, so that every destructor on the way
// to `main` runs and the console is handed back; it is no std::exception, so that no handler
// meant for failures can stop it.
struct EndingEvent {
    DWORD kind = CTRL_C_EVENT;
};

// The exit status of a program that Ctrl-C or Ctrl-Break ended, as Windows gives it to one ended
// by the default handler: STATUS_CONTROL_C_EXIT.
inline constexpr UINT controlCExitStatus = 0xC000013A;

}  // namespace quirlane::windows
