// UiService: the UI toolkit's runtime service. In the UI step of every frame (after
// LateUpdate) it advances the tweens, lays out every canvas, and turns the pointers into
// events on UI elements (the topmost raycast target under the pointer, bubbling up to the
// nearest element that takes the event) or, when no UI element is under a press, on scene
// objects through a ray cast from the main camera. In the draw step it renders every canvas
// in one batched GL pass over the 3D scene, when a window is attached; headless it never
// touches GL.
//
// Pointers come from the input service (InputService::Current()) unless a caller sets
// them with SetPointer, which from then on is the only source (tests, tools).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Object.h"
#include "platform/RuntimeService.h"
#include "platform/Transform.h"
#include "platform/TweenRunner.h"
#include "platform/UiDrawList.h"
#include "platform/UiPointerHandler.h"
#include "platform/UiNavigator.h"
#include "platform/UiPointerState.h"

namespace tl {

class Component;
class GameObject;
class UiCanvas;
class UiRect;
class UiRendererGl;
class UiScenePointerTarget;
class Window;

// What a scene ray cast found.
struct UiSceneHit {
    GameObject* object = nullptr;
    Vec3 point{0.0f};
};

class UiService : public RuntimeService {
public:
    // True when the ray meets a collider; fills `hit`.
    using SceneRaycaster =
        std::function<bool(const Vec3& origin, const Vec3& direction, UiSceneHit& hit)>;

    static constexpr float kDefaultDragThreshold = 10.0f;  // window pixels

    UiService();
    ~UiService() override;
    UiService(const UiService&) = delete;
    UiService& operator=(const UiService&) = delete;

    // The service of the running runtime, or nullptr.
    static UiService* Current();

    // ---- the screen ----------------------------------------------------------------------------
    // Window pixels the canvases are laid out for (headless default 1280x720).
    void SetScreenSize(glm::vec2 pixels);
    glm::vec2 screenSize() const { return screen_; }
    // Takes the size from the window every frame and draws with GL. Null detaches.
    void AttachWindow(Window* window);
    bool rendering() const { return window_ != nullptr; }

    // ---- pointers ------------------------------------------------------------------------------
    // This pointer's state from now on (position and held state stay until set again; the
    // press, release, cancel and wheel of a call are used once, by the next UI step).
    void SetPointer(const UiPointerState& state);
    float dragThreshold = kDefaultDragThreshold;
    // The topmost UI raycast target at a window point, or nullptr.
    GameObject* Raycast(glm::vec2 screen) const;
    // The pointer is over a UI raycast target, or a press of it began on one.
    bool IsPointerOverUi(int pointerId = 0) const;

    // Scene pointer targets: how a ray meets the colliders (the physics ray cast).
    void SetSceneRaycaster(SceneRaycaster raycaster) { sceneRaycaster_ = std::move(raycaster); }

    // ---- the frame -----------------------------------------------------------------------------
    void UiUpdate(float unscaledDt) override;
    void Draw() override;
    void SceneLoaded() override;

    // Lays every canvas out now (code that reads rects right after building a screen).
    void UpdateLayout();
    // Fills the frame's draw list from the canvases (Draw does this; headless callers may).
    const UiDrawList& BuildDrawList();
    const UiDrawList& drawList() const { return drawList_; }

    TweenRunner& tweens() { return tweens_; }
    UiNavigator& navigator() { return navigator_; }

private:
    struct Track {
        int id = 0;
        bool seen = false;     // has a state
        bool present = false;  // the input service listed it this frame
        UiPointerState state;
        bool down = false;
        glm::vec2 lastPos{0.0f};
        glm::vec2 pressPos{0.0f};
        Ref<Component> press;  // took Down
        Ref<Component> drag;   // takes the drag, if it starts
        Ref<Component> hover;  // got Enter
        Ref<UiScenePointerTarget> scene;
        bool sceneHeld = false;
        bool dragging = false;
        bool clickEligible = false;
        bool overUi = false;
        bool pressOnUi = false;
    };

    void GatherPointers();
    void ProcessPointer(Track& t);
    void Release(Track& t, UiPointerEvent& e, bool cancelled);
    void PressScene(Track& t, UiPointerEvent& e);
    bool SceneRay(glm::vec2 screen, UiSceneHit& hit) const;
    Track& TrackFor(int id);

    void LayoutNode(GameObject* go, const UiBounds& parentRect, const glm::mat3& parentToCanvas,
                    UiCanvas* canvas);
    GameObject* HitNode(GameObject* go, glm::vec2 canvasPoint) const;
    void DrawNode(GameObject* go, float alpha, bool clipped, const UiBounds& clip, float scale);
    static Component* FindHandler(GameObject* from, unsigned kinds);
    static UiPointerHandler* AsHandler(Component* c);

    glm::vec2 screen_{1280.0f, 720.0f};
    Window* window_ = nullptr;
    std::unique_ptr<UiRendererGl> renderer_;
    UiDrawList drawList_;
    TweenRunner tweens_;
    UiNavigator navigator_;
    SceneRaycaster sceneRaycaster_;
    std::vector<Track> tracks_;
    // Kept from frame to frame so that a frame allocates nothing; one per walk, since a
    // walk's callbacks may start another.
    std::vector<UiCanvas*> layoutCanvases_;
    mutable std::vector<UiCanvas*> hitCanvases_;
    std::vector<UiCanvas*> drawCanvases_;
    bool manualPointers_ = false;
    bool eventsThisFrame_ = false;
};

}  // namespace tl
