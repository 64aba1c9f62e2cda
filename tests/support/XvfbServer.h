// XvfbServer: a private virtual X display for tests (and benchmarks) that need a window,
// started on a free display number (Xvfb picks it and reports it) and stopped by its PID at
// the end. Tests skip, with the reason, when Xvfb is not installed or does not start. The
// test harness owns the server, so a test judges the exit code of the program it runs,
// never a wrapper's clean-up.
#pragma once

#include <string>

#include <sys/types.h>

namespace tl::test {

class XvfbServer {
public:
    // Starts Xvfb with one 1280 x 720 x 24 screen and points DISPLAY at it.
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& display() const { return display_; }  // ":N"
    const std::string& error() const { return error_; }

    // The one server of this process, started on first use and ended when the process
    // exits (Xvfb also ends if the process dies first). DISPLAY points at it from then on.
    static XvfbServer& Shared();

private:
    pid_t pid_ = -1;
    pid_t owner_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace tl::test
