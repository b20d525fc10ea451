/*
 * A thread of its own polls the descriptor, cuts the bytes into lines and queues them under a
 * mutex for Next. A second pipe ends the poll when the reader is destroyed.
 */
#include "app/LineReader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace larkspur {

LineReader::LineReader(int fd, std::function<void()> wake) : fd_(fd), wake_(std::move(wake)) {
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe to stop the input reader");
    thread_ = std::thread([this] { Run(); });
}

LineReader::~LineReader() {
    const char stop = 1;
    while (::write(stopPipe_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    // The join comes before the closes because the thread still polls the pipe.
    if (thread_.joinable()) thread_.join();
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

void LineReader::Run() {
    std::string pending;
    char buffer[4096];
    while (true) {
        pollfd p[2] = {{fd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        const int ready = ::poll(p, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        // Tested before the input, so a stop wins over bytes still waiting.
        if (ready > 0 && p[1].revents) break;
        const ssize_t n = ready < 0 ? -1 : ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;  // the end of the input, or it cannot be read any more
        pending.append(buffer, static_cast<size_t>(n));
        bool any = false;
        // One read may hold several lines or part of one: "a\r\nb" queues "a" and leaves "b"
        // pending.
        for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, eol);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            pending.erase(0, eol + 1);
            std::lock_guard lock(mutex_);
            lines_.push_back(std::move(line));
            any = true;
        }
        // Wakes once per read, after the lock is released.
        if (any && wake_) wake_();
    }
    {
        std::lock_guard lock(mutex_);
        if (!pending.empty()) lines_.push_back(pending);  // a last line without its line end
        ended_ = true;
    }
    // Also runs on a stop, so whatever `wake` uses must outlive the reader.
    if (wake_) wake_();
}

std::optional<std::string> LineReader::Next() {
    std::lock_guard lock(mutex_);
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

// The end counts only once Next has emptied the queue.
bool LineReader::Finished() const {
    std::lock_guard lock(mutex_);
    return ended_ && lines_.empty();
}

}  // namespace larkspur

namespace larkspur {

// Stays true after the end, even with no lines left.
bool LineReader::HasNews() const {
    std::lock_guard lock(mutex_);
    return ended_ || !lines_.empty();
}

}  // namespace larkspur
