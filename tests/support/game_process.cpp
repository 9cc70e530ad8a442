#include "support/game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "support/process_status.h"

extern char** environ;

namespace quirlane::testing {

namespace {

std::string_view nameOf(std::string_view entry) {
    return entry.substr(0, entry.find('='));
}

// The tests' own environment with `overrides` put in, each replacing a variable of its name.
std::vector<std::string> environmentWith(const std::vector<std::string>& overrides) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view name = nameOf(*entry);
        if (std::none_of(overrides.begin(), overrides.end(),
                         [&](const std::string& added) { return nameOf(added) == name; })) {
            entries.emplace_back(*entry);
        }
    }
    entries.insert(entries.end(), overrides.begin(), overrides.end());
    return entries;
}

// A kilobyte figure of /proc/<pid>/status, such as "VmHWM:   3120 kB".
std::optional<long> statusKilobytes(const std::string& status, std::string_view field) {
    std::istringstream lines(status);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path builtGame() {
    return QUIRLANE_BINARY;
}

GameProcess::GameProcess(const std::filesystem::path& binary,
                         const std::filesystem::path& directory, const StartOptions& options)
    : terminal_(options.rows, options.columns) {
    terminal_.type(options.typedAhead);
    std::string program = binary.string();
    const std::string folder = directory.string();
    // Made before the fork: the child may only make async-signal-safe calls.
    std::vector<std::string> variables = environmentWith(options.environment);
    std::vector<char*> childEnvironment;
    for (std::string& variable : variables) {
        childEnvironment.push_back(variable.data());
    }
    childEnvironment.push_back(nullptr);
    std::vector<std::string> givenArguments = options.arguments;
    std::vector<char*> arguments{program.data()};
    for (std::string& argument : givenArguments) {
        arguments.push_back(argument.data());
    }
    arguments.push_back(nullptr);
    settingsAtStart_ = terminal_.settings();
    if (options.interruptKey) {
        settingsAtStart_.c_cc[VINTR] = *options.interruptKey;
        if (tcsetattr(terminal_.programSide(), TCSANOW, &settingsAtStart_) != 0) {
            throw std::system_error(errno, std::generic_category(), "tcsetattr");
        }
    }
    // The shell of a job tells the job's process number through this pipe.
    std::array<int, 2> jobPipe{-1, -1};
    const bool asJob = options.asShellJob || options.asBackgroundJob;
    if (asJob && pipe2(jobPipe.data(), O_CLOEXEC) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    child_ = fork();
    if (child_ < 0) {
        throw std::system_error(errno, std::generic_category(), "fork");
    }
    if (child_ == 0) {
        // In the child only async-signal-safe calls until exec.
        const int tty = terminal_.programSide();
        setsid();
        ioctl(tty, TIOCSCTTY, 0);
        const std::array<int, 3> streams{options.inputFd, options.outputFd, options.errorFd};
        for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
            const int given = streams[static_cast<std::size_t>(stream)];
            dup2(given >= 0 ? given : tty, stream);
        }
        close(terminal_.emulatorSide());
        if (tty > STDERR_FILENO) {
            close(tty);
        }
        for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
            if (streams[static_cast<std::size_t>(stream)] == StartOptions::closed) {
                close(stream);
            }
        }
        for (const int number : options.ignoredSignals) {
            signal(number, SIG_IGN);
        }
        if (asJob) {
            runAsShellJob(jobPipe[1], options.asBackgroundJob);
        }
        // Whatever else the test program has open is none of the program's: another game's
        // terminal would not hang up while this one held it, and a limit on open files would
        // count it.
        close_range(STDERR_FILENO + 1, ~0U, 0);
        for (const auto& [resource, limit] : options.limits) {
            const rlimit bound{limit, limit};
            if (setrlimit(resource, &bound) != 0) {
                _exit(126);
            }
        }
        if (chdir(folder.c_str()) == 0) {
            execve(program.c_str(), arguments.data(), childEnvironment.data());
        }
        _exit(126);
    }
    pid_ = child_;
    // Through syscall: glibc 2.36's <sys/pidfd.h> does not declare pidfd_open for C++.
    childEnd_ = static_cast<int>(syscall(SYS_pidfd_open, child_, 0));
    if (asJob) {
        close(jobPipe[1]);
        pid_t job = -1;
        const bool told = read(jobPipe[0], &job, sizeof job) == sizeof job;
        close(jobPipe[0]);
        if (!told) {
            throw std::runtime_error("the job's shell did not start the job");
        }
        pid_ = job;
    }
}

namespace {

// Set in the job's shell when the test asks it to bring its job to the foreground.
volatile sig_atomic_t foregroundAsked = 0;

extern "C" void askForForeground(int) {
    foregroundAsked = 1;
}

// The terminal's foreground given to `group`, as a shell does it: a shell that is not in the
// foreground itself would be stopped for it, were SIGTTOU not held off for the while.
void giveForeground(pid_t group) {
    struct sigaction ignoring {};
    ignoring.sa_handler = SIG_IGN;
    struct sigaction before {};
    sigaction(SIGTTOU, &ignoring, &before);
    tcsetpgrp(STDOUT_FILENO, group);  // the terminal even when the keys come from a pipe
    sigaction(SIGTTOU, &before, nullptr);
}

}  // namespace

