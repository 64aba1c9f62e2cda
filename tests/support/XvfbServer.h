// XvfbServer: a private virtual X display for tests that need a window, started on a free
// display number (Xvfb picks it and reports it) and stopped at the end. Tests skip, with
// the reason, when Xvfb is not installed or does not start.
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

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace tl::test
