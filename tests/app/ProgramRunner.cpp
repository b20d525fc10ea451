/*
 * Starts the program as a child process with a pipe on each standard stream, writes command lines
 * to it and gathers what it prints in two buffers. ReadLine and Wait both keep emptying the pipes,
 * because a child stuck on a full pipe would neither answer nor end. A descriptor of -1 means that
 * stream is closed. The exit status is stored once the child has been reaped, and from then on it
 * is neither waited for nor killed.
 */
#include "tests/app/ProgramRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace larkspur::testing {

namespace {
// Close-on-exec keeps the parent's ends out of the child. Otherwise the child would hold the write
// end of its own input and never see it end after CloseInput.
void Pipe(int fds[2]) {
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
}
}  // namespace

ProgramRunner::ProgramRunner(const std::vector<std::string>& args) {
    int in[2], out[2], err[2];
    Pipe(in);
    Pipe(out);
    Pipe(err);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 do not carry close-on-exec, so of the pipe ends just these three
    // survive into the program.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<std::string> all{LARKSPUR_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    // The pointers lead into the strings of all, which must not change from here until the spawn.
    // The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // posix_spawn returns its error code and does not report through errno, hence strerror(rc)
    // below.
    const int rc = posix_spawn(&pid_, LARKSPUR_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
    if (rc != 0) {
        pid_ = -1;
        throw std::runtime_error(std::string("cannot start " LARKSPUR_PROGRAM ": ") + std::strerror(rc));
    }
    ::signal(SIGPIPE, SIG_IGN);  // a program that ended must not end the test with it
}

ProgramRunner::~ProgramRunner() {
    // Once a status is stored the child has been reaped and its pid may belong to another process,
    // so it must not be signalled.
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        int ws = 0;
        ::waitpid(pid_, &ws, 0);
    }
    for (int fd : {in_, out_, err_})
        if (fd >= 0) ::close(fd);
}

void ProgramRunner::Send(const std::string& line) {
    if (in_ < 0) return;
    const std::string data = line + "\n";
    size_t done = 0;
    // A pipe may take just part of the data, so writing goes on from where it stopped. On an error
    // such as a closed pipe the rest is dropped, and the caller notices by the missing reply.
    while (done < data.size()) {
        const ssize_t n = ::write(in_, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

void ProgramRunner::CloseOutput() {
    if (out_ >= 0) ::close(out_);
    out_ = -1;
}

void ProgramRunner::CloseInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
}

// Waits up to timeoutMs for the first text, then takes what is already there without waiting. A
// hang-up also wakes poll; read then returns 0 and the descriptor is closed.
void ProgramRunner::DrainErrors(int timeoutMs) {
    if (err_ < 0) return;
    pollfd p{err_, POLLIN, 0};
    while (::poll(&p, 1, timeoutMs) > 0) {
        char buffer[4096];
        const ssize_t n = ::read(err_, buffer, sizeof buffer);
        if (n <= 0) {
            ::close(err_);
            err_ = -1;
            return;
        }
        errBuffer_.append(buffer, static_cast<size_t>(n));
        timeoutMs = 0;
    }
}

std::optional<std::string> ProgramRunner::ReadLine(std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // The buffer comes before the pipe: if one read brought "a\nb\n", the next call returns
        // "b" without polling, even when the output has closed since.
        if (auto eol = outBuffer_.find('\n'); eol != std::string::npos) {
            std::string line = outBuffer_.substr(0, eol);
            outBuffer_.erase(0, eol + 1);
            return line;
        }
        if (out_ < 0) return std::nullopt;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        // Standard error is emptied meanwhile, so a chatty program never blocks on it.
        pollfd p[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        // Waits at most a second at a time, after which the deadline is looked at again. With
        // standard error closed just the first entry is polled, and the second keeps its revents
        // of 0.
        const int ready = ::poll(p, err_ >= 0 ? 2 : 1, static_cast<int>(std::min<int64_t>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR) return std::nullopt;
        if (err_ >= 0 && (p[1].revents & (POLLIN | POLLHUP))) DrainErrors(0);
        if (p[0].revents & (POLLIN | POLLHUP)) {
            char buffer[65536];
            const ssize_t n = ::read(out_, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(out_);
                out_ = -1;
            } else {
                outBuffer_.append(buffer, static_cast<size_t>(n));
            }
        }
    }
}

nlohmann::json ProgramRunner::Ask(const std::string& command) {
    Send(command);
    const auto line = ReadLine();
    if (!line) {
        ADD_FAILURE() << "no reply to '" << command << "'; standard error:\n" << Errors();
        // Callers get an object even on failure, so their checks of its fields go on without a
        // crash.
        return nlohmann::json{{"ok", false}, {"error", "no reply"}};
    }
    // The false turns exceptions off: broken JSON comes back as a discarded value, tested next.
    auto reply = nlohmann::json::parse(*line, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        ADD_FAILURE() << "the reply to '" << command << "' is no JSON object: " << *line;
        return nlohmann::json{{"ok", false}, {"error", "not json"}};
    }
    return reply;
}

int ProgramRunner::Wait(std::chrono::seconds timeout) {
    if (status_) return *status_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Keep both pipes flowing while it ends.
        if (out_ >= 0) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 0) > 0) {
                char buffer[65536];
                const ssize_t n = ::read(out_, buffer, sizeof buffer);
                if (n <= 0) {
                    ::close(out_);
                    out_ = -1;
                } else {
                    outBuffer_.append(buffer, static_cast<size_t>(n));
                }
            }
        }
        // While standard error is open, this wait of up to 20 ms also keeps the loop from
        // spinning.
        DrainErrors(20);
        int ws = 0;
        const pid_t done = ::waitpid(pid_, &ws, WNOHANG);
        if (done == pid_) {
            DrainErrors(200);
            // Follows the shell's convention: exit code 3 gives 3, and death by signal 9 gives 128
            // + 9 = 137.
            status_ = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + (WIFSIGNALED(ws) ? WTERMSIG(ws) : 0);
            return *status_;
        }
    }
    // status_ stays empty here, so the destructor still kills and reaps the child.
    return -1;
}

std::string ProgramRunner::Errors() {
    DrainErrors(0);
    return errBuffer_;
}

RunResult RunToEnd(const std::vector<std::string>& args, std::chrono::seconds timeout) {
    ProgramRunner program(args);
    program.CloseInput();
    RunResult result;
    // Wait moves output into the buffer as it comes, and the ReadLine loop after it hands out
    // those lines.
    result.status = program.Wait(timeout);
    while (auto line = program.ReadLine(std::chrono::seconds(1))) result.out += *line + "\n";
    result.err = program.Errors();
    return result;
}

}  // namespace larkspur::testing
