// AudioWav: RIFF/WAVE writer (little-endian, PCM 16).
#include "platform/AudioWav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace tl {

namespace {

// Builds a whole WAV file in memory, a 44-byte header and then the samples, and writes it in one
// go. The Put helpers append byte by byte, low byte first, so the result doesn't depend on the
// machine's byte order. The clip overload passes its samples on as one channel.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xff));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

void PutTag(std::vector<uint8_t>& b, const char* tag) {
    // Copies exactly four characters, without the terminator.
    b.insert(b.end(), tag, tag + 4);
}

}  // namespace

bool AudioWav::Write(const std::string& path, const float* interleaved, long frames, int channels,
                     int sampleRate) {
    if (!interleaved || frames < 0 || channels <= 0 || sampleRate <= 0) return false;
    const auto count = static_cast<uint32_t>(frames) * static_cast<uint32_t>(channels);
    const uint32_t dataBytes = count * 2;
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own 8 bytes: 100 stereo frames give 400 data bytes, 436 here
    // and a file of 444.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, static_cast<uint32_t>(channels));
    Put32(b, static_cast<uint32_t>(sampleRate));
    Put32(b, static_cast<uint32_t>(sampleRate * channels * 2));
    Put16(b, static_cast<uint32_t>(channels * 2));
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (uint32_t i = 0; i < count; ++i) {
        const float x =
            std::isfinite(interleaved[i]) ? std::clamp(interleaved[i], -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767, and 0.5
        // rounds to 16384.
        const auto s = static_cast<int16_t>(std::lround(x * 32767.0f));
        Put16(b, static_cast<uint16_t>(s));
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // fclose stands first so the file is closed even after a short write, and its result catches
    // data that failed on the final flush.
    return std::fclose(f) == 0 && ok;
}

bool AudioWav::Write(const std::string& path, const AudioClip& clip) {
    return Write(path, clip.samples.data(), static_cast<long>(clip.samples.size()), 1,
                 clip.sampleRate);
}

}  // namespace tl
