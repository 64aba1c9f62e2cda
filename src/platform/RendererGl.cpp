// RendererGl: uploads and the passes of a frame on OpenGL 3.3 core.
#include "platform/RendererGl.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/GraphicsQuality.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MipChain.h"

namespace tl {

namespace {

// Interleaved vertex: every mesh uses it (rigid ones leave the bone fields zero).
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    uint8_t color[4];
    uint8_t joints[4];
    uint8_t weights[4];
};
// The fields add up without padding: 12 + 12 + 8 bytes of floats, then three groups of 4 bytes,
// makes 44. A new field has to change this sum and the attribute pointers in UploadMesh together.
static_assert(sizeof(Vertex) == 44);

// Bone slot s starts at byte s * kBoneBlockBytes, so a slot takes a full block of kMaxBones
// matrices even when its skeleton has fewer. Init checks this size against the driver's limits.
constexpr size_t kBoneBlockBytes = sizeof(glm::mat4) * ShaderLibrary::kMaxBones;

// Maps 0..1 to 0..255, and clamps what lies outside: 0.5 gives 127.5 + 0.5 = 128, and 3.0 gives
// 255. The clamp comes before the cast because converting an out-of-range float to uint8_t is
// undefined.
uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;  // NaN too
    return static_cast<uint8_t>(std::min(v, 1.0f) * 255.0f + 0.5f);  // rounded, v > 0
}

// The sRGB decoding curve: a straight piece near black, then a power curve. An input of 0.5 comes
// out at about 0.214.
float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Alpha is passed through because it is a blend weight and not an encoded light value.
glm::vec4 LinearColor(const glm::vec4& srgb) {
    return {SrgbToLinear(srgb.x), SrgbToLinear(srgb.y), SrgbToLinear(srgb.z), srgb.w};
}

// Trilinear (8 texels); cheap: the one texel of the nearest level, which a software GL
// fetches in a fraction of the time and which from the match cameras, minified, looks
// nearly the same.
GLint MinFilter(bool cheap) {
    // Both filters read mip levels, so they suit textures with a complete chain, which
    // UploadTexture provides. The white texture has a single level and gets its own filter in
    // Init.
    return cheap ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// These setters write to the program in use, so glUseProgram(p.id) has to come first. A negative
// location means the program has no such uniform, and the call is skipped. glm stores matrices by
// column as GL expects, hence no transpose.
void SetMat4(const ShaderProgram& p, Uniform u, const glm::mat4& m) {
    if (int l = p.location(u); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, &m[0][0]);
}
void SetMat3(const ShaderProgram& p, Uniform u, const glm::mat3& m) {
    if (int l = p.location(u); l >= 0) glUniformMatrix3fv(l, 1, GL_FALSE, &m[0][0]);
}
void SetVec4(const ShaderProgram& p, Uniform u, const glm::vec4& v) {
    if (int l = p.location(u); l >= 0) glUniform4f(l, v.x, v.y, v.z, v.w);
}
void SetVec3(const ShaderProgram& p, Uniform u, const glm::vec3& v) {
    if (int l = p.location(u); l >= 0) glUniform3f(l, v.x, v.y, v.z);
}
void SetVec2(const ShaderProgram& p, Uniform u, const glm::vec2& v) {
    if (int l = p.location(u); l >= 0) glUniform2f(l, v.x, v.y);
}
void SetFloat(const ShaderProgram& p, Uniform u, float v) {
    if (int l = p.location(u); l >= 0) glUniform1f(l, v);
}

}  // namespace

RendererGl::RendererGl() = default;

RendererGl::~RendererGl() {
    // Shutdown must have run while the context was current; here it may be gone.
}

