// RunProcess: runs a shell command line and keeps what it printed, for the tests that drive
// the touchline executable itself.
#pragma once

#include <string>

namespace tl::test {

struct ProcessResult {
    int exitCode = -1;   // -1 when it could not start or did not exit normally
    std::string output;  // stdout and stderr, interleaved as printed
};

ProcessResult RunShell(const std::string& command);

}  // namespace tl::test
