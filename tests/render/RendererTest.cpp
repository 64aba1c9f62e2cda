// The renderer on a real OpenGL context (Mesa under a private Xvfb): shaders build, what
// is drawn where, blending order, faces, skinning, cameras, shadows, the GPU cache and
// resizing. Frames are read back from the window before the swap, as screenshots are.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "content/HumanoidModel.h"
#include "platform/Camera.h"
#include "platform/DataDir.h"
#include "platform/GameObject.h"
#include "platform/GraphicsQuality.h"
#include "platform/MeshRenderer.h"
#include "platform/Renderer.h"
#include "platform/RendererCheckScene.h"
#include "platform/Screenshot.h"
#include "platform/Window.h"
#include "support/TestRuntime.h"
#include "support/XvfbServer.h"

namespace {

using namespace tl;

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        const test::XvfbServer& xvfb = test::XvfbServer::Shared();
        if (!xvfb.running()) GTEST_SKIP() << "needs a display: " << xvfb.error();
        rt_ = std::make_unique<test::TestRuntime>();
        WindowOptions options;
        options.width = 320;
        options.height = 180;
        options.vsync = false;
        std::string why;
        window_ = Window::Open(options, &why);
        ASSERT_TRUE(window_) << why;
        renderer_ = Renderer::Create({}, &why);
        ASSERT_TRUE(renderer_) << why;
        rt_->runtime().AddService(renderer_.get());
    }

    void TearDown() override {
        if (renderer_) rt_->runtime().RemoveService(renderer_.get());
        renderer_.reset();
        rt_.reset();  // scene objects go while the window still exists
        window_.reset();
    }

    // Runs frames and reads the last one back (rows top to bottom).
    ImageData Frame(int frames = 1) {
        rt_->Frames(frames);
        ImageData img;
        EXPECT_TRUE(
            Screenshot::ReadBackBuffer(window_->drawableWidth(), window_->drawableHeight(), &img));
        EXPECT_EQ(renderer_->stats().glErrors, 0);
        return img;
    }

    // Colour at viewport coordinates (0..1, y up), 0..1 per channel.
    static glm::vec3 At(const ImageData& img, float vx, float vy) {
        const int x =
            std::clamp(static_cast<int>(vx * static_cast<float>(img.width)), 0, img.width - 1);
        const int y = std::clamp(static_cast<int>((1.0f - vy) * static_cast<float>(img.height)), 0,
                                 img.height - 1);
        const uint8_t* p = img.at(x, y);
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }

    static float Brightness(const glm::vec3& c) { return (c.x + c.y + c.z) / 3.0f; }

    // A camera at the origin looking along +z over a flat, black background.
    static Camera* FlatCamera(const glm::vec4& clear = {0, 0, 0, 1}) {
        GameObject* go = GameObject::Create("Camera");
        auto* cam = go->AddComponent<Camera>();
        cam->skyGradient = false;
        cam->clearColor = clear;
        cam->fieldOfView = 60.0f;
        return cam;
    }

    // A square facing -z (towards a camera looking along +z), wound counter-clockwise about
    // its normal as content meshes are.
    static std::shared_ptr<MeshData> Square(float half) {
        auto m = std::make_shared<MeshData>();
        m->positions = {{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}};
        m->normals.assign(4, glm::vec3(0, 0, -1));
        m->indices = {0, 1, 2, 0, 2, 3};
        return m;
    }

    static MeshRenderer* Put(std::shared_ptr<MeshData> mesh, const glm::vec3& at,
                             const glm::vec4& colour, bool transparent = false) {
        GameObject* go = GameObject::Create("Shape");
        go->transform().setPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material.color = colour;
        r->material.unlit = true;
        r->material.transparent = transparent;
        return r;
    }

    std::unique_ptr<test::TestRuntime> rt_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(RendererTest, TheCheckStadiumDrawsCleanlyWithShadowsSkyAndPitch) {
    rt_->runtime().BeginBuild();
    RendererCheckScene::Build();
    rt_->runtime().EndBuild();
    const ImageData img = Frame(3);
    const RenderStats& s = renderer_->stats();
    EXPECT_TRUE(s.camera);
    EXPECT_GT(s.drawCalls, 20);
    EXPECT_GT(s.shadowDrawCalls, 20);
    EXPECT_GT(s.triangles, 10000);
    EXPECT_EQ(s.textures, 3u);  // grass, net, ball
    const glm::vec3 sky = At(img, 0.5f, 0.99f);
    EXPECT_GT(sky.z, sky.x + 0.1f) << "sky should be blue";
    const glm::vec3 grass = At(img, 0.3f, 0.15f);
    EXPECT_GT(grass.y, grass.x + 0.1f) << "pitch should be green";
    EXPECT_GT(grass.y, grass.z + 0.1f);
    std::set<uint32_t> colours;
    for (size_t i = 0; i < img.pixels.size(); i += 4 * 97) {
        colours.insert(img.pixels[i] | img.pixels[i + 1] << 8 | img.pixels[i + 2] << 16);
    }
    EXPECT_GT(colours.size(), 100u);
}