// The limits are tested before any buffer or texture exists, so the early failures have just the
// shaders to release. Once initialised_ is set, a failure goes through Shutdown instead.
bool RendererGl::Init(int shadowMapSize, std::string* error) {
    if (!shaders_.Build(error)) return false;

    GLint blockSize = 0;
    glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &blockSize);
    if (blockSize < static_cast<GLint>(kBoneBlockBytes)) {
        if (error)
            *error = "uniform blocks too small for " + std::to_string(ShaderLibrary::kMaxBones) +
                     " bones";
        shaders_.Release();
        return false;
    }
    // Slots are bound at multiples of the block size, so each slot is aligned if the block itself
    // is a multiple of the alignment. With an alignment of 256 bytes, that means a multiple of
    // four 64-byte matrices.
    GLint alignment = 0;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    if (alignment > 0 && kBoneBlockBytes % static_cast<size_t>(alignment) != 0) {
        if (error) *error = "uniform buffer offsets must align to " + std::to_string(alignment);
        shaders_.Release();
        return false;
    }

    // glGetString can return null on failure, and a std::string must not be built from null.
    rendererName_ = [] {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        return std::string(name ? name : "");
    }();
    // This has to be known before SetAnisotropy below, which holds a software renderer at 1.
    software_ = Graphics::IsSoftwareRenderer(rendererName_);
    // Asking for the limit without the feature would raise a GL error. In that case
    // driverAnisotropy_ stays 1, which also keeps later code from setting the parameter.
    if (epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
        GLfloat most = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        driverAnisotropy_ = std::clamp(most, 1.0f, 16.0f);
    }
    // The request is cut to what the driver offers: a limit of 16 gives 8, a limit of 4 gives 4.
    // UploadTexture applies the stored value to each new texture.
    SetAnisotropy(8.0f);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mip levels. With this one level the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    // A core profile needs a vertex array bound for any draw, even the sky's, which reads no
    // vertex buffers.
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &bonesUbo_);
    // Set before the shadow map is tried, because Shutdown returns at once while this is false and
    // the failure path below relies on it.
    initialised_ = true;
    if (!SetShadowMapSize(shadowMapSize)) {
        if (error) *error = "no shadow-map framebuffer";
        Shutdown();
        return false;
    }
    return true;
}

// The old map is freed before the new one is made, so a failure leaves no shadow map at all.
// Render and DrawSurfaces test shadowFbo_ and then go on without shadows.
bool RendererGl::SetShadowMapSize(int size) {
    if (size > 0) {
        GLint maxTexture = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
        // A request of 10 becomes 64, and one above the driver's limit becomes that limit. The
        // inner max keeps the upper bound from falling below the lower one, which std::clamp does
        // not allow.
        size = std::clamp(size, 64, std::max(64, static_cast<int>(maxTexture)));
    } else {
        size = 0;
    }
    // Compared after clamping, so repeating an oversized request does not rebuild the map.
    if (size == shadowSize_ && (size == 0 || shadowFbo_)) return true;
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    shadowTexture_ = shadowFbo_ = 0;
    shadowSize_ = 0;
    if (size == 0) return true;
    shadowSize_ = size;
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // With the compare mode set below, linear filtering blends the results of neighbouring depth
    // comparisons, which softens the shadow edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of comparing a reference depth with the stored one: lit when the
    // reference is less than or equal. The shader has to read this texture through a shadow
    // sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has depth and no colour, so drawing and reading of colour are switched off
    // for it to count as complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    // The status belongs to the bound framebuffer, so it is read before the unbinding below.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("renderer: no shadow map of " + std::to_string(size) + " (status " +
                     std::to_string(status) + ")");
        glDeleteTextures(1, &shadowTexture_);
        glDeleteFramebuffers(1, &shadowFbo_);
        shadowTexture_ = shadowFbo_ = 0;
        shadowSize_ = 0;
        return false;
    }
    return true;
}

