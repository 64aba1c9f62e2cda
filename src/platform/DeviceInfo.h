// DeviceInfo: what the machine says about itself, for the rules that spare weak devices.
#pragma once

#include <string>

namespace tl {

struct DeviceInfo {
    std::string os;       // the platform's name
    int memoryMb = 0;     // system memory
    float battery = -1;   // 0..1 while running on battery; -1 when unknown or on mains power
};

DeviceInfo QueryDevice();

}  // namespace tl
