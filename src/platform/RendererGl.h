// RendererGl: the OpenGL side of the renderer: GPU copies of meshes and images, the
// shadow map, and the passes of a frame (shadow casters, sky, opaque, transparent).
// The Renderer service decides what to draw; this class only draws it. GL types stay in
// the .cpp (handles are plain integers here).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/GpuCache.h"
#include "platform/MeshData.h"
#include "platform/RenderMath.h"
#include "platform/ShaderLibrary.h"

namespace tl {

class MeshRenderer;
struct Material;

struct GpuMesh {
    unsigned vao = 0;  // 0: the mesh could not be used (it is drawn as nothing)
    unsigned vbo = 0;
    unsigned ibo = 0;
    int indexCount = 0;
    bool wideIndices = false;  // 32-bit indices
    bool skinned = false;
    BoundingSphere bounds;
    size_t bytes = 0;
};

struct GpuTexture {
    unsigned id = 0;     // 0: unusable image (drawn white)
    bool holes = false;  // some alpha below one half: drawn cut out
    size_t bytes = 0;
};

// One mesh to draw this frame.
struct DrawItem {
    const Material* material = nullptr;
    const GpuMesh* mesh = nullptr;
    unsigned texture = 0;  // 0: white
    bool cutout = false;   // the texture has holes
    glm::mat4 model{1.0f};
    float viewDepth = 0.0f;  // distance along the camera's view direction
    int boneSlot = -1;       // skinned: block of bone matrices in the frame's bone buffer
    bool mirrored = false;   // negative scale: the winding flips
};

// What the frame looks from and with.
struct FrameSetup {
    int width = 0;
    int height = 0;
    bool hasCamera = false;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec4 clearColor{0.0f};  // sRGB, used as is when there is no sky
    bool sky = false;
    glm::vec3 skyZenith{0.0f};   // linear
    glm::vec3 skyHorizon{0.0f};  // linear; also the fog colour
    glm::vec3 skyGround{0.0f};   // linear
    bool hasLight = false;
    glm::vec3 lightDirection{0.0f, 1.0f, 0.0f};  // towards the sun
    glm::vec3 lightColor{0.0f};                  // linear, intensity included
    glm::vec3 ambient{1.0f};                     // linear
    bool shadows = false;
    Shading shading = Shading::SOFT_SHADOWS;  // which programs light the surfaces
    ShadowFit shadow;
    float fogDensity = 0.0f;
    float exposure = 1.0f;
};

struct FrameCounts {
    int drawCalls = 0;
    int shadowDrawCalls = 0;
    long triangles = 0;
    int glErrors = 0;
};

class RendererGl {
public:
    RendererGl();
    ~RendererGl();
    RendererGl(const RendererGl&) = delete;
    RendererGl& operator=(const RendererGl&) = delete;

    // Needs the window's GL context current. False, with the reason, when the shaders do
    // not build or a shadow map of `shadowMapSize` cannot be made (0: no shadow map yet).
    bool Init(int shadowMapSize, std::string* error);
    // A new shadow map of this size (0 frees it). False when it cannot be made.
    bool SetShadowMapSize(int size);
    // Most anisotropy of textures, those already uploaded too (1: plain trilinear).
    void SetAnisotropy(float most);
    // Where the scene is drawn before the UI: straight into the window (0 samples, scale 1)
    // or into an off-screen buffer with `samples` and `scale` x the window's pixels,
    // resolved into the window at the end of Render.
    void SetSceneTarget(int samples, float scale);
    // Texture lookups of one texel from the nearest mip level instead of trilinear (8).
    void SetCheapTextures(bool cheap);
    // True when this GL runs on the CPU (llvmpipe and the like).
    bool softwareRenderer() const { return software_; }
    const std::string& rendererName() const { return rendererName_; }
    // Frees every GL object; the context must still be current.
    void Shutdown();

    // Uploads on first use; later calls return the cached copy. Unusable data is cached
    // as such (vao / id 0) and logged once.
    const GpuMesh& Mesh(const std::shared_ptr<const MeshData>& mesh);
    // Null or unusable images come back as a plain white texture without holes.
    GpuTexture Texture(const std::shared_ptr<const ImageData>& image);
    // Frees the copies of data that has died. Returns how many went.
    size_t Sweep();

    void Render(const FrameSetup& frame, const std::vector<DrawItem>& opaque,
                const std::vector<DrawItem>& transparent, const std::vector<DrawItem>& casters,
                const std::vector<glm::mat4>& bones, FrameCounts* counts);

    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }
    size_t meshUploads() const { return meshes_.uploads(); }
    size_t textureUploads() const { return textures_.uploads(); }
    float maxAnisotropy() const { return anisotropy_; }
    int sceneSamples() const { return sceneSamples_; }
    int shadowMapSize() const { return shadowSize_; }

private:
    GpuMesh UploadMesh(const MeshData& data);
    GpuTexture UploadTexture(const ImageData& image);
    static void FreeMesh(GpuMesh& m);
    static void FreeTexture(GpuTexture& t);
    void DrawShadowPass(const FrameSetup& frame, const std::vector<DrawItem>& casters,
                        FrameCounts* counts);
    void DrawSky(const FrameSetup& frame);
    void DrawSurfaces(const FrameSetup& frame, const std::vector<DrawItem>& items, bool transparent,
                      FrameCounts* counts);
    void UploadBones(const std::vector<glm::mat4>& bones);
    // Binds the scene's buffer (made or remade to fit), or the window. Returns the size.
    glm::ivec2 BindSceneTarget(int windowWidth, int windowHeight);
    void ResolveSceneTarget(int windowWidth, int windowHeight);
    void FreeSceneTarget();

    ShaderLibrary shaders_;
    GpuCache<MeshData, GpuMesh> meshes_;
    GpuCache<ImageData, GpuTexture> textures_;
    unsigned whiteTexture_ = 0;
    unsigned emptyVao_ = 0;  // the sky's triangle comes from gl_VertexID
    unsigned shadowFbo_ = 0;
    unsigned shadowTexture_ = 0;
    int shadowSize_ = 0;
    unsigned bonesUbo_ = 0;
    size_t bonesCapacity_ = 0;  // bytes
    float driverAnisotropy_ = 1.0f;  // most the driver offers
    float anisotropy_ = 1.0f;        // in use
    bool software_ = false;
    bool cheapTextures_ = false;
    std::string rendererName_;
    int sceneSamples_ = 0;
    float sceneScale_ = 1.0f;
    unsigned sceneFbo_ = 0;
    unsigned sceneColor_ = 0;  // renderbuffers
    unsigned sceneDepth_ = 0;
    glm::ivec2 sceneSize_{0};
    bool initialised_ = false;
};

}  // namespace tl