void RendererGl::SetAnisotropy(float most) {
    // A software rasteriser takes every anisotropic tap on the CPU; at the steep angles of
    // a net seen along the goal line one frame took minutes.
    const float want = software_ ? 1.0f : std::clamp(most, 1.0f, driverAnisotropy_);
    // The value in use is compared after clamping, so asking for 16 on a driver that offers 8 does
    // nothing the second time.
    if (want == anisotropy_) return;
    anisotropy_ = want;
    if (driverAnisotropy_ <= 1.0f) return;
    textures_.ForEach([&](GpuTexture& t) {
        // Unusable images are cached with id 0. Binding 0 would change the default texture
        // instead.
        if (!t.id) return;
        glBindTexture(GL_TEXTURE_2D, t.id);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
    });
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Changes the filter of the textures already uploaded; later ones pick it up from cheapTextures_
// in UploadTexture. Magnification is left linear in both modes.
void RendererGl::SetCheapTextures(bool cheap) {
    if (cheap == cheapTextures_) return;
    cheapTextures_ = cheap;
    textures_.ForEach([&](GpuTexture& t) {
        if (!t.id) return;
        glBindTexture(GL_TEXTURE_2D, t.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(cheapTextures_));
    });
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Only stores the wish and drops the old buffers. BindSceneTarget makes new ones at the next
// frame, when the window's size is known.
void RendererGl::SetSceneTarget(int samples, float scale) {
    samples = std::max(samples, 0);
    scale = std::clamp(scale, 0.25f, 1.0f);
    // The resolve into the window is one blit: it cannot both resolve and rescale.
    if (scale < 1.0f) samples = 0;
    // Both values are already in their final form here: 4 samples at scale 0.5 have become 0
    // samples at 0.5, so the same request again keeps the buffers.
    if (samples == sceneSamples_ && scale == sceneScale_) return;
    sceneSamples_ = samples;
    sceneScale_ = scale;
    FreeSceneTarget();
}

// The zeroed names carry meaning: sceneFbo_ == 0 tells BindSceneTarget to build and
// ResolveSceneTarget to do nothing.
void RendererGl::FreeSceneTarget() {
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
    sceneSize_ = glm::ivec2(0);
}

glm::ivec2 RendererGl::BindSceneTarget(int windowWidth, int windowHeight) {
    // With these settings no scene framebuffer exists, since SetSceneTarget frees it on each
    // change. The later resolve therefore finds nothing to copy.
    if (sceneSamples_ == 0 && sceneScale_ >= 1.0f) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return {windowWidth, windowHeight};
    }
    // Rounded to the nearest pixel: a width of 1279 at scale 0.5 is 639.5 and becomes 640. The
    // minimum of 1 covers a window of size 0, as an attachment without area makes a framebuffer
    // incomplete.
    const glm::ivec2 size(std::max(1, static_cast<int>(std::lround(windowWidth * sceneScale_))),
                          std::max(1, static_cast<int>(std::lround(windowHeight * sceneScale_))));
    // Rebuilt when the window's size or the settings have changed; otherwise the buffers are
    // reused from frame to frame.
    if (size != sceneSize_ || !sceneFbo_) {
        FreeSceneTarget();
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // Capped for the allocation alone: sceneSamples_ keeps the number asked for. Zero samples
        // gives ordinary single-sample storage, which the scaled mode uses.
        const int samples = std::min(sceneSamples_, static_cast<int>(most));
        glGenRenderbuffers(1, &sceneColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glGenRenderbuffers(1, &sceneDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x,
                                         size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &sceneFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  sceneColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  sceneDepth_);
        // On failure the settings fall back to drawing into the window, so the next frames take
        // the direct path above and do not try again until SetSceneTarget asks for something else.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::WarningOnce("renderer-scene-target",
                             "renderer: no off-screen scene buffer; drawing straight to the window");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            FreeSceneTarget();
            sceneSamples_ = 0;
            sceneScale_ = 1.0f;
            return {windowWidth, windowHeight};
        }
        sceneSize_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    return size;
}

// Copies colour alone; the scene's depth does not reach the window. A multisampled buffer has
// scale 1 and so matches the window, which GL demands of a resolving blit. A scaled one, say 640
// wide for a window of 1280, is stretched with linear filtering.
void RendererGl::ResolveSceneTarget(int windowWidth, int windowHeight) {
    if (!sceneFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sceneSize_.x, sceneSize_.y, 0, 0, windowWidth, windowHeight,
                      GL_COLOR_BUFFER_BIT, sceneSize_.x == windowWidth ? GL_NEAREST : GL_LINEAR);
    // Binds the window for both reading and drawing again, so that what is drawn next lands there.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Can be called twice, as the second call returns at once. Names are set to zero after deletion so
// that none is left pointing to an object that is gone.
void RendererGl::Shutdown() {
    if (!initialised_) return;
    meshes_.Clear([](GpuMesh& m) { FreeMesh(m); });
    textures_.Clear([](GpuTexture& t) { FreeTexture(t); });
    shaders_.Release();
    glDeleteTextures(1, &whiteTexture_);
    SetShadowMapSize(0);
    FreeSceneTarget();
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteBuffers(1, &bonesUbo_);
    whiteTexture_ = shadowTexture_ = shadowFbo_ = emptyVao_ = bonesUbo_ = 0;
    initialised_ = false;
}

// ---- uploads --------------------------------------------------------------------------------

const GpuMesh& RendererGl::Mesh(const std::shared_ptr<const MeshData>& mesh) {
    // The two callbacks give the cache its way to create and to free an entry. A mesh that
    // UploadMesh rejects yields an entry with vao 0 and no indices.
    return meshes_.Get(
        mesh, [this](const MeshData& d) { return UploadMesh(d); }, [](GpuMesh& m) { FreeMesh(m); });
}

// Returned by value because the white texture is a local built here and not a cache entry. Its
// holes flag is false, so a missing image does not lead to a cut-out shader.
GpuTexture RendererGl::Texture(const std::shared_ptr<const ImageData>& image) {
    const GpuTexture white{whiteTexture_, false, 0};
    if (!image) return white;
    const GpuTexture& t = textures_.Get(
        image, [this](const ImageData& i) { return UploadTexture(i); },
        [](GpuTexture& g) { FreeTexture(g); });
    return t.id ? t : white;
}

// Freeing deletes GL objects, so the context must be current here as well.
size_t RendererGl::Sweep() {
    return meshes_.Sweep([](GpuMesh& m) { FreeMesh(m); }) +
           textures_.Sweep([](GpuTexture& t) { FreeTexture(t); });
}

// All checks come before the first GL object is created, so a rejected mesh leaves nothing to
// free. The arrays are then packed into Vertex records and recorded, with their layout, in one
// vertex array object.
GpuMesh RendererGl::UploadMesh(const MeshData& data) {
    const size_t n = data.positions.size();
    // The reason is part of the log key, so each kind of fault is logged once, however many meshes
    // have it.
    auto reject = [](const std::string& why) {
        Log::WarningOnce("renderer-mesh-" + why, "renderer: a mesh is not drawn: " + why);
        return GpuMesh{};
    };
    if (n == 0) return reject("it has no vertices");
    // One NaN or infinity among the positions would also spoil the bounds computed from them.
    for (const glm::vec3& p : data.positions) {
        if (!Finite(p)) return reject("a position is not a finite number");
    }
    // The arrays handed to GL are kept from mesh to mesh: the crowd's are megabytes, and
    // fresh pages cost more than filling them.
    static std::vector<uint32_t> ownIndices;
    // Being static, these are shared by all calls, so uploads must stay on one thread. Their
    // contents last only until the next mesh.
    static std::vector<Vertex> vertices;
    static std::vector<uint16_t> narrow;
    const bool flat = data.normals.size() != n;  // its own corners per triangle, renumbered
    const std::vector<uint32_t>* source = &data.indices;
    if (data.indices.empty()) {
        // Without indices, each three positions in a row form a triangle and leftovers are
        // dropped: 8 positions give 6 indices.
        ownIndices.resize(n - n % 3);
        for (size_t i = 0; i < ownIndices.size(); ++i) ownIndices[i] = static_cast<uint32_t>(i);
        source = &ownIndices;
    } else if (flat) {
        // Copied because the flat path renumbers the indices further down and the mesh data is
        // const.
        ownIndices = data.indices;
        source = &ownIndices;
    }
    const std::vector<uint32_t>& indices = *source;
    if (indices.size() % 3 != 0) return reject("its index count is not a multiple of 3");
    // This must pass before the loops below, which use the indices to read positions unchecked.
    for (uint32_t i : indices) {
        if (i >= n) return reject("an index is out of range");
    }
    // An optional array counts when it has one entry per position. With any other length it is
    // ignored as a whole, and a warning is logged if it was not empty.
    const bool hasNormals = data.normals.size() == n;
    const bool hasUvs = data.uvs.size() == n;
    const bool hasColors = data.colors.size() == n;
    const bool skinned = data.joints.size() == n && data.weights.size() == n;
    if (!data.normals.empty() && !hasNormals)
        Log::WarningOnce("renderer-mesh-normals", "renderer: normal count differs; flat shading");
    if (!data.uvs.empty() && !hasUvs)
        Log::WarningOnce("renderer-mesh-uvs", "renderer: uv count differs; uvs dropped");
    if (!data.colors.empty() && !hasColors)
        Log::WarningOnce("renderer-mesh-colors", "renderer: colour count differs; white");
    if ((!data.joints.empty() || !data.weights.empty()) && !skinned)
        Log::WarningOnce("renderer-mesh-skin", "renderer: joint / weight counts differ; rigid");

    auto makeVertex = [&](uint32_t i) {
        Vertex v{};
        v.position = data.positions[i];
        // Up is the fallback for normals that are not finite or are too short to normalise, since
        // dividing by a length near zero would give garbage.
        v.normal = glm::vec3(0.0f, 1.0f, 0.0f);
        if (hasNormals && Finite(data.normals[i]) && glm::length(data.normals[i]) > 1e-6f)
            v.normal = glm::normalize(data.normals[i]);
        v.uv = hasUvs ? data.uvs[i] : glm::vec2(0.0f);
        const glm::vec4 c = hasColors ? data.colors[i] : glm::vec4(1.0f);
        v.color[0] = ToByte(c.x);
        v.color[1] = ToByte(c.y);
        v.color[2] = ToByte(c.z);
        v.color[3] = ToByte(c.w);
        if (skinned) {
            for (int k = 0; k < 4; ++k) {
                v.joints[k] = data.joints[i][k];
                v.weights[k] = ToByte(data.weights[i][k]);
            }
        }
        return v;
    };

    vertices.clear();
    if (hasNormals) {
        vertices.reserve(n);
        // Vertices keep the order of the positions, so the mesh's indices fit them unchanged.
        for (size_t i = 0; i < n; ++i) vertices.push_back(makeVertex(static_cast<uint32_t>(i)));
    } else {
        // Flat shading: every triangle gets its own corners with the face normal.
        vertices.reserve(indices.size());
        // A quad with indices 0 1 2, 0 2 3 becomes six vertices here, because its two shared
        // corners may need two different normals.
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const glm::vec3& a = data.positions[indices[t]];
            const glm::vec3& b = data.positions[indices[t + 1]];
            const glm::vec3& c = data.positions[indices[t + 2]];
            glm::vec3 normal = glm::cross(b - a, c - a);
            // A triangle with no area has a cross product of about zero and no direction of its
            // own, so it gets the up normal.
            normal = glm::length(normal) > 1e-12f ? glm::normalize(normal) : glm::vec3(0, 1, 0);
            for (int k = 0; k < 3; ++k) {
                Vertex v = makeVertex(indices[t + k]);
                v.normal = normal;
                vertices.push_back(v);
            }
        }
        // In this branch indices refers to ownIndices, so this also changes what is uploaded
        // below: 0 1 2 0 2 3 turns into 0 1 2 3 4 5. It has to come after the loop above, which
        // still needs the old numbers.
        for (size_t i = 0; i < ownIndices.size(); ++i) ownIndices[i] = static_cast<uint32_t>(i);
    }
    // Reached, for example, by a mesh of two positions without indices, where 2 - 2 % 3 leaves 0.
    if (indices.empty()) return reject("it has no triangles");

    GpuMesh m;
    m.bounds = ComputeBounds(data);
    m.skinned = skinned;
    m.indexCount = static_cast<int>(indices.size());
    // Counted after flat shading has split the corners: 30000 flat triangles make 90000 vertices
    // and need 32 bits. At 65535 vertices the highest index is 65534, which still fits in 16.
    m.wideIndices = vertices.size() > 65535;
    glGenVertexArrays(1, &m.vao);
    // From here until the unbinding, the vertex array records the attribute layout and the index
    // buffer. Drawing then needs just this one object bound.
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    const size_t vertexBytes = vertices.size() * sizeof(Vertex);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices.data(),
                 GL_STATIC_DRAW);
    const auto offset = [](size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    constexpr GLsizei stride = sizeof(Vertex);
    // The attribute numbers 0 to 5 are a contract with the inputs of the vertex shaders, so both
    // sides must change together.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE makes the shader see bytes as fractions, 255 as 1.0. The weights below use the same
    // conversion.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_BYTE, stride, offset(offsetof(Vertex, joints)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          offset(offsetof(Vertex, weights)));

    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    size_t indexBytes = 0;
    if (m.wideIndices) {
        indexBytes = indices.size() * sizeof(uint32_t);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices.data(),
                     GL_STATIC_DRAW);
    } else {
        // No value is cut off here: each index is below the vertex count, which is at most 65535
        // in this branch.
        narrow.assign(indices.begin(), indices.end());
        indexBytes = narrow.size() * sizeof(uint16_t);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), narrow.data(),
                     GL_STATIC_DRAW);
    }
    // The vertex array is released first. Unbinding the index buffer while it was still bound
    // would remove that buffer from it.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m.bytes = vertexBytes + indexBytes;
    return m;
}