TEST_F(RendererTest, EachMeshAndImageIsUploadedOnceAndFreedWithItsLastOwner) {
    FlatCamera();
    auto mesh = Square(0.5f);
    auto picture = std::make_shared<ImageData>();
    picture->width = picture->height = 2;
    picture->pixels.assign(16, 200);
    std::vector<GameObject*> copies;
    for (int i = 0; i < 12; ++i) {
        MeshRenderer* r = Put(mesh, {static_cast<float>(i % 4) - 1.5f, 0.0f, 8.0f}, {1, 1, 1, 1});
        r->material.texture = picture;
        copies.push_back(r->gameObject());
    }
    Frame();
    const size_t meshUploads = renderer_->stats().meshUploads;
    EXPECT_EQ(renderer_->stats().meshes, 1u);
    EXPECT_EQ(renderer_->stats().textures, 1u);
    EXPECT_EQ(renderer_->stats().drawCalls, 12);
    Frame(3);
    EXPECT_EQ(renderer_->stats().meshUploads, meshUploads);  // no re-uploads

    // Objects gone, but the test still holds the data: the copies stay.
    for (GameObject* go : copies) GameObject::Destroy(go);
    Frame(2);
    EXPECT_EQ(renderer_->stats().meshes, 1u);
    EXPECT_EQ(renderer_->stats().drawCalls, 0);
    mesh.reset();
    picture.reset();
    Frame(1);
    EXPECT_EQ(renderer_->stats().meshes, 0u);
    EXPECT_EQ(renderer_->stats().textures, 0u);

    // Broken data draws nothing and says so once.
    auto broken = std::make_shared<MeshData>();
    broken->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    broken->indices = {0, 1, 7};
    Put(broken, {0, 0, 5}, {1, 0, 0, 1});
    Put(broken, {1, 0, 5}, {1, 0, 0, 1});
    const ImageData img = Frame(2);
    EXPECT_EQ(renderer_->stats().drawCalls, 0);
    EXPECT_LT(Brightness(At(img, 0.5f, 0.5f)), 0.02f);
}

TEST_F(RendererTest, TransparentSurfacesBlendFarToNearBehindOpaqueOnes) {
    FlatCamera();
    // Created near first: the renderer must reorder them.
    Put(Square(3.0f), {0, 0, 6}, {0, 0, 1, 0.5f}, true);  // near, blue
    Put(Square(3.0f), {0, 0, 8}, {0, 1, 0, 0.5f}, true);  // far, green
    Put(Square(1.0f), {1.5f, 0, 7}, {1, 0, 0, 1});        // opaque red between them, right
    const ImageData img = Frame();
    // Left of the red square: green under blue.
    const glm::vec3 left = At(img, 0.35f, 0.5f);
    EXPECT_GT(left.z, 1.5f * left.y) << left.x << " " << left.y << " " << left.z;
    EXPECT_GT(left.y, 0.15f);
    // Over the red square: the far green is hidden behind it, the near blue blends over it.
    const glm::vec3 right = At(img, 0.5f + 0.5f * 1.5f / (7.0f * 0.577f * 16.0f / 9.0f), 0.5f);
    EXPECT_LT(right.y, 0.05f) << right.x << " " << right.y << " " << right.z;
    EXPECT_GT(right.x, 0.3f);
    EXPECT_GT(right.z, 0.3f);
}

