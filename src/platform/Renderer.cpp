// Renderer: picks the camera, the sun and the meshes of the frame, culls and sorts them,
// and hands them to the GL side.
#include "platform/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshData.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderMath.h"
#include "platform/RendererGl.h"
#include "platform/ShaderLibrary.h"
#include "platform/Window.h"

namespace tl {

namespace {

// Gathers the scene's active mesh renderers into lists of DrawItem once a frame and hands them,
// with a FrameSetup and one shared bone array, to RendererGl. Create and ApplyQuality push the
// settings to the GL side, while Draw reads the rest from settings_ as it runs. Draw fills the
// camera and sun fields of the frame first, because culling, mesh detail and blob shadows read
// them, then gathers, sorts, renders and sweeps the caches. The items hold raw pointers to
// materials and GPU meshes, so the lists are emptied and rebuilt each frame.
constexpr glm::vec4 kNoCameraColour{0.06f, 0.07f, 0.08f, 1.0f};

// The sRGB decoding curve: a straight line near black, a power above it. For example 0.5 becomes
// about 0.214. Negative input takes the straight branch, so pow never gets a negative base.
float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

glm::vec3 Linear(const glm::vec4& srgb) {
    return {SrgbToLinear(srgb.x), SrgbToLinear(srgb.y), SrgbToLinear(srgb.z)};
}

}  // namespace

Renderer::Renderer() : gl_(std::make_unique<RendererGl>()) {
    // A ground-level square (y up, 2 m across) and a soft round spot to paint on it.
    auto mesh = std::make_shared<MeshData>();
    mesh->positions = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    mesh->normals.assign(4, glm::vec3(0, 1, 0));
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles wind counter-clockwise seen from above, which agrees with the upward normals.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    blobMesh_ = mesh;
    auto image = std::make_shared<ImageData>();
    constexpr int kSize = 32;
    image->width = image->height = kSize;
    image->pixels.resize(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Distance of the pixel's centre from the image's centre, in units of half the width:
            // pixel 0 sits at -0.97 on its axis and pixel 31 at +0.97. Corners come out at about
            // 1.37, so the clamp below makes them fully clear.
            const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) / (kSize * 0.5f) - 1.0f);
            const float a = glm::clamp(1.0f - d, 0.0f, 1.0f);
            uint8_t* p = image->at(x, y);
            p[0] = p[1] = p[2] = 0;
            // Smoothstep of a, flat at both ends, so the spot has no visible rim or peak: a = 0.5
            // gives 127.5, stored as 128.
            p[3] = static_cast<uint8_t>(std::lround(255.0f * a * a * (3.0f - 2.0f * a)));
        }
    }
    blobImage_ = image;
    blobMaterial_ = std::make_unique<Material>();
    blobMaterial_->texture = blobImage_;
    blobMaterial_->unlit = true;
    blobMaterial_->transparent = true;
    blobMaterial_->doubleSided = true;
    blobMaterial_->castsShadow = false;
    blobMaterial_->receivesShadow = false;
    blobMaterial_->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.55f);
}

// Queues one flat spot under an object. The height of `at` only sets the size; the spot itself
// lies just above y = 0, so the ground is taken to be level there.
void Renderer::AddBlobShadow(const glm::vec3& at, float radius, const FrameSetup& frame) {
    // Higher up (a header, a lofted ball) the spot grows fainter by shrinking.
    const float lift = glm::clamp(1.0f - std::max(at.y, 0.0f) / 4.0f, 0.35f, 1.0f);
    // An object 2 m up gets half the radius; from 2.6 m up the factor stays at 0.35, and below the
    // ground it stays at 1.
    const float r = radius * lift;
    const glm::vec3 centre(at.x, 0.02f, at.z);
    const GpuMesh& mesh = gl_->Mesh(blobMesh_);
    if (!mesh.vao) return;
    DrawItem item;
    item.material = blobMaterial_.get();
    item.mesh = &mesh;
    item.texture = gl_->Texture(blobImage_).id;
    // Column-major: the square reaches 1 m from its middle, so scaling x and z by r gives a spot
    // of radius r. The last four numbers are the translation.
    item.model = glm::mat4(r, 0, 0, 0, 0, 1, 0, 0, 0, 0, r, 0, centre.x, centre.y, centre.z, 1);
    // The camera looks down -z, so the sign is turned to make depth grow with distance, as the
    // sorting in Draw expects.
    item.viewDepth = -(frame.view * glm::vec4(centre, 1.0f)).z;
    transparent_.push_back(item);
}

