// Screenshot: back-buffer read-back and PNG files (stb_image_write, compiled in here with
// static linkage so nothing clashes with another copy of stb in the program).
#include "platform/Screenshot.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/Window.h"

namespace tl {

// Turns the back buffer into PNG files from two callbacks on the window. The event handler only
// raises a flag, and the present hook does the work in OnPresent, for both the key and the timed
// request. Each picture passes through Capture, which reads the pixels with ReadBackBuffer and
// hands them to WritePng.
Screenshot::Screenshot(Window& window) : window_(window) {
    eventHandler_ = window_.AddEventHandler([this](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat)
            keyPressed_ = true;
    });
    presentHook_ = window_.AddPresentHook([this] { OnPresent(); });
}

Screenshot::~Screenshot() {
    // Both callbacks hold this object's pointer, so they have to be removed before it goes away.
    window_.RemoveEventHandler(eventHandler_);
    window_.RemovePresentHook(presentHook_);
}

void Screenshot::RequestAt(std::filesystem::path file, double seconds) {
    // Replaces a request that has not fired yet and clears the outcome of the previous one.
    request_ = Request{std::move(file), seconds};
    written_ = failed_ = false;
}

void Screenshot::OnPresent() {
    if (keyPressed_) {
        // Lowered before the capture, so a failed picture is not tried again on the next frame.
        // lastAutoFile_ then keeps the previous path.
        keyPressed_ = false;
        const std::filesystem::path file = AutoPath();
        if (Capture(file)) {
            lastAutoFile_ = file;
            Log::Info("screenshot: " + file.string());
        }
    }
    // The small margin absorbs rounding in the clock: a time summed from ten steps of 0.1 is
    // 0.9999999999999999 and still meets a request for 1.0.
    if (request_ && Time::time() + 1e-9 >= request_->seconds) {
        const Request r = *request_;
        // Cleared first so the request fires once. Quit follows whether or not the file was
        // written, and written_ and failed_ keep the result.
        request_.reset();
        written_ = Capture(r.file);
        failed_ = !written_;
        if (written_) Log::Info("screenshot: " + r.file.string());
        Runtime::Quit();
    }
}

bool Screenshot::Capture(const std::filesystem::path& file) {
    ImageData image;
    if (!ReadBackBuffer(window_.drawableWidth(), window_.drawableHeight(), &image)) {
        Log::Warning("screenshot: the frame could not be read back");
        return false;
    }
    std::string why;
    if (!WritePng(file, image, &why)) {
        Log::Warning("screenshot: cannot write " + file.string() + ": " + why);
        return false;
    }
    return true;
}

bool Screenshot::ReadBackBuffer(int width, int height, ImageData* out) {
    if (width <= 0 || height <= 0 || !out) return false;
    // Drains errors left by earlier drawing, so the check after glReadPixels covers only the calls
    // below.
    while (glGetError() != GL_NO_ERROR) {
    }
    out->width = width;
    out->height = height;
    // Widening before the multiplication avoids int overflow: 32768 by 16384 pixels need
    // 2147483648 bytes, one more than a 32-bit int holds.
    out->pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    // A multisampled back buffer is resolved into a plain one first: reading it directly
    // is not allowed everywhere.
    GLint samples = 0;
    // GL_SAMPLES describes the bound draw framebuffer, so the window's own one has to be bound
    // before the query.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &samples);
    GLuint fbo = 0, colour = 0;
    if (samples > 0) {
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  colour);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        // A multisample resolve cannot scale, so both rectangles have the same size.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    }
    // RGBA rows are a multiple of 4 bytes long, so this alignment adds no padding and the rows
    // fill the buffer exactly: a width of 3 gives 12 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out->pixels.data());
    // Read before the cleanup, so that errors from the calls below do not count against the
    // picture.
    const bool ok = glGetError() == GL_NO_ERROR;
    // Runs on failure too. The default framebuffer stays bound afterwards, whatever the caller had
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (colour) glDeleteRenderbuffers(1, &colour);
    if (!ok) return false;
    // GL's rows run bottom to top; ours top to bottom.
    const size_t row = static_cast<size_t>(width) * 4;
    // Swaps rows in pairs from the outside in. With a height of 5, rows 0 and 4 swap, then 1 and
    // 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = out->pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = out->pixels.data() + static_cast<size_t>(height - 1 - y) * row;
        std::swap_ranges(a, a + row, b);
    }
    // Alpha is the fourth byte of each pixel. Whatever blending left there would make the PNG
    // partly transparent.
    for (size_t i = 3; i < out->pixels.size(); i += 4) out->pixels[i] = 255;
    return true;
}

bool Screenshot::WritePng(const std::filesystem::path& file, const ImageData& image,
                          std::string* error) {
    // The encoder gets no buffer length and relies on the dimensions, so a mismatch must be caught
    // here.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        if (error) *error = "empty or malformed image";
        return false;
    }
    std::string bytes;
    // The encoder takes a plain function pointer, so the lambda captures nothing and receives the
    // string through context. Encoding into memory means a failed encode never touches the disk.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4)) {
        if (error) *error = "PNG encoding failed";
        return false;
    }
    // A bare file name has no folder to create.
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            if (error) *error = ec.message();
            return false;
        }
    }
    return WriteFileAtomic(file, bytes, error);
}

std::filesystem::path Screenshot::AutoPath() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // The remainder is the millisecond within the second: 5123 % 1000 gives 123. It keeps apart
    // the names of pictures taken within the same second.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&t, &local);
    char name[64];
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 print as 200001.
    std::snprintf(name, sizeof name, "touchline-%04d%02d%02d-%02d%02d%02d-%03d.png",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, static_cast<int>(ms));
    return DataDir::File("screenshots") / name;
}

}  // namespace tl
