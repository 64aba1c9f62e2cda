// UiRendererGl: draws a UiDrawList with OpenGL 3.3 in one pass over whatever is in the
// back buffer: alpha blended, no depth, scissored per batch. Pictures are uploaded on first
// use and again when their version changes, font atlases whenever they grew; copies of
// pictures nobody holds any more are freed. GL types stay in the .cpp. Construct and use it
// only with the window's GL context current.
#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace tl {

class UiDrawList;

class UiRendererGl {
public:
    UiRendererGl();
    ~UiRendererGl();
    UiRendererGl(const UiRendererGl&) = delete;
    UiRendererGl& operator=(const UiRendererGl&) = delete;

    // `drawable` is the framebuffer size in pixels; the list's coordinates are scaled to it.
    void Render(const UiDrawList& list, glm::ivec2 drawable);
    int lastDrawCalls() const { return lastDrawCalls_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int lastDrawCalls_ = 0;
};

}  // namespace tl