GpuTexture RendererGl::UploadTexture(const ImageData& image) {
    // The positive sizes are tested first, so the conversion to size_t cannot wrap, and the
    // product is taken in size_t so that large images do not overflow an int.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log::WarningOnce("renderer-image",
                         "renderer: an image has a size that does not match "
                         "its pixels; drawn white");
        return {};
    }
    GpuTexture t;
    // Starts at the first alpha byte and steps by pixel. An alpha of 127 marks the image as having
    // holes, 128 does not, and one such pixel is enough to stop.
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
        if (image.pixels[i] < 128) {
            t.holes = true;
            break;
        }
    }
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // RGBA rows are multiples of 4 bytes, so this alignment adds no padding. It is shared GL
    // state, so it is set here and not assumed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows go up as they are: the first row (the picture's top) is v = 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels.data());
    // The smaller levels from the CPU: the same on every GL, and no blit shader for a
    // software GL to compile at start-up.
    const std::vector<ImageData> levels = MipChain(image);
    // Level 0 is the image itself, so levels[0] goes up as level 1.
    for (size_t i = 0; i < levels.size(); ++i) {
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_SRGB8_ALPHA8, levels[i].width,
                     levels[i].height, 0, GL_RGBA, GL_UNSIGNED_BYTE, levels[i].pixels.data());
    }
    // Tells GL where the chain ends. If it expected more levels than were uploaded, the texture
    // would be incomplete and unusable with a mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(cheapTextures_));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // At 1 the call is left out, since the driver may not know the parameter at all.
    if (anisotropy_ > 1.0f) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // An estimate: each level has about a quarter of the pixels before it, and 1 + 1/4 + 1/16 and
    // so on approaches 4/3. A 256 x 256 image counts as 349525 bytes.
    t.bytes = image.pixels.size() * 4 / 3;
    return t;
}