std::unique_ptr<Renderer> Renderer::Create(const RenderSettings& settings, std::string* error) {
    if (!Window::Current()) {
        if (error) *error = "no window (the renderer needs its OpenGL context)";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. If Init fails, r is destroyed on
    // return and the destructor still calls Shutdown, which therefore has to cope with a
    // half-finished Init.
    auto r = std::unique_ptr<Renderer>(new Renderer());
    r->settings_ = settings;
    std::string why;
    if (!r->gl_->Init(settings.shadows ? settings.shadowMapSize : 0, &why)) {
        if (error) *error = "the renderer cannot start on this OpenGL: " + why;
        return nullptr;
    }
    r->gl_->SetAnisotropy(settings.anisotropy);
    r->gl_->SetSceneTarget(settings.msaaSamples, settings.renderScale);
    Log::Debug("renderer: shadow map " + std::to_string(r->gl_->shadowMapSize()) + ", " +
               std::to_string(static_cast<int>(r->gl_->maxAnisotropy())) + "x anisotropy, " +
               std::to_string(settings.msaaSamples) + "x MSAA");
    return r;
}

// Fog, exposure and the shadow box are not part of a quality level and keep their values.
void Renderer::ApplyQuality(const GraphicsQuality& q) {
    settings_.shadows = q.shadowMapSize > 0;
    settings_.shadowMapSize = q.shadowMapSize;
    settings_.msaaSamples = q.msaaSamples;
    settings_.renderScale = q.renderScale;
    settings_.anisotropy = q.anisotropy;
    settings_.fastShadows = q.fastShadows;
    settings_.cheapShading = q.cheapShading;
    settings_.coarseMeshes = q.coarseMeshes;
    gl_->SetCheapTextures(q.cheapShading);
    // When the map cannot be had at this size, shadows go off, and Draw then falls back to blob
    // shadows for materials that ask for them.
    if (!gl_->SetShadowMapSize(q.shadowMapSize)) settings_.shadows = false;
    gl_->SetAnisotropy(q.anisotropy);
    gl_->SetSceneTarget(q.msaaSamples, q.renderScale);
    Log::Debug(std::string("renderer: graphics ") + Graphics::Name(q.level) + ", shadow map " +
               std::to_string(gl_->shadowMapSize()) + ", " + std::to_string(q.msaaSamples) +
               "x MSAA, scale " + std::to_string(q.renderScale));
}

const std::string& Renderer::glRenderer() const {
    return gl_->rendererName();
}

bool Renderer::softwareRenderer() const {
    return gl_->softwareRenderer();
}

Renderer::~Renderer() {
    // Without the window the context, and every GL object with it, is already gone.
    if (Window::Current()) gl_->Shutdown();
}

float Renderer::maxAnisotropy() const {
    return gl_->maxAnisotropy();
}

const std::shared_ptr<const MeshData>& Renderer::Detail(const MeshRenderer& r,
                                                        const BoundingSphere& b,
                                                        const FrameSetup& frame) {
    if (!settings_.coarseMeshes || !r.mesh->coarse) return r.mesh;
    // Tall on screen: the sphere's diameter over the view depth, in pixels.
    const float depth = -(frame.view * glm::vec4(b.centre, 1.0f)).z;
    // The camera is inside the sphere, or the sphere is beside or behind it: the division below
    // would give a huge, infinite or negative size.
    if (depth <= b.radius) return r.mesh;
    const float pixels = 2.0f * b.radius / depth * frame.projection[1][1] * 0.5f *
                         static_cast<float>(frame.height);
    if (pixels >= kCoarseBelowPixels) return r.mesh;
    const std::shared_ptr<const MeshData>& coarse = coarse_.Get(
        r.mesh, [](const MeshData& fine) { return fine.coarse(); },
        [](std::shared_ptr<const MeshData>& m) { m.reset(); });
    return coarse ? coarse : r.mesh;
}

// Returns the index of a block of kMaxBones matrices in bones_. The array's size stays a multiple
// of the block, so size / kBlock is the next free slot. Renderers without a pose share one block
// of identities, made at the first need in a frame.
int Renderer::AppendBones(const std::vector<glm::mat4>* skin) {
    constexpr size_t kBlock = ShaderLibrary::kMaxBones;
    if (!skin || skin->empty()) {
        if (bindPoseSlot_ < 0) {
            bindPoseSlot_ = static_cast<int>(bones_.size() / kBlock);
            bones_.resize(bones_.size() + kBlock, glm::mat4(1.0f));
        }
        return bindPoseSlot_;
    }
    const int slot = static_cast<int>(bones_.size() / kBlock);
    // Bones past kMaxBones are dropped; a shorter skin is padded with identities below to keep the
    // next slot aligned.
    const size_t used = std::min(skin->size(), kBlock);
    bones_.insert(bones_.end(), skin->begin(), skin->begin() + static_cast<long>(used));
    bones_.resize(bones_.size() + (kBlock - used), glm::mat4(1.0f));
    return slot;
}

void Renderer::Draw() {
    const auto started = std::chrono::steady_clock::now();
    Window* window = Window::Current();
    if (!window) {
        Log::WarningOnce("renderer-no-window", "renderer: no window to draw into");
        return;
    }
    FrameSetup frame;
    frame.width = window->drawableWidth();
    frame.height = window->drawableHeight();
    if (frame.width <= 0 || frame.height <= 0) return;  // minimised

    opaque_.clear();
    transparent_.clear();
    casters_.clear();
    bones_.clear();
    // Must be reset together with bones_, or the slot kept from the last frame would point at
    // another figure's bones or past the end.
    bindPoseSlot_ = -1;
    int culled = 0;

    Camera* camera = Camera::Current();
    frame.clearColor = camera ? camera->clearColor : kNoCameraColour;
    if (camera) {
        const float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
        frame.hasCamera = true;
        frame.view = camera->ViewMatrix();
        frame.projection = camera->ProjectionMatrix(aspect);
        frame.viewProjection = frame.projection * frame.view;
        frame.cameraPosition = camera->transform().position();
        frame.fogDensity = std::max(settings_.fogDensity, 0.0f);
        frame.exposure = settings_.exposure > 0.0f ? settings_.exposure : 1.0f;
        // cheapShading wins when both flags are set.
        frame.shading = settings_.cheapShading   ? Shading::VERTEX_LIT
                        : settings_.fastShadows ? Shading::FAST_SHADOWS
                                                : Shading::SOFT_SHADOWS;

        // The sky is graded from the clear colour: deeper overhead, hazier at the horizon,
        // where the fog meets it.
        const glm::vec3 base = Linear(camera->clearColor);
        frame.sky = camera->skyGradient;
        frame.skyZenith = base * 0.78f;
        frame.skyHorizon = glm::mix(base, glm::vec3(0.80f, 0.84f, 0.88f), 0.5f);
        frame.skyGround = frame.skyHorizon * 0.6f;
        if (!frame.sky) frame.skyHorizon = base;  // fog towards the flat background

        if (Light* sun = Light::Sun()) {
            // The direction light travels in, which the shadow fit takes; the frame stores the
            // opposite, pointing at the sun.
            const glm::vec3 travel = glm::normalize(sun->transform().forward());
            frame.hasLight = true;
            frame.lightDirection = -travel;
            frame.lightColor = sun->color * std::max(sun->intensity, 0.0f);
            frame.ambient = sun->ambient;
            frame.shadows = settings_.shadows && sun->castsShadows && gl_->shadowMapSize() > 0;
            if (frame.shadows) {
                frame.shadow = FitShadowToBox(travel, settings_.shadowCentre,
                                              settings_.shadowHalfExtents, gl_->shadowMapSize());
            }
        }

        const Frustum view = FrustumFromMatrix(frame.viewProjection);
        // Without shadows this comes from a matrix that was never fitted, so `casts` below checks
        // frame.shadows before using it.
        const Frustum sunView = FrustumFromMatrix(frame.shadow.viewProjection);
        for (MeshRenderer* r : MeshRenderer::Active()) {
            if (!r->visible || !r->mesh) continue;
            const GpuMesh* gpu = &gl_->Mesh(r->mesh);
            if (!gpu->vao) continue;
            const glm::mat4 model = r->transform().localToWorldMatrix();
            BoundingSphere bounds = TransformBounds(gpu->bounds, model);
            if (const auto& detail = Detail(*r, bounds, frame); detail != r->mesh) {
                const GpuMesh& coarse = gl_->Mesh(detail);
                if (coarse.vao) gpu = &coarse;
            }
            const GpuMesh& mesh = *gpu;
            const auto* skinned =
                mesh.skinned ? dynamic_cast<const SkinnedMeshRenderer*>(r) : nullptr;
            // A posed limb reaches past the bind pose's bounds.
            if (skinned) bounds.radius = bounds.radius * 1.5f + 0.5f;
            const bool inView = SphereInFrustum(view, bounds);
            // An object outside the view may still throw a shadow into it, so casters are tested
            // against the sun's window on their own.
            const bool casts =
                frame.shadows && r->material.castsShadow && SphereInFrustum(sunView, bounds);
            if (!inView && !casts) {
                ++culled;
                continue;
            }
            DrawItem item;
            item.material = &r->material;
            item.mesh = &mesh;
            if (r->material.texture) {
                const GpuTexture t = gl_->Texture(r->material.texture);
                item.texture = t.id;
                item.cutout = t.holes;
            }
            item.model = model;
            // A negative determinant means the model matrix mirrors the mesh, which reverses the
            // winding of its triangles.
            item.mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
            item.viewDepth = -(frame.view * glm::vec4(bounds.centre, 1.0f)).z;
            // Done after culling, so culled figures take up no bone blocks. The copies of the item
            // in the view and caster lists share one slot.
            if (skinned) item.boneSlot = AppendBones(skinned->skinMatrices);
            if (inView) (r->material.transparent ? transparent_ : opaque_).push_back(item);
            if (casts) casters_.push_back(item);
            if (inView && !frame.shadows && frame.hasLight && r->material.blobShadow > 0.0f) {
                AddBlobShadow(glm::vec3(model[3]), r->material.blobShadow, frame);
            }
        }
        // Opaque: few program changes, then near to far so hidden pixels are not shaded.
        const auto programOf = [](const DrawItem& d) {
            return static_cast<int>(SurfaceShader(d.material->unlit, d.boneSlot >= 0, d.cutout));
        };
        std::sort(opaque_.begin(), opaque_.end(), [&](const DrawItem& a, const DrawItem& b) {
            const int pa = programOf(a), pb = programOf(b);
            if (pa != pb) return pa < pb;
            return a.viewDepth < b.viewDepth;
        });
        // Stable, so items at equal depth keep the order they were gathered in and do not swap
        // from frame to frame.
        std::stable_sort(
            transparent_.begin(), transparent_.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
    }

    FrameCounts counts;
    // Runs without a camera too, with empty lists and the fallback clear colour.
    gl_->Render(frame, opaque_, transparent_, casters_, bones_, &counts);
    // Sweeping has to wait until after Render, because the draw items point into the GPU mesh
    // cache.
    gl_->Sweep();
    coarse_.Sweep([](std::shared_ptr<const MeshData>& m) { m.reset(); });

    stats_.drawCalls = counts.drawCalls;
    stats_.shadowDrawCalls = counts.shadowDrawCalls;
    stats_.triangles = counts.triangles;
    stats_.glErrors = counts.glErrors;
    stats_.culled = culled;
    stats_.camera = frame.hasCamera;
    stats_.meshes = gl_->meshCount();
    stats_.textures = gl_->textureCount();
    stats_.meshUploads = gl_->meshUploads();
    stats_.textureUploads = gl_->textureUploads();
    stats_.cpuMs =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace tl
