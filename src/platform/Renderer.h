// Renderer: the runtime service that draws the scene. Every frame it clears the window and
// draws every active, visible MeshRenderer and SkinnedMeshRenderer from Camera::Current()
// (aspect of the window's drawable, so high-DPI screens get every pixel), lit by
// Light::Sun() with a shadow map fitted to the pitch, over a sky graded from the camera's
// clear colour. Opaque meshes go front to back, transparent ones back to front after them.
//
// Window runs only: add it after the Window's context exists and before the UI service
// and the Window itself (services draw in the order they were added). Headless runs have
// no Renderer at all, so nothing headless touches GL.
//
// GPU copies of MeshData and ImageData are made on first use, keyed by the data's
// address, and freed once the data dies (the cache holds weak pointers).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/GpuCache.h"
#include "platform/GraphicsQuality.h"
#include "platform/RenderMath.h"
#include "platform/RuntimeService.h"

namespace tl {

class MeshRenderer;
class RendererGl;
struct DrawItem;
struct FrameSetup;
struct Material;
struct MeshData;
struct ImageData;

struct RenderSettings {
    bool shadows = true;                               // the sun's shadow map
    int shadowMapSize = 2048;                          // texels per side; read by Create only
    int msaaSamples = 0;                               // scene samples; read by Create only
    float renderScale = 1.0f;                          // scene pixels per window pixel; Create only
    float anisotropy = 8.0f;                           // most texture anisotropy; Create only
    bool fastShadows = false;                          // one shadow lookup, not the soft kernel
    bool cheapShading = false;                         // lit at the vertices, one-texel lookups
    bool coarseMeshes = false;                         // MeshData::coarse for what is drawn small
    glm::vec3 shadowCentre{0.0f, 11.0f, 0.0f};         // middle of the box that receives shadows
    glm::vec3 shadowHalfExtents{40.0f, 12.0f, 60.0f};  // the pitch and its run-off (x, y, z)
    float fogDensity = 0.0016f;                        // per metre, towards the horizon; 0: none
    float exposure = 1.0f;                             // linear scale before the tone curve
};

struct RenderStats {
    int drawCalls = 0;  // main passes (sky not counted)
    int shadowDrawCalls = 0;
    int culled = 0;      // renderers outside both the view and the shadow map
    long triangles = 0;  // main passes
    size_t meshes = 0;   // GPU copies held now
    size_t textures = 0;
    size_t meshUploads = 0;  // copies made since the start
    size_t textureUploads = 0;
    int glErrors = 0;     // errors OpenGL reported in the frame (each kind logged once)
    float cpuMs = 0.0f;   // time in Draw: gathering, sorting and handing the frame to GL
    bool camera = false;  // a camera was found
};

class Renderer : public RuntimeService {
public:
    // Needs the open Window (its GL context current). nullptr, with the reason in `error`,
    // when the shaders do not build on this GL.
    static std::unique_ptr<Renderer> Create(const RenderSettings& settings = {},
                                            std::string* error = nullptr);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Draw() override;

    // Where a coarse stand-in takes over (RenderSettings::coarseMeshes): a footballer this
    // tall on screen has a face of a few pixels.
    static constexpr float kCoarseBelowPixels = 110.0f;

    // Shadow map, samples, scale and anisotropy of a graphics level, from the next frame.
    void ApplyQuality(const GraphicsQuality& quality);
    // The GL renderer's name (for Auto) and whether it runs on the CPU.
    const std::string& glRenderer() const;
    bool softwareRenderer() const;

    RenderSettings& settings() { return settings_; }
    const RenderStats& stats() const { return stats_; }  // of the last frame drawn
    float maxAnisotropy() const;

private:
    Renderer();
    int AppendBones(const std::vector<glm::mat4>* skin);
    // The mesh to draw for `r`: its coarse stand-in when that is allowed and the mesh would
    // be drawn under kCoarseBelowPixels tall.
    const std::shared_ptr<const MeshData>& Detail(const MeshRenderer& r, const BoundingSphere& b,
                                                  const FrameSetup& frame);
    void AddBlobShadow(const glm::vec3& at, float radius, const FrameSetup& frame);

    RenderSettings settings_;
    RenderStats stats_;
    std::unique_ptr<RendererGl> gl_;
    // Reused every frame.
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    std::vector<DrawItem> casters_;
    std::vector<glm::mat4> bones_;
    GpuCache<MeshData, std::shared_ptr<const MeshData>> coarse_;  // stand-ins made so far
    int bindPoseSlot_ = -1;
    // Round shadows on the ground for the level without a shadow map.
    std::shared_ptr<const MeshData> blobMesh_;
    std::shared_ptr<const ImageData> blobImage_;
    std::unique_ptr<Material> blobMaterial_;
};

}  // namespace tl
