/*
 * Fills a DeviceInfo from SDL's platform, memory and power queries.
 */
#include "platform/DeviceInfo.h"

#include <SDL.h>

namespace tl {

DeviceInfo QueryDevice() {
    DeviceInfo info;
    info.os = SDL_GetPlatform();
    info.memoryMb = SDL_GetSystemRAM();
    int percent = -1;
    // Off battery or at an unknown charge, battery stays -1.
    if (SDL_GetPowerInfo(nullptr, &percent) == SDL_POWERSTATE_ON_BATTERY && percent >= 0) {
        info.battery = static_cast<float>(percent) / 100.0f;
    }
    return info;
}

}  // namespace tl
