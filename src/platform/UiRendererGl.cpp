// UiRendererGl: the UI's shader, buffers and texture copies.
#include "platform/UiRendererGl.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Font.h"
#include "platform/Log.h"
#include "platform/UiDrawList.h"

namespace tl {
namespace {

// Turns a finished UiDrawList into OpenGL draw calls. Render uploads the list's vertices and
// indices, then walks its commands in order, setting the scissor box and binding a texture for
// each one before drawing its range of indices. TextureFor picks that texture: a font's atlas, a
// picture, or a single white pixel for plain shapes. The GPU copies live in Impl, keyed by the
// address of their source and refreshed when the source's version differs from the one stored.
// Sweep, run from Render at a fixed interval, drops copies of pictures that no longer exist.
constexpr int kSweepEveryFrames = 300;  // how often copies of dropped pictures are freed

// Maps pixels to clip space: with a screen 1920 wide, x 480 becomes 480 / 1920 * 2 - 1 = -0.5. The
// y axis is not flipped, because the list already has y pointing up as OpenGL does.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec2 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec2 vParams;
void main() {
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vParams = aParams;
}
)";

// Glyphs are distance fields: the edge at 0.5, sharpened to about one screen pixel by the
// field's rate of change, so text stays crisp at every size. Glyph coordinates are atlas
// pixels (the atlas grows), pictures' are 0..1.
const char* const kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec2 vParams;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    if (vParams.x < 0.5) {
        fragColor = texture(uTex, vUv) * vColor;
        return;
    }
    vec2 uv = vUv / vec2(textureSize(uTex, 0));
    float d = texture(uTex, uv).r;
    float w = max(fwidth(d) * 0.7, 1e-4);
    float inside = smoothstep(0.5 - w, 0.5 + w, d);
    float outer = smoothstep(vParams.y - w, vParams.y + w, d);
    vec4 c = mix(vOutline, vColor, inside);
    fragColor = vec4(c.rgb, c.a * outer);
}
)";

// Returns the shader name even when compiling failed. The constructor goes on to link with it, and
// the failed link is then logged as well.
GLuint Compile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof(log), nullptr, log);
        Log::Error(std::string("ui: shader does not compile: ") + log);
    }
    return s;
}

// Leaves the new texture bound on the active texture unit, so a caller that needs another one
// there has to bind it again.
GLuint MakeTexture(GLint internalFormat, GLenum format, int w, int h, const void* pixels) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Rows are tightly packed. With OpenGL's default alignment of 4, a one-byte-per-pixel row 5
    // pixels wide would be read as 8 bytes, and the rows after it would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
    // Only level 0 is uploaded. The default minifying filter wants mipmaps, and without this line
    // the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

// Checks that the buffer holds four bytes for each pixel, since OpenGL reads width * height * 4
// bytes without knowing the buffer's length. A 2 by 3 image needs at least 24. The cast comes
// first so that the product is computed in size_t and not in int.
bool ImageUsable(const ImageData& img) {
    return img.width > 0 && img.height > 0 &&
           img.pixels.size() >= static_cast<size_t>(img.width) * img.height * 4;
}

}  // namespace

struct UiRendererGl::Impl {
    // The weak pointer lets the cache notice that a picture is gone without keeping it alive. Size
    // and version describe what was last uploaded to tex, not what the image holds now.
    struct Picture {
        std::weak_ptr<const ImageData> owner;
        GLuint tex = 0;
        uint32_t version = 0;
        int width = 0, height = 0;
    };
    // The size is kept beside the version so that a changed atlas of the same size can be
    // overwritten in place, while one that grew gets a new texture.
    struct Atlas {
        GLuint tex = 0;
        uint32_t version = 0;
        int width = 0, height = 0;
    };

