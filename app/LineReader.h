// Lines from standard input, read on a thread of their own so the frame loop never blocks on
// them. Each complete line is queued and the wake function called; the end of the input counts
// as a last, empty marker.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace larkspur {

class LineReader {
public:
    // Reads file descriptor `fd` until its end or until destroyed.
    LineReader(int fd, std::function<void()> wake);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line (without its line end), or nothing when none is waiting.
    std::optional<std::string> Next();
    // The input has ended and every line was taken.
    bool Finished() const;
    // A line waits, or the end of the input does: there is something to take.
    bool HasNews() const;

private:
    void Run();

    int fd_;
    std::function<void()> wake_;
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    bool ended_ = false;
    int stopPipe_[2] = {-1, -1};  // written to when the reader must stop
    std::thread thread_;
};

}  // namespace larkspur