// The reset to an empty value means that freeing the same entry twice deletes nothing the second
// time.
void RendererGl::FreeMesh(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = GpuMesh{};
}

void RendererGl::FreeTexture(GpuTexture& t) {
    if (t.id) glDeleteTextures(1, &t.id);
    t = GpuTexture{};
}

// ---- the frame ------------------------------------------------------------------------------

void RendererGl::UploadBones(const std::vector<glm::mat4>& bones) {
    if (bones.empty()) return;
    const size_t bytes = bones.size() * sizeof(glm::mat4);
    glBindBuffer(GL_UNIFORM_BUFFER, bonesUbo_);
    if (bytes > bonesCapacity_) {
        // Half as much again is reserved so that a slowly growing number of bones does not enlarge
        // the buffer each frame: a need of 6400 bytes reserves 9600.
        bonesCapacity_ = bytes + bytes / 2;
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(bonesCapacity_), nullptr,
                     GL_STREAM_DRAW);
    } else {
        // Orphan last frame's storage so the driver need not wait for it.
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(bonesCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    // Fills the start of the fresh storage. Whatever lies beyond bytes has no defined content, so
    // an item's slot must lie within the matrices passed in.
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(bytes), bones.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

void RendererGl::Render(const FrameSetup& frame, const std::vector<DrawItem>& opaque,
                        const std::vector<DrawItem>& transparent,
                        const std::vector<DrawItem>& casters, const std::vector<glm::mat4>& bones,
                        FrameCounts* counts) {
    *counts = FrameCounts{};
    // Comes first because both the shadow pass and the surface passes bind ranges of this buffer.
    UploadBones(bones);
    // glClear obeys the scissor box and the write masks, so what an earlier drawer left set could
    // keep parts of the targets from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (frame.hasCamera && frame.shadows && shadowFbo_) DrawShadowPass(frame, casters, counts);

    // Must follow the shadow pass, which binds its own framebuffer and viewport.
    const glm::ivec2 size = BindSceneTarget(frame.width, frame.height);
    glViewport(0, 0, size.x, size.y);
    glClearColor(frame.clearColor.x, frame.clearColor.y, frame.clearColor.z, 1.0f);
    glClearDepth(1.0);
    // Done even without a camera, so such a frame shows the plain clear colour.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.hasCamera) {
        DrawSurfaces(frame, opaque, false, counts);
        // After the opaque pass, at the far plane: only the pixels nothing covers shade it.
        if (frame.sky) DrawSky(frame);
        // Last, so that these surfaces blend over both the opaque ones and the sky.
        DrawSurfaces(frame, transparent, true, counts);
    }
    ResolveSceneTarget(frame.width, frame.height);
    // The scene may have been drawn at a smaller size, so the viewport returns to the whole
    // window.
    glViewport(0, 0, frame.width, frame.height);

    // Leave a plain state for whoever draws next (the UI).
    glBindVertexArray(0);
    glUseProgram(0);
    // The shadow unit is cleared first and unit 0 is left active, the unit that GL starts with.
    glActiveTexture(GL_TEXTURE0 + ShaderLibrary::kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBufferBase(GL_UNIFORM_BUFFER, ShaderLibrary::kBonesBinding, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    // GL can hold several errors, so they are read until none is left. The bound of 16 ends the
    // loop if the driver keeps reporting one. All errors read are counted, but the log key is
    // shared, so just the first is logged.
    for (int i = 0; i < 16; ++i) {
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        ++counts->glErrors;
        Log::WarningOnce(
            "renderer-gl-error", "renderer: OpenGL reported error 0x" + [&] {
                char hex[16];
                std::snprintf(hex, sizeof hex, "%04X", e);
                return std::string(hex);
            }());
    }
}

void RendererGl::DrawShadowPass(const FrameSetup& frame, const std::vector<DrawItem>& casters,
                                FrameCounts* counts) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // Relies on the depth writes that Render has switched on, as a masked depth buffer would not
    // be cleared.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Both faces cast: nets, flags and single-sided pitch furniture have no back.
    glDisable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more for steep surfaces, so that a lit surface
    // does not shadow itself through rounding.
    glPolygonOffset(1.25f, 2.0f);
    glActiveTexture(GL_TEXTURE0 + ShaderLibrary::kTextureUnit);
    const ShaderProgram* current = nullptr;
    // A value that stands for nothing bound yet, so the first item binds its texture.
    unsigned boundTexture = ~0u;
    for (const DrawItem& item : casters) {
        const ShaderProgram& p = shaders_.Get(CasterShader(item.boneSlot >= 0, item.cutout));
        if (!p.id) continue;
        // A program keeps its uniform values, so those shared by the whole pass are set just when
        // the program changes. Casters grouped by shader therefore cost fewer calls.
        if (&p != current) {
            current = &p;
            glUseProgram(p.id);
            SetMat4(p, Uniform::ViewProjection, frame.shadow.viewProjection);
        }
        const unsigned tex = item.texture ? item.texture : whiteTexture_;
        if (tex != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, tex);
            boundTexture = tex;
        }
        SetMat4(p, Uniform::Model, item.model);
        SetVec2(p, Uniform::UvScale, item.material->uvScale);
        // Gives the shader this item's block alone: slot 2 starts at twice the block size. Rigid
        // items have slot -1 and skip this, which would otherwise give a negative offset.
        if (item.boneSlot >= 0) {
            glBindBufferRange(GL_UNIFORM_BUFFER, ShaderLibrary::kBonesBinding, bonesUbo_,
                              static_cast<GLintptr>(item.boneSlot * kBoneBlockBytes),
                              kBoneBlockBytes);
        }
        // The mesh and the material are read without a null check, so whoever fills the list must
        // set both.
        glBindVertexArray(item.mesh->vao);
        glDrawElements(GL_TRIANGLES, item.mesh->indexCount,
                       item.mesh->wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
        ++counts->shadowDrawCalls;
    }
    // Left on, the offset would shift the depth of the scene's surfaces too. The colour mask below
    // is equally needed again, for the clear of the scene.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void RendererGl::DrawSky(const FrameSetup& frame) {
    glEnable(GL_DEPTH_TEST);
    // The sky lies at the same depth as the cleared buffer, 1.0, so a strict less-than test would
    // reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const ShaderProgram& p = shaders_.Get(ShaderKind::Sky, frame.shading);
    if (!p.id) return;
    glUseProgram(p.id);
    SetMat4(p, Uniform::InverseViewProjection, glm::inverse(frame.viewProjection));
    SetVec3(p, Uniform::CameraPosition, frame.cameraPosition);
    SetVec3(p, Uniform::SkyZenith, frame.skyZenith);
    SetVec3(p, Uniform::SkyHorizon, frame.skyHorizon);
    SetVec3(p, Uniform::SkyGround, frame.skyGround);
    SetVec3(p, Uniform::LightDirection, frame.lightDirection);
    // Without a light the sun's colour is black, so the shader needs no separate case for it.
    SetVec3(p, Uniform::LightColor, frame.hasLight ? frame.lightColor : glm::vec3(0.0f));
    SetFloat(p, Uniform::Exposure, frame.exposure);
    glBindVertexArray(emptyVao_);
    // Three vertices without any buffer make one triangle, which is enough to cover the screen.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void RendererGl::DrawSurfaces(const FrameSetup& frame, const std::vector<DrawItem>& items,
                              bool transparent, FrameCounts* counts) {
    if (items.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (transparent) {
        glEnable(GL_BLEND);
        // Colour is blended as usual, but alpha adds the source in full. Over an opaque pixel, a
        // source alpha of 0.5 gives 0.5 + 1 * 0.5 = 1; with the colour's factors it would drop to
        // 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are tested against depth but do not write it, so one does not hide
        // another behind it. They blend in list order, so the list should run from far to near.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glActiveTexture(GL_TEXTURE0 + ShaderLibrary::kShadowUnit);
    // Binds 0 when there is no shadow map; ShadowOn is then 0 as well. The texture unit is made
    // active afterwards because the loop binds textures without choosing a unit.
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0 + ShaderLibrary::kTextureUnit);

    // The last value turns a fixed distance into a share of the depth range: with a range of 30 it
    // is 0.015 / 30 = 0.0005. The max and the test for a positive range prevent division by zero
    // when there are no shadows.
    const glm::vec3 shadowParams(
        frame.shadow.texelSize, 1.0f / static_cast<float>(std::max(shadowSize_, 1)),
        frame.shadow.depthRange > 0.0f ? 0.015f / frame.shadow.depthRange : 0.0f);
    // These remember the GL state so that calls which change nothing are skipped. They start as
    // unknown because the passes before this one leave culling and bindings in different states.
    const ShaderProgram* current = nullptr;
    unsigned boundTexture = ~0u;
    unsigned boundVao = ~0u;
    int cull = -1;    // unknown
    int mirror = -1;  // unknown
    for (const DrawItem& item : items) {
        const Material& mat = *item.material;
        const bool skinned = item.boneSlot >= 0;
        // Blending already hides what is fully transparent: no holes needed there.
        const ShaderProgram& p = shaders_.Get(
            SurfaceShader(mat.unlit, skinned, item.cutout && !transparent), frame.shading);
        if (!p.id) continue;
        if (&p != current) {
            current = &p;
            glUseProgram(p.id);
            SetMat4(p, Uniform::ViewProjection, frame.viewProjection);
            SetVec3(p, Uniform::CameraPosition, frame.cameraPosition);
            SetVec3(p, Uniform::LightDirection, frame.lightDirection);
            SetVec3(p, Uniform::LightColor, frame.hasLight ? frame.lightColor : glm::vec3(0.0f));
            // Without a light, ambient is full white, so surfaces show their own colour instead of
            // black.
            SetVec3(p, Uniform::Ambient, frame.hasLight ? frame.ambient : glm::vec3(1.0f));
            SetVec3(p, Uniform::FogColor, frame.skyHorizon);
            SetFloat(p, Uniform::FogDensity, frame.fogDensity);
            SetFloat(p, Uniform::Exposure, frame.exposure);
            SetMat4(p, Uniform::ShadowViewProjection, frame.shadow.viewProjection);
            SetVec3(p, Uniform::ShadowParams, shadowParams);
        }
        const int wantCull = mat.doubleSided ? 0 : 1;
        if (wantCull != cull) {
            if (wantCull) {
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
            } else {
                glDisable(GL_CULL_FACE);
            }
            cull = wantCull;
        }
        const int wantMirror = item.mirrored ? 1 : 0;
        if (wantMirror != mirror) {
            // The view mirrors the world (see Camera::ViewMatrix): triangles that wind
            // counter-clockwise about their normal show clockwise on screen.
            glFrontFace(wantMirror ? GL_CCW : GL_CW);
            mirror = wantMirror;
        }
        const unsigned tex = item.texture ? item.texture : whiteTexture_;
        if (tex != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, tex);
            boundTexture = tex;
        }
        SetMat4(p, Uniform::Model, item.model);
        // The inverse transpose keeps normals at right angles to a surface under uneven scale: a
        // model stretched by 2 along x needs its normals scaled by 0.5 there. It needs an
        // invertible model matrix, so no axis may have scale 0.
        SetMat3(p, Uniform::NormalMatrix, glm::transpose(glm::inverse(glm::mat3(item.model))));
        // Material colours are sRGB while lighting is worked out in linear values. Textures are
        // converted by GL through their sRGB format.
        SetVec4(p, Uniform::Color, LinearColor(mat.color));
        SetVec2(p, Uniform::UvScale, mat.uvScale);
        SetFloat(p, Uniform::Emission, mat.emission);
        SetFloat(p, Uniform::Specular, mat.specular);
        // All three must hold: the frame wants shadows, a map exists, and the material accepts
        // them. This is set per item because materials that share a program can differ.
        const bool shadowed = frame.shadows && shadowFbo_ && mat.receivesShadow;
        SetFloat(p, Uniform::ShadowOn, shadowed ? 1.0f : 0.0f);
        SetFloat(p, Uniform::TwoSided, mat.doubleSided ? 1.0f : 0.0f);
        if (skinned) {
            // Set for each skinned item, since two items can share a mesh and a program and still
            // have different poses.
            glBindBufferRange(GL_UNIFORM_BUFFER, ShaderLibrary::kBonesBinding, bonesUbo_,
                              static_cast<GLintptr>(item.boneSlot * kBoneBlockBytes),
                              kBoneBlockBytes);
        }
        if (item.mesh->vao != boundVao) {
            glBindVertexArray(item.mesh->vao);
            boundVao = item.mesh->vao;
        }
        glDrawElements(GL_TRIANGLES, item.mesh->indexCount,
                       item.mesh->wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
        ++counts->drawCalls;
        counts->triangles += item.mesh->indexCount / 3;
    }
    // Back to GL's default winding, since the loop leaves whatever its last item needed.
    glFrontFace(GL_CCW);
}

}  // namespace tl