// Called in the child: returns in the job, which is to exec the program, and in the shell waits
// for the job and ends as it ended. A job started in the background is brought to the foreground
// and continued, as by `fg`, when the shell gets SIGUSR1.
void GameProcess::runAsShellJob(int jobPipe, bool inBackground) {
    if (inBackground) {
        // Installed before the fork, so that the test's signal cannot come too early; the job
        // puts the default back before it starts the program.
        struct sigaction asking {};
        asking.sa_handler = askForForeground;
        sigaction(SIGUSR1, &asking, nullptr);
    }
    const pid_t job = fork();
    if (job < 0) {
        _exit(127);
    }
    if (job == 0) {
        setpgid(0, 0);
        if (inBackground) {
            signal(SIGUSR1, SIG_DFL);
        } else {
            // Brought to the foreground before the program starts, which would otherwise find
            // itself in the background and be stopped as soon as it set the terminal's modes.
            giveForeground(getpid());
        }
        return;
    }
    setpgid(job, job);
    [[maybe_unused]] const ssize_t told = write(jobPipe, &job, sizeof job);
    close_range(STDERR_FILENO + 1, ~0U, 0);
    int status = 0;
    while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
        if (foregroundAsked) {
            foregroundAsked = 0;
            giveForeground(job);
            kill(-job, SIGCONT);
        }
    }
    if (WIFSIGNALED(status)) {
        // Ends by the job's signal, so that the test sees the job's own end.
        signal(WTERMSIG(status), SIG_DFL);
        kill(getpid(), WTERMSIG(status));
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

void GameProcess::bringToForeground() {
    kill(child_, SIGUSR1);
}

GameProcess::~GameProcess() {
    if (!ended_) {
        kill(pid_, SIGKILL);
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    if (childEnd_ >= 0) {
        close(childEnd_);
    }
}

bool GameProcess::waitsToWrite() const {
    std::ifstream file("/proc/" + std::to_string(pid_) + "/wchan");
    std::string wchan;
    file >> wchan;
    return wchan == "n_tty_write" || wchan == "wait_woken" || wchan == "tty_write";
}

bool GameProcess::waitUntilStopped(std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (const std::optional<ProcessStatus> status = processStatus(pid_);
            status && status->state == 'T') {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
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
        rusage usage{};
        const pid_t got = wait4(child_, &status, WNOHANG, &usage);
        if (got == child_) {
            ended_ = true;
            peakResidentKilobytes_ = usage.ru_maxrss;  // kilobytes on Linux
            return status;
        }
        if (got < 0 && errno != EINTR) {
            throw std::system_error(errno, std::generic_category(), "waitpid");
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        if (childEnd_ < 0) {
            std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(5)));
            continue;
        }
        // Wakes the moment the child ends, which a test looping over many games feels.
        pollfd ended{childEnd_, POLLIN, 0};
        poll(&ended, 1, static_cast<int>(left.count()));
    }
    return std::nullopt;
}

bool GameProcess::typeWhileReading(std::string_view keys, VirtualTerminal& emulator,
                                   std::chrono::milliseconds timeout) {
    const int side = terminal_.emulatorSide();
    const int flags = fcntl(side, F_GETFL);
    // Not blocking while typing: a write the buffer cannot take whole would wait for the
    // program, which may itself be waiting for its output to be read.
    if (flags < 0 || fcntl(side, F_SETFL, flags | O_NONBLOCK) != 0) {
        throw std::system_error(errno, std::generic_category(), "fcntl");
    }
    struct BlockingAgain {
        int side, flags;
        ~BlockingAgain() { fcntl(side, F_SETFL, flags); }
    } blockingAgain{side, flags};

    constexpr std::size_t typedAtOnce = 1024;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!keys.empty()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        pollfd ready{side, POLLIN | POLLOUT, 0};
        const int events = poll(&ready, 1, 20);
        if (events < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        // Full buffers and no output: nobody reads the keys any more when the game has ended,
        // and they would only wait for the timeout.
        if (events == 0 && hasEnded()) {
            return false;
        }
        if ((ready.revents & POLLIN) != 0) {
            std::array<char, 65536> output;
            const ssize_t got = read(side, output.data(), output.size());
            if (got > 0) {
                emulator.feed(std::string_view(output.data(), static_cast<std::size_t>(got)));
            } else if (got < 0 && errno != EAGAIN && errno != EINTR) {
                throw std::system_error(errno, std::generic_category(), "reading the pty");
            }
        }
        if ((ready.revents & POLLOUT) != 0) {
            const ssize_t written = write(side, keys.data(), std::min(keys.size(), typedAtOnce));
            if (written > 0) {
                keys.remove_prefix(static_cast<std::size_t>(written));
            } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
                throw std::system_error(errno, std::generic_category(), "typing into the pty");
            }
        }
    }
    return true;
}

bool GameProcess::hasEnded() const {
    if (ended_) {
        return true;
    }
    // WNOWAIT leaves the process to waitForExit, which takes its status and its figures.
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == child_;
}

std::optional<GameProcess::MemoryInUse> GameProcess::memoryInUse() const {
    if (ended_) {
        return std::nullopt;
    }
    std::ifstream file("/proc/" + std::to_string(pid_) + "/status");
    std::stringstream status;
    status << file.rdbuf();
    // A process that has ended but is not yet waited for has no memory figures left.
    const std::optional<long> resident = statusKilobytes(status.str(), "VmRSS");
    const std::optional<long> peak = statusKilobytes(status.str(), "VmHWM");
    if (!resident || !peak) {
        return std::nullopt;
    }
    return MemoryInUse{*resident, *peak};
}

}  // namespace quirlane::testing