    GLuint program = 0;
    GLint screenLoc = -1;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint white = 0;
    std::unordered_map<const ImageData*, Picture> pictures;
    std::unordered_map<const Font*, Atlas> atlases;
    int frames = 0;
    // Limits the warning about images without pixels to one per renderer; otherwise it would be
    // repeated for every draw of such an image.
    bool badImageLogged = false;

    GLuint TextureFor(const UiTexture& t);
    GLuint PictureTexture(const std::shared_ptr<const ImageData>& img, uint32_t version);
    GLuint AtlasTexture(Font& font);
    void Sweep();
};

// Has three outcomes: the cached texture as it is, the same texture with new pixels, or a new
// texture. An unusable image gets the white pixel and never enters the cache. The image pointer
// itself must not be null, as it is dereferenced at once.
GLuint UiRendererGl::Impl::PictureTexture(const std::shared_ptr<const ImageData>& img,
                                          uint32_t version) {
    if (!ImageUsable(*img)) {
        if (!badImageLogged) {
            badImageLogged = true;
            Log::Warning("ui: an image without pixels is drawn as a plain rectangle");
        }
        return white;
    }
    // A picture seen for the first time gets an empty entry here with tex 0, which fails both
    // tests below and ends in the branch that creates a texture.
    Picture& p = pictures[img.get()];
    // The map key is a bare address, and a new image may be allocated where a freed one was.
    // Locking the owner tells them apart: an expired owner means the entry belongs to the old
    // image, even if version and size happen to agree.
    const auto same = [&] {
        const auto held = p.owner.lock();
        return held && held == img;
    };
    if (p.tex && same() && p.version == version && p.width == img->width &&
        p.height == img->height) {
        return p.tex;
    }
    if (p.tex && same() && p.width == img->width && p.height == img->height) {
        // New frame of a video: same size, new pixels.
        glBindTexture(GL_TEXTURE_2D, p.tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img->width, img->height, GL_RGBA, GL_UNSIGNED_BYTE,
                        img->pixels.data());
    } else {
        // Reached when the size changed or the entry belonged to an earlier image at this address.
        // The old texture is deleted first, since its name is about to be overwritten and would be
        // lost.
        if (p.tex) glDeleteTextures(1, &p.tex);
        p.tex = MakeTexture(GL_RGBA8, GL_RGBA, img->width, img->height, img->pixels.data());
        p.width = img->width;
        p.height = img->height;
    }
    p.owner = img;
    p.version = version;
    return p.tex;
}

// Works like PictureTexture, with one byte per pixel. The data lands in the red channel, which is
// the one the fragment shader reads for glyphs.
GLuint UiRendererGl::Impl::AtlasTexture(Font& font) {
    const FontAtlas& a = font.atlas();
    Atlas& gpu = atlases[&font];
    if (gpu.tex && gpu.version == a.version) return gpu.tex;
    if (gpu.tex && gpu.width == a.width && gpu.height == a.height) {
        glBindTexture(GL_TEXTURE_2D, gpu.tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, a.width, a.height, GL_RED, GL_UNSIGNED_BYTE,
                        a.pixels.data());
    } else {
        if (gpu.tex) glDeleteTextures(1, &gpu.tex);
        gpu.tex = MakeTexture(GL_R8, GL_RED, a.width, a.height, a.pixels.data());
        gpu.width = a.width;
        gpu.height = a.height;
    }
    gpu.version = a.version;
    return gpu.tex;
}

// The font wins if a texture names both a font and an image. With neither, the white pixel leaves
// the vertex colour unchanged.
GLuint UiRendererGl::Impl::TextureFor(const UiTexture& t) {
    if (t.font) return AtlasTexture(*t.font);
    if (t.image) return PictureTexture(t.image, t.version);
    return white;
}

void UiRendererGl::Impl::Sweep() {
    for (auto it = pictures.begin(); it != pictures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.tex);
            // Erasing invalidates the iterator, so the loop carries on from the one that erase
            // returns.
            it = pictures.erase(it);
        } else {
            ++it;
        }
    }
}