TEST_F(RendererTest, BackFacesShowOnlyOnDoubleSidedMaterialsAndMirrorsKeepTheirFronts) {
    FlatCamera();
    // Turned to face away from the camera.
    MeshRenderer* away = Put(Square(0.8f), {-2.5f, 0, 8}, {1, 1, 1, 1});
    away->transform().setEulerAngles({0, 180, 0});
    MeshRenderer* awayTwoSided = Put(Square(0.8f), {2.5f, 0, 8}, {1, 1, 1, 1});
    awayTwoSided->transform().setEulerAngles({0, 180, 0});
    awayTwoSided->material.doubleSided = true;
    // Facing the camera through a mirroring scale.
    MeshRenderer* mirrored = Put(Square(0.8f), {0, 0, 8}, {1, 1, 1, 1});
    mirrored->transform().setLocalScale({-1, 1, 1});
    const ImageData img = Frame();
    const float across = 2.5f / (8.0f * 0.577f * 16.0f / 9.0f) * 0.5f;
    EXPECT_LT(Brightness(At(img, 0.5f - across, 0.5f)), 0.02f);
    EXPECT_GT(Brightness(At(img, 0.5f + across, 0.5f)), 0.8f);
    EXPECT_GT(Brightness(At(img, 0.5f, 0.5f)), 0.8f);
}

TEST_F(RendererTest, WhatIsOnTheCamerasRightIsOnTheRightOfTheScreen) {
    Camera* cam = FlatCamera();
    cam->transform().setPosition({10, 3, -4});
    cam->transform().setEulerAngles({10, -70, 0});
    const Transform& t = cam->transform();
    Put(Square(0.5f), t.position() + t.forward() * 10.0f + t.right() * 3.0f, {1, 0, 0, 1})
        ->material.doubleSided = true;
    Put(Square(0.5f), t.position() + t.forward() * 10.0f + t.up() * 2.0f, {0, 1, 0, 1})
        ->material.doubleSided = true;
    const ImageData img = Frame();
    const float aspect = 16.0f / 9.0f;
    const glm::vec3 red =
        cam->WorldToViewportPoint(t.position() + t.forward() * 10.0f + t.right() * 3.0f, aspect);
    const glm::vec3 green =
        cam->WorldToViewportPoint(t.position() + t.forward() * 10.0f + t.up() * 2.0f, aspect);
    EXPECT_GT(red.x, 0.6f);
    EXPECT_GT(green.y, 0.6f);
    EXPECT_GT(At(img, red.x, red.y).x, 0.8f);
    EXPECT_LT(Brightness(At(img, 1.0f - red.x, red.y)), 0.02f);
    EXPECT_GT(At(img, green.x, green.y).y, 0.8f);
    EXPECT_LT(Brightness(At(img, green.x, 1.0f - green.y)), 0.02f);
}

