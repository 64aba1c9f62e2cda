// AudioWav: writes sound to a 16-bit PCM WAV file, to listen to synthesised clips and
// mixer output outside the game: whole buffers at once, or a stream of mixed frames that
// grows for as long as a run lasts (the --audio-out capture).
#pragma once

#include <cstdint>
#include <cstdio>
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

    // A WAV written as it goes: into a temporary file beside `path`, renamed over it by
    // Close once the sizes in its header are right, so a run that dies leaves no half file.
    class Stream {
    public:
        Stream() = default;
        ~Stream();  // an unclosed stream is thrown away
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;

        // false, with the reason, when the file cannot be made.
        bool Open(const std::string& path, int channels, int sampleRate, std::string* error);
        // Appends frames x channels samples in [-1, 1] (clipped beyond). A failed write
        // marks the stream bad; Close then reports it.
        void Append(const float* interleaved, long frames);
        bool Close(std::string* error);
        bool isOpen() const { return file_ != nullptr; }
        uint64_t frames() const { return frames_; }

    private:
        std::FILE* file_ = nullptr;
        std::string path_;
        std::string temp_;
        int channels_ = 0;
        uint64_t frames_ = 0;
        bool bad_ = false;
    };
};

}  // namespace tl
