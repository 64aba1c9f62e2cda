// AudioWav: writes sound to a 16-bit PCM WAV file, to listen to synthesised clips and
// mixer output outside the game. Not used by the game itself.
#pragma once

#include <string>

#include "platform/AudioClip.h"

namespace tl {

class AudioWav {
public:
    // `interleaved` holds frames x channels samples in [-1, 1] (clipped beyond).
    // false when the file cannot be written.
    static bool Write(const std::string& path, const float* interleaved, long frames, int channels,
                      int sampleRate);
    static bool Write(const std::string& path, const AudioClip& clip);
};

}  // namespace tl
