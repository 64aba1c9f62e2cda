// AudioWav: RIFF/WAVE writer (little-endian, PCM 16).
#include "platform/AudioWav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <unistd.h>

namespace tl {

namespace {

// Builds WAV bytes in a vector, low byte first whatever the host's byte order, and hands them to
// stdio. Whole-buffer writes and streams share Header and PutSamples, so both give the same
// layout. A stream goes through Open, any number of Appends and one Close: frames_ gathers the
// length that Close turns into the header's sizes. A failed write sets bad_, which stops further
// Appends and makes Close discard the temporary file.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xff));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

void PutTag(std::vector<uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

void Header(std::vector<uint8_t>& b, int channels, int sampleRate, uint32_t dataBytes) {
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, static_cast<uint32_t>(channels));
    Put32(b, static_cast<uint32_t>(sampleRate));
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    Put32(b, static_cast<uint32_t>(sampleRate * channels * 2));
    Put16(b, static_cast<uint32_t>(channels * 2));
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
}

void PutSamples(std::vector<uint8_t>& b, const float* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // NaN and infinities become silence; clamp would let a NaN through to lround, which has no
        // defined result for it.
        const float x = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps both ends in range and symmetric: 1 gives 32767 and -1 gives
        // -32767.
        const auto s = static_cast<int16_t>(std::lround(x * 32767.0f));
        Put16(b, static_cast<uint16_t>(s));
    }
}

}  // namespace

bool AudioWav::Write(const std::string& path, const float* interleaved, long frames, int channels,
                     int sampleRate) {
    if (!interleaved || frames < 0 || channels <= 0 || sampleRate <= 0) return false;
    const auto count = static_cast<uint32_t>(frames) * static_cast<uint32_t>(channels);
    const uint32_t dataBytes = count * 2;
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    Header(b, channels, sampleRate, dataBytes);
    PutSamples(b, interleaved, count);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // fclose stands first so that the file is closed even after a short write; it also reports
    // data that failed to flush.
    return std::fclose(f) == 0 && ok;
}

bool AudioWav::Write(const std::string& path, const AudioClip& clip) {
    return Write(path, clip.samples.data(), static_cast<long>(clip.samples.size()), 1,
                 clip.sampleRate);
}

// ---- Stream -------------------------------------------------------------------------------

AudioWav::Stream::~Stream() {
    // Close sets file_ to null, so a finished file is left alone here.
    if (!file_) return;
    std::fclose(file_);
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
}

bool AudioWav::Stream::Open(const std::string& path, int channels, int sampleRate,
                            std::string* error) {
    if (file_ || channels <= 0 || sampleRate <= 0) {
        if (error) *error = "bad stream settings";
        return false;
    }
    path_ = path;
    temp_ = path + ".part";
    file_ = std::fopen(temp_.c_str(), "wb");
    if (!file_) {
        if (error) *error = "cannot create " + temp_;
        return false;
    }
    channels_ = channels;
    frames_ = 0;
    bad_ = false;
    std::vector<uint8_t> head;
    Header(head, channels, sampleRate, 0);  // the sizes are put right on Close
    // A short header write does not fail Open; it surfaces in Close through bad_.
    bad_ = std::fwrite(head.data(), 1, head.size(), file_) != head.size();
    return true;
}

void AudioWav::Stream::Append(const float* interleaved, long frames) {
    if (!file_ || bad_ || !interleaved || frames <= 0) return;
    std::vector<uint8_t> b;
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels_);
    b.reserve(count * 2);
    PutSamples(b, interleaved, count);
    bad_ = std::fwrite(b.data(), 1, b.size(), file_) != b.size();
    frames_ += static_cast<uint64_t>(frames);
}

bool AudioWav::Stream::Close(std::string* error) {
    if (!file_) {
        if (error) *error = "the stream is not open";
        return false;
    }
    // The data chunk holds at most 4 GiB; a longer run keeps its first 4 GiB readable.
    const uint64_t bytes = frames_ * static_cast<uint64_t>(channels_) * 2;
    // Leaves room for the 36 added below, so the RIFF size peaks at 0xFFFFFFFF and does not wrap.
    const auto dataBytes = static_cast<uint32_t>(std::min<uint64_t>(bytes, 0xFFFFFFFFull - 36));
    std::vector<uint8_t> riff, data;
    Put32(riff, 36 + dataBytes);
    Put32(data, dataBytes);
    bool ok = !bad_;
    // Offsets 4 and 40 are where Header puts the RIFF and data sizes; they must change along with
    // its layout.
    ok = ok && std::fseek(file_, 4, SEEK_SET) == 0 && std::fwrite(riff.data(), 1, 4, file_) == 4;
    ok = ok && std::fseek(file_, 40, SEEK_SET) == 0 && std::fwrite(data.data(), 1, 4, file_) == 4;
    // The bytes are pushed to disk before the rename, so the final name does not come to point at
    // unwritten data.
    ok = ok && std::fflush(file_) == 0 && ::fsync(fileno(file_)) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    std::error_code ec;
    // Only a complete file replaces path_; on failure whatever was there before stays.
    if (ok) std::filesystem::rename(temp_, path_, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp_, ec);
        if (error) *error = "cannot write " + path_;
        return false;
    }
    return true;
}

}  // namespace tl
