#include "support/game_process.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

namespace quirlane::testing {

GameProcess::GameProcess(const std::filesystem::path& binary,
                         const std::filesystem::path& directory, int rows, int columns,
                         std::string_view typedAhead)
    : terminal_(rows, columns) {
    terminal_.type(typedAhead);
    const std::string program = binary.string();
    const std::string folder = directory.string();
    if (tcgetattr(terminal_.programSide(), &settingsAtStart_) != 0) {
        throw std::system_error(errno, std::generic_category(), "tcgetattr");
    }
    pid_ = fork();
    if (pid_ < 0) {
        throw std::system_error(errno, std::generic_category(), "fork");
    }
    if (pid_ == 0) {
        // In the child only async-signal-safe calls until exec.
        const int tty = terminal_.programSide();
        setsid();
        ioctl(tty, TIOCSCTTY, 0);
        dup2(tty, STDIN_FILENO);
        dup2(tty, STDOUT_FILENO);
        dup2(tty, STDERR_FILENO);
        close(terminal_.emulatorSide());
        if (tty > STDERR_FILENO) {
            close(tty);
        }
        if (chdir(folder.c_str()) == 0) {
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        }
        _exit(127);
    }
}

GameProcess::~GameProcess() {
    if (!ended_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool GameProcess::readScreenUntil(VirtualTerminal& emulator, const std::function<bool()>& shown,
                                  std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!shown()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        emulator.feed(terminal_.readOutput(std::chrono::milliseconds(20)));
    }
    return true;
}

bool GameProcess::readScreenUntilText(VirtualTerminal& emulator, int row, int column,
                                      std::u32string_view text, std::chrono::milliseconds timeout) {
    const int last = column + static_cast<int>(text.size()) - 1;
    return readScreenUntil(
        emulator, [&] { return emulator.rowText(row, column, last) == text; }, timeout);
}

std::optional<int> GameProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ended_) {
        int status = 0;
        const pid_t got = waitpid(pid_, &status, WNOHANG);
        if (got == pid_) {
            ended_ = true;
            return status;
        }
        if (got < 0 && errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "waitpid");
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

}  // namespace quirlane::testing