TEST_F(RendererTest, SkinnedMeshesFollowTheirBoneMatrices) {
    FlatCamera();
    auto mesh = Square(0.5f);
    mesh->joints.assign(4, glm::u8vec4(1, 0, 0, 0));
    mesh->weights.assign(4, glm::vec4(1, 0, 0, 0));
    GameObject* go = GameObject::Create("Figure");
    go->transform().setPosition({0, 0, 8});
    auto* skin = go->AddComponent<SkinnedMeshRenderer>();
    skin->mesh = mesh;
    skin->material.unlit = true;
    skin->material.color = {1, 1, 0, 1};
    const float shift = 2.0f / (8.0f * 0.577f * 16.0f / 9.0f) * 0.5f;

    // No matrices: the bind pose.
    ImageData img = Frame();
    EXPECT_GT(Brightness(At(img, 0.5f, 0.5f)), 0.5f);
    EXPECT_LT(Brightness(At(img, 0.5f + shift, 0.5f)), 0.02f);

    // Bone 1 two metres to the object's right (bone 0 untouched).
    std::vector<glm::mat4> bones(2, glm::mat4(1.0f));
    bones[1] = glm::translate(glm::mat4(1.0f), {2, 0, 0});
    skin->skinMatrices = &bones;
    img = Frame();
    EXPECT_LT(Brightness(At(img, 0.5f, 0.5f)), 0.02f);
    EXPECT_GT(Brightness(At(img, 0.5f + shift, 0.5f)), 0.5f);

    // A second figure sharing the mesh keeps its own pose in the same frame.
    GameObject* other = GameObject::Create("Other");
    other->transform().setPosition({0, 0, 8});
    auto* otherSkin = other->AddComponent<SkinnedMeshRenderer>();
    otherSkin->mesh = mesh;
    otherSkin->material = skin->material;
    std::vector<glm::mat4> down(2, glm::mat4(1.0f));
    down[1] = glm::translate(glm::mat4(1.0f), {0, -2, 0});
    otherSkin->skinMatrices = &down;
    img = Frame();
    EXPECT_GT(Brightness(At(img, 0.5f + shift, 0.5f)), 0.5f);
    EXPECT_GT(Brightness(At(img, 0.5f, 0.5f - 2.0f / (8.0f * 0.577f) * 0.5f)), 0.5f);
    EXPECT_LT(Brightness(At(img, 0.5f, 0.5f)), 0.02f);
}

TEST_F(RendererTest, FootballersSmallOnScreenAreDrawnAsTheirStandInsOnLowOnly) {
    FlatCamera();
    const auto body = HumanoidModel::Body(KitColors{});
    const long fine = static_cast<long>(body->indices.size() / 3);
    const long coarse = static_cast<long>(body->coarse()->indices.size() / 3);
    ASSERT_LT(coarse, fine);
    auto plain = Square(0.9f);  // a mesh without a stand-in
    const long square = 2;
    struct Case {
        GraphicsPreset level;
        float depth;  // metres in front of the camera: 2 m fills the window's height
        bool withStandIn;
        long triangles;
    };
    const Case cases[] = {
        {GraphicsPreset::LOW, 2.0f, true, fine},      {GraphicsPreset::LOW, 20.0f, true, coarse},
        {GraphicsPreset::LOW, 60.0f, true, coarse},   {GraphicsPreset::LOW, 20.0f, false, square},
        {GraphicsPreset::MEDIUM, 20.0f, true, fine},  {GraphicsPreset::HIGH, 20.0f, true, fine},
        {GraphicsPreset::HIGH, 2.0f, true, fine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Graphics::Name(c.level)) + " at " + std::to_string(c.depth));
        renderer_->ApplyQuality(Graphics::ForLevel(c.level));
        GameObject* go = GameObject::Create("Footballer");
        go->transform().setPosition({0.0f, c.withStandIn ? -0.9f : 0.0f, c.depth});
        auto* skin = go->AddComponent<SkinnedMeshRenderer>();
        skin->mesh = c.withStandIn ? body : plain;
        skin->material.unlit = true;
        const ImageData img = Frame(2);
        EXPECT_EQ(renderer_->stats().triangles, c.triangles);
        EXPECT_EQ(renderer_->stats().drawCalls, 1);
        EXPECT_GT(Brightness(At(img, 0.5f, 0.5f)), 0.05f);  // drawn, whichever mesh
        GameObject::Destroy(go);
    }
    // Two at once: each picks its own.
    renderer_->ApplyQuality(Graphics::ForLevel(GraphicsPreset::LOW));
    for (const float depth : {2.0f, 30.0f}) {
        GameObject* go = GameObject::Create("Footballer");
        go->transform().setPosition({0.0f, -0.9f, depth});
        go->AddComponent<SkinnedMeshRenderer>()->mesh = body;
    }
    Frame(2);
    EXPECT_EQ(renderer_->stats().triangles, fine + coarse);
}

