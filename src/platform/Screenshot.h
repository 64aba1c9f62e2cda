// Screenshot: pictures of the finished frame as PNG files. F12 saves one into the data
// folder's "screenshots" (touchline-<date>-<time>.png); a timed request (the command line's
// --screenshot FILE --after SECONDS) saves one when game time reaches SECONDS and then
// asks the runtime to quit. Frames are read from the window's back buffer after every
// service has drawn (the UI included) and before the swap.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/MeshData.h"

namespace tl {

class Window;

class Screenshot {
public:
    // Hooks F12 and the present step of `window`, which must outlive this object.
    explicit Screenshot(Window& window);
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    // What F12 does: the next presented frame goes into the data folder (AutoPath).
    void RequestInDataFolder() { keyPressed_ = true; }
    // The file the last F12 picture went to (empty before the first).
    const std::filesystem::path& lastAutoFile() const { return lastAutoFile_; }

    // One picture into `file` at the first frame whose game time is at least `seconds`;
    // then Runtime::Quit.
    void RequestAt(std::filesystem::path file, double seconds);
    bool requestPending() const { return request_.has_value(); }
    bool requestWritten() const { return written_; }
    bool requestFailed() const { return failed_; }

    // The window's back buffer as RGBA rows top to bottom (alpha forced opaque). False
    // when it cannot be read.
    static bool ReadBackBuffer(int width, int height, ImageData* out);
    // PNG, written atomically; the folder is created. False, with the reason, on failure.
    static bool WritePng(const std::filesystem::path& file, const ImageData& image,
                         std::string* error = nullptr);
    // data folder / screenshots / touchline-YYYYMMDD-HHMMSS-mmm.png
    static std::filesystem::path AutoPath();

private:
    void OnPresent();
    bool Capture(const std::filesystem::path& file);

    struct Request {
        std::filesystem::path file;
        double seconds = 0.0;
    };
    Window& window_;
    int eventHandler_ = 0;
    int presentHook_ = 0;
    bool keyPressed_ = false;
    std::filesystem::path lastAutoFile_;
    std::optional<Request> request_;
    bool written_ = false;
    bool failed_ = false;
};

}  // namespace tl
