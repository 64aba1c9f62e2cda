// bench_render: the cost of drawing a match-sized stadium at 1280 x 720 on whatever
// OpenGL is present (Mesa's software rasteriser under Xvfb, or the real GPU).
//   whole frame (runtime, renderer, swap); the renderer's part alone; first-frame uploads.
// Without a display it starts its own Xvfb (Mesa's software rasteriser); when that is not
// possible either it says so and exits 0.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "BenchUtil.h"
#include "platform/AnimationSystem.h"
#include "platform/Renderer.h"
#include "platform/RendererCheckScene.h"
#include "platform/Runtime.h"
#include "platform/Window.h"
#include "support/XvfbServer.h"
#if __has_include("content/PreviewScene.h")
#include "content/ContentLibrary.h"
#include "content/PreviewScene.h"
#define TOUCHLINE_BENCH_PREVIEW 1
#endif

int main(int argc, char** argv) {
    using namespace tl;
    // --no-msaa: the same frame without multisampling (software GL pays for every sample).
    const bool msaa = !(argc > 1 && std::string(argv[1]) == "--no-msaa");
    constexpr float kFrame = 1.0f / 60.0f;
    std::optional<test::XvfbServer> xvfb;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) xvfb.emplace();
    Runtime runtime(1);
    std::string why;
    WindowOptions options;
    options.vsync = false;  // measure the work, not the display's refresh
    if (!msaa) options.msaaSamples = 0;
    std::unique_ptr<Window> window = Window::Open(options, &why);
    if (!window) {
        std::printf("bench_render: needs a display (%s%s%s)\n", why.c_str(),
                    xvfb && !xvfb->running() ? "; Xvfb: " : "",
                    xvfb && !xvfb->running() ? xvfb->error().c_str() : "");
        return 0;
    }
    std::unique_ptr<Renderer> renderer = Renderer::Create({}, &why);
    if (!renderer) {
        std::printf("bench_render: no renderer on this OpenGL (%s)\n", why.c_str());
        return 0;
    }
    // As a window run has them: poses and skin matrices every frame, then the drawing.
    AnimationSystem animation(/*computeSkinning=*/true);
    runtime.AddService(&animation);
    runtime.AddService(renderer.get());
    runtime.AddService(window.get());

    runtime.BeginBuild();
#ifdef TOUCHLINE_BENCH_PREVIEW
    const char* scene = "preview scene";
    ContentLibrary::RegisterAll();
    (void)BuildPreviewScene();
#else
    const char* scene = "renderer check scene";
    RendererCheckScene::Build();
#endif
    runtime.EndBuild();

    std::printf("bench_render: %s, %d x %d drawable, %dx MSAA\n", scene, window->drawableWidth(),
                window->drawableHeight(), window->msaaSamples());
    bench::Print("first frame (uploads included)",
                 bench::Measure(1, 0, [&] { runtime.RunFrame(kFrame); }), "us");
    const RenderStats s = renderer->stats();
    std::printf("  %d draws, %d shadow draws, %ld triangles, %zu meshes, %zu textures\n",
                s.drawCalls, s.shadowDrawCalls, s.triangles, s.meshes, s.textures);

    bench::Print("frame: runtime + renderer + swap",
                 bench::Measure(120, 10, [&] { runtime.RunFrame(kFrame); }));
    // The renderer's share on the CPU (GL calls queued, not necessarily executed).
    bench::Print("renderer Draw alone (CPU; may wait on GL)",
                 bench::Measure(120, 10, [&] { renderer->Draw(); }));
    window->Draw();  // swap what the loop above queued
    renderer->settings().shadows = false;
    bench::Print("frame without the shadow map",
                 bench::Measure(120, 10, [&] { runtime.RunFrame(kFrame); }));

    runtime.RemoveService(window.get());
    runtime.RemoveService(renderer.get());
    runtime.RemoveService(&animation);
    renderer.reset();
    return 0;
}