TEST_F(RendererTest, TheDeepestCameraDrawsAndFillsWithItsClearColour) {
    ImageData img = Frame();  // no camera at all: a dark frame, no errors
    EXPECT_LT(Brightness(At(img, 0.5f, 0.5f)), 0.1f);
    FlatCamera({0.2f, 0.4f, 0.6f, 1.0f});
    Camera* top = FlatCamera({0.8f, 0.6f, 0.2f, 1.0f});
    top->depth = 3;
    img = Frame();
    const glm::vec3 c = At(img, 0.5f, 0.5f);
    EXPECT_NEAR(c.x, 0.8f, 0.01f);
    EXPECT_NEAR(c.y, 0.6f, 0.01f);
    EXPECT_NEAR(c.z, 0.2f, 0.01f);
    top->setEnabled(false);
    img = Frame();
    EXPECT_NEAR(At(img, 0.5f, 0.5f).z, 0.6f, 0.01f);
}

TEST_F(RendererTest, CastersShadowTheGroundRightUpToTheirFoot) {
    Camera* cam = FlatCamera();
    // From the side, so the block hides none of its shadow.
    cam->transform().setPosition({6, 6, 2.5f});
    cam->transform().LookAt({0, 0, 2.5f});
    GameObject* sun = GameObject::Create("Sun");
    // Light travels along +z and down: the shadow falls behind the block, away from us.
    sun->transform().setForward(glm::normalize(glm::vec3(0.0f, -1.0f, 1.0f)));
    sun->AddComponent<Light>();
    auto ground = std::make_shared<MeshData>();
    ground->positions = {{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}};
    ground->normals.assign(4, glm::vec3(0, 1, 0));
    ground->indices = {0, 1, 2, 0, 2, 3};
    MeshRenderer* floor = Put(ground, {0, 0, 0}, {0.6f, 0.6f, 0.6f, 1});
    floor->material.unlit = false;
    floor->material.specular = 0.0f;  // a highlight would differ from point to point
    // A 1 m cube standing on the ground at z = 1..2.
    auto cube = std::make_shared<MeshData>();
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        const float s = face % 2 ? 1.0f : -1.0f;
        glm::vec3 n(0.0f), u(0.0f), v(0.0f);
        n[axis] = s;
        u[(axis + 1) % 3] = 0.5f;
        v[(axis + 2) % 3] = 0.5f;
        const glm::vec3 c = n * 0.5f;
        const uint32_t base = static_cast<uint32_t>(cube->positions.size());
        for (const glm::vec3& p : {c - u - v, c + u - v, c + u + v, c - u + v}) {
            cube->positions.push_back(p);
            cube->normals.push_back(n);
        }
        // Counter-clockwise about the normal.
        const bool flip = glm::dot(glm::cross(u, v), n) < 0.0f;
        if (flip) {
            cube->indices.insert(cube->indices.end(),
                                 {base, base + 2, base + 1, base, base + 3, base + 2});
        } else {
            cube->indices.insert(cube->indices.end(),
                                 {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    MeshRenderer* block = Put(cube, {0, 0.5f, 1.5f}, {0.8f, 0.3f, 0.3f, 1});
    block->material.unlit = false;
    // The default map covers the whole pitch, so its texels are the coarse ones a match has.

    const float aspect = 16.0f / 9.0f;
    const auto view = [&](const glm::vec3& p) { return cam->WorldToViewportPoint(p, aspect); };
    // Shadow of the 1 m block under a 45 degree sun: z from 2 to 3 behind it, x -0.5..0.5.
    const glm::vec3 shadowed = view({0.0f, 0.0f, 2.25f});  // a quarter metre from its foot
    const glm::vec3 deep = view({0.0f, 0.0f, 2.6f});
    const glm::vec3 lit = view({-1.5f, 0.0f, 2.5f});
    ImageData img = Frame();
    if (const char* dump = std::getenv("TOUCHLINE_TEST_DUMP")) Screenshot::WritePng(dump, img);
    const float litLevel = Brightness(At(img, lit.x, lit.y));
    EXPECT_GT(litLevel, 0.3f);
    EXPECT_LT(Brightness(At(img, deep.x, deep.y)), 0.7f * litLevel);
    EXPECT_LT(Brightness(At(img, shadowed.x, shadowed.y)), 0.8f * litLevel);

    // A ground that does not take shadows, and shadows switched off, show none.
    floor->material.receivesShadow = false;
    img = Frame();
    EXPECT_NEAR(Brightness(At(img, deep.x, deep.y)), Brightness(At(img, lit.x, lit.y)), 0.03f);
    floor->material.receivesShadow = true;
    renderer_->settings().shadows = false;
    img = Frame();
    EXPECT_NEAR(Brightness(At(img, deep.x, deep.y)), Brightness(At(img, lit.x, lit.y)), 0.03f);
    EXPECT_EQ(renderer_->stats().shadowDrawCalls, 0);
}

TEST_F(RendererTest, AResizedWindowIsDrawnAtItsNewDrawableSize) {
    FlatCamera();
    Put(Square(0.5f), {0, 0, 8}, {1, 1, 1, 1});
    window_->SetSize(200, 300);  // portrait now
    window_->BeginFrame(0.0f);   // let the window system's events through
    ASSERT_EQ(window_->drawableWidth(), 200);
    ASSERT_EQ(window_->drawableHeight(), 300);
    const ImageData img = Frame();
    ASSERT_EQ(img.width, 200);
    EXPECT_GT(Brightness(At(img, 0.5f, 0.5f)), 0.8f);
    // Half a metre at 8 m with a 60 degree view is 0.054 of the height either side; the
    // width is 2/3 of the height, so the square spans 0.081 of it either side of centre.
    EXPECT_GT(Brightness(At(img, 0.5f + 0.07f, 0.5f)), 0.8f);
    EXPECT_LT(Brightness(At(img, 0.5f + 0.1f, 0.5f)), 0.02f);
    EXPECT_GT(Brightness(At(img, 0.5f, 0.5f + 0.045f)), 0.8f);
    EXPECT_LT(Brightness(At(img, 0.5f, 0.5f + 0.065f)), 0.02f);
}

TEST_F(RendererTest, TheScreenshotKeySavesTheFinishedFrameIntoTheDataFolder) {
    test::TempDir dir;
    ASSERT_TRUE(DataDir::Use(dir.path() / "data"));
    FlatCamera({0.1f, 0.5f, 0.2f, 1.0f});
    Screenshot shots(*window_);
    rt_->runtime().AddService(window_.get());  // presents after the renderer, as in the game
    rt_->Frames(1);
    EXPECT_TRUE(shots.lastAutoFile().empty());
    shots.RequestInDataFolder();
    rt_->Frames(1);
    rt_->runtime().RemoveService(window_.get());
    const std::filesystem::path file = shots.lastAutoFile();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.parent_path(), dir.path() / "data" / "screenshots");
    EXPECT_EQ(file.filename().string().rfind("touchline-", 0), 0u) << file;
    EXPECT_EQ(file.extension(), ".png");
    const auto bytes = ReadWholeFile(file, 10'000'000);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
    // One key press, one picture.
    rt_->runtime().AddService(window_.get());
    rt_->Frames(2);
    rt_->runtime().RemoveService(window_.get());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