UiRendererGl::UiRendererGl() : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    m.program = glCreateProgram();
    glAttachShader(m.program, vs);
    glAttachShader(m.program, fs);
    glLinkProgram(m.program);
    // The shaders stay attached, so OpenGL only marks them here and frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(m.program, GL_LINK_STATUS, &linked);
    if (!linked) Log::Error("ui: the UI shader does not link; the UI is not drawn");
    m.screenLoc = glGetUniformLocation(m.program, "uScreen");
    // glUniform1i acts on the program in use, so it has to be bound for this one call. Unit 0 is
    // the unit Render makes active before binding textures.
    glUseProgram(m.program);
    glUniform1i(glGetUniformLocation(m.program, "uTex"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    // The vertex array remembers this index buffer binding, so it must be made while the vertex
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, outline)));
    glEnableVertexAttribArray(4);
    // Reads two floats starting at mode, so the field that follows mode in UiVertex has to stay
    // directly behind it. The shader takes the second one as the distance at which the outline
    // ends.
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, mode)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    m.white = MakeTexture(GL_RGBA8, GL_RGBA, 1, 1, white);
}

UiRendererGl::~UiRendererGl() {
    Impl& m = *impl_;
    for (auto& [img, p] : m.pictures) glDeleteTextures(1, &p.tex);
    for (auto& [font, a] : m.atlases) glDeleteTextures(1, &a.tex);
    glDeleteTextures(1, &m.white);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
    glDeleteProgram(m.program);
}

void UiRendererGl::Render(const UiDrawList& list, glm::ivec2 drawable) {
    Impl& m = *impl_;
    lastDrawCalls_ = 0;
    // Runs before the early return, so dropped pictures are freed even while the UI is empty. The
    // first sweep comes on call 300.
    if (++m.frames % kSweepEveryFrames == 0) m.Sweep();
    if (list.commands().empty() || drawable.x <= 0 || drawable.y <= 0) return;

    glViewport(0, 0, drawable.x, drawable.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_FRAMEBUFFER_SRGB);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage adds up: 0.5 drawn over 0.5 leaves 0.5 + 0.5 *
    // 0.5 = 0.75. With the colour factors it would stay at 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m.program);
    const glm::vec2 screen = glm::max(list.screenSize(), glm::vec2(1.0f));
    glUniform2f(m.screenLoc, screen.x, screen.y);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);

    // The list is in layout pixels; the framebuffer may be denser (high-DPI).
    const glm::vec2 toDrawable = glm::vec2(drawable) / screen;
    bool scissor = false;
    for (const UiDrawCommand& cmd : list.commands()) {
        if (cmd.indexCount == 0) continue;
        if (cmd.clipped) {
            // Rounds outwards so that partly covered pixels are kept. At a scale of 1.5, a clip
            // from 10.5 to 20.5 becomes 15.75 to 30.75 and then 15 to 31, a box 16 pixels wide.
            const glm::vec2 lo = glm::floor(cmd.clip.min * toDrawable);
            const glm::vec2 hi = glm::ceil(cmd.clip.max * toDrawable);
            if (hi.x <= lo.x || hi.y <= lo.y) continue;  // clipped away entirely
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            glScissor(static_cast<GLint>(lo.x), static_cast<GLint>(lo.y),
                      static_cast<GLsizei>(hi.x - lo.x), static_cast<GLsizei>(hi.y - lo.y));
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        // The bind is needed even after an upload inside TextureFor, because a cached texture is
        // returned without being bound.
        glBindTexture(GL_TEXTURE_2D, m.TextureFor(cmd.texture));
        // With an index buffer bound, the last argument is a byte offset into it: firstIndex 6
        // gives 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<size_t>(cmd.firstIndex) * sizeof(uint32_t)));
        ++lastDrawCalls_;
    }
    // Leave the state as the 3D passes expect to find it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace tl
