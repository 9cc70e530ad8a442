#include "posix/raw_mode.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace quirlane::posix {

namespace {

termios rawSettingsFrom(termios settings, InterruptKey interrupt) {
    settings.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    if (interrupt == InterruptKey::raisesSigint) {
        // The interrupt key keeps the terminal's own setting; the other signal keys are
        // characters. Its signal flushes input and output as it does in any program.
        settings.c_lflag |= ISIG;
        settings.c_cc[VQUIT] = _POSIX_VDISABLE;
        settings.c_cc[VSUSP] = _POSIX_VDISABLE;
    } else {
        settings.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    }
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    settings.c_cflag |= CS8;
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    return settings;
}

// tcsetattr, once more if a signal interrupted it.
int applySettings(int fd, const termios& settings) {
    int result = 0;
    do {
        result = tcsetattr(fd, TCSANOW, &settings);
    } while (result != 0 && errno == EINTR);
    return result;
}

}  // namespace

RawMode::RawMode(int fd, InterruptKey interrupt, ForegroundWait waitForTheForeground)
    : fd_(fd), waitForTheForeground_(std::move(waitForTheForeground)) {
    if (!isatty(fd)) {
        return;
    }
    if (waitForTheForeground_) {
        waitForTheForeground_();
    }
    termios saved{};
    if (tcgetattr(fd, &saved) != 0) {
        return;
    }
    raw_ = rawSettingsFrom(saved, interrupt);
    // TCSANOW, not TCSAFLUSH: keys typed before the program started are the player's first keys.
    if (applyInTheForeground(raw_) != 0) {
        throw std::system_error(errno, std::generic_category(),
                                "cannot put the terminal in raw mode");
    }
    saved_ = saved;
    held_ = true;
    // Counted only now: until the switch the terminal goes on cooking keys as they arrive, and
    // in canonical mode it would not count a line still being typed. A key arriving in the
    // instant since the switch is counted too, which can only turn a Ctrl-J typed at that very
    // moment into Enter.
    int typedAhead = 0;
    if ((saved.c_iflag & ICRNL) != 0 && ioctl(fd, FIONREAD, &typedAhead) == 0 && typedAhead > 0) {
        cookedTypeahead_ = static_cast<std::size_t>(typedAhead);
    }
}

// The settings go back at once, not after pending output, which a vanished terminal never drains.
RawMode::~RawMode() {
    if (held_) {
        // Nothing is left to report a failure to while the program ends.
        applySettings(fd_, *saved_);
    }
}

std::optional<unsigned char> RawMode::interruptKey() const {
    if (!saved_ || (raw_.c_lflag & ISIG) == 0 || raw_.c_cc[VINTR] == _POSIX_VDISABLE) {
        return std::nullopt;
    }
    return raw_.c_cc[VINTR];
}

void RawMode::suspend() {
    if (!held_) {
        return;
    }
    if (applySettings(fd_, *saved_) != 0) {
        throw std::system_error(errno, std::generic_category(),
                                "cannot hand the terminal's settings back");
    }
    held_ = false;
}

void RawMode::resume() {
    if (!saved_) {
        return;
    }
    if (applyInTheForeground(raw_) != 0) {
        throw std::system_error(errno, std::generic_category(),
                                "cannot put the terminal back in raw mode");
    }
    held_ = true;
}

int RawMode::applyInTheForeground(const termios& settings) {
    for (;;) {
        if (waitForTheForeground_) {
            waitForTheForeground_();
        }
        if (tcsetattr(fd_, TCSANOW, &settings) == 0) {
            return 0;
        }
        if (errno != EINTR) {
            return -1;
        }
    }
}

}  // namespace quirlane::posix
