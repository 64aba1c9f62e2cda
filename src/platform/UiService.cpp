// UiService: layout, hit testing, pointer events and the frame's draw list.
#include "platform/UiService.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/InputService.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/UiCanvas.h"
#include "platform/UiCanvasGroup.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiRendererGl.h"
#include "platform/UiScenePointerTarget.h"
#include "platform/UiText.h"
#include "platform/Window.h"

namespace tl {
namespace {

// Runs the UI frame by frame. UiUpdate ticks the tweens, lays out the active canvases, refreshes
// one Track per pointer and passes each through ProcessPointer, which turns presses, moves and
// releases into handler calls. Layout has to come before the pointers, because hit testing uses
// the matrices it leaves in the rects. A second layout follows when events went out, so that Draw
// shows what the handlers changed. Presses that meet no UI element go to scene objects through a
// ray, for which this function is the default.
bool PhysicsRaycast(const Vec3& origin, const Vec3& direction, UiSceneHit& hit) {
    RaycastHit r;
    if (!Physics::Raycast(origin, direction, r)) return false;
    hit.object = r.gameObject;
    hit.point = r.point;
    return true;
}

// Rects that do not overlap give an empty box instead of an inverted one: 0..10 and 20..30 first
// give min 20 and max 10, and max is then raised to 20.
UiBounds Intersect(const UiBounds& a, const UiBounds& b) {
    UiBounds r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    r.max = glm::max(r.max, r.min);
    return r;
}

// Flips y and removes the canvas scale. On a screen 1080 high with scale 2, the point (200, 80)
// becomes (100, 500).
glm::vec2 ToCanvas(const UiCanvas& c, glm::vec2 screen) {
    const float s = c.scaleFactor();
    return {screen.x / s, (c.screenSize().y - screen.y) / s};
}

}  // namespace

// SceneRay calls the raycaster through this member, and an empty one turns scene targets off.
UiService::UiService() : sceneRaycaster_(PhysicsRaycast) {}
UiService::~UiService() = default;

// Returns null when there is no runtime, so callers have to check the result.
UiService* UiService::Current() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->GetService<UiService>() : nullptr;
}

void UiService::SetScreenSize(glm::vec2 pixels) {
    // At least one pixel per axis, because the aspect ratio and the pointer conversion divide by
    // this size.
    screen_ = glm::max(pixels, glm::vec2(1.0f));
}

void UiService::AttachWindow(Window* window) {
    window_ = window;
    // Detaching the window destroys the renderer, which deletes its GL objects, so the window's
    // context must still be current at this point.
    if (!window_) renderer_.reset();
}

// ---- pointers ----------------------------------------------------------------------------------

UiService::Track& UiService::TrackFor(int id) {
    // A track is found by pointer id and reused when the same id comes back. An id met for the
    // first time gets a new one.
    for (Track& t : tracks_) {
        if (t.id == id) return t;
    }
    tracks_.emplace_back();
    tracks_.back().id = id;
    return tracks_.back();
}

void UiService::SetPointer(const UiPointerState& state) {
    // Makes GatherPointers return at once, so the input service does not overwrite the states set
    // here.
    manualPointers_ = true;
    Track& t = TrackFor(state.id);
    // Edges of calls made between two UI steps add up; the latest position and hold win.
    const UiPointerState before = t.seen ? t.state : UiPointerState{};
    t.state = state;
    // A press and a release set by two calls before the next step are both kept, and
    // ProcessPointer then handles them as one tap. Scroll adds up in the same way: 1 and then 2
    // gives 3.
    t.state.pressedThisFrame = state.pressedThisFrame || before.pressedThisFrame;
    t.state.releasedThisFrame = state.releasedThisFrame || before.releasedThisFrame;
    t.state.cancelled = state.cancelled || before.cancelled;
    t.state.scroll = state.scroll + before.scroll;
    t.seen = true;
}

void UiService::GatherPointers() {
    if (manualPointers_) return;
    InputService* input = InputService::Current();
    if (!input) return;
    // Input reports window units; the layout is in drawable pixels (high-DPI screens).
    const glm::vec2 win = input->windowSize();
    // A window 1280 units wide with 2560 drawable pixels gives a factor of 2. An unknown window
    // size leaves positions unscaled.
    const glm::vec2 toPixels = (win.x > 0.0f && win.y > 0.0f) ? screen_ / win : glm::vec2(1.0f);
    auto take = [&](const PointerState& p) {
        Track& t = TrackFor(p.id);
        UiPointerState s;
        s.id = p.id;
        s.pos = p.position * toPixels;
        // A press that drives the on-screen stick is not the UI's.
        const bool mine = !p.capturedByJoystick;
        // Only the button state is masked for a captured pointer. Its position still updates, so
        // hovering goes on working.
        s.down = p.pressed && mine;
        s.pressedThisFrame = p.pressedThisFrame && mine;
        s.releasedThisFrame = p.releasedThisFrame && mine;
        s.cancelled = p.cancelled;
        s.scroll = p.scroll;
        t.state = s;
        t.seen = true;
        t.present = true;
    };
    // Clears the mark on all tracks; take sets it again for each pointer that is still reported,
    // and those left unmarked are handled at the end.
    for (Track& t : tracks_) t.present = false;
    take(input->pointer());
    for (const PointerState& p : input->touches()) {
        if (p.id != input->pointer().id) take(p);
    }
    // A finger gone from the list without a release edge has let go all the same; one
    // that is up and gone is done with.
    for (Track& t : tracks_) {
        if (t.present) continue;
        // A made-up release sends the lost pointer through the normal Release path in this step.
        // On the next step it is up and still missing, so it is no longer processed.
        if (t.down) {
            t.state.down = false;
            t.state.releasedThisFrame = true;
        } else {
            t.seen = false;
        }
    }
}

// Climbs from the given object and returns the first enabled handler that takes at least one of
// the kinds in the mask. On one object, component order decides. The canvas object itself is still
// searched before the climb stops.
Component* UiService::FindHandler(GameObject* from, unsigned kinds) {
    for (GameObject* go = from; go;) {
        for (const auto& c : go->components()) {
            if (!c->isActiveAndEnabled()) continue;
            UiPointerHandler* h = dynamic_cast<UiPointerHandler*>(c.get());
            if (h && (h->pointerKinds() & kinds)) return c.get();
        }
        // The canvas is the top of the UI tree: nothing above it takes UI events.
        if (go->GetComponent<UiCanvas>()) break;
        Transform* parent = go->transform().parent();
        go = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

// Checked again right before each call, because an earlier handler may have disabled the component
// in the meantime.
UiPointerHandler* UiService::AsHandler(Component* c) {
    return c && c->isActiveAndEnabled() ? dynamic_cast<UiPointerHandler*>(c) : nullptr;
}

bool UiService::IsPointerOverUi(int pointerId) const {
    for (const Track& t : tracks_) {
        // A press that began on the UI counts as over it until released, even after the pointer
        // has been dragged off, so game code does not react halfway through a drag.
        if (t.id == pointerId) return t.overUi || (t.down && t.pressOnUi);
    }
    return false;
}

bool UiService::SceneRay(glm::vec2 screen, UiSceneHit& hit) const {
    // The count is tested first, so a scene without targets costs neither a camera lookup nor a
    // ray.
    if (!sceneRaycaster_ || UiScenePointerTarget::activeCount() <= 0) return false;
    GameObject* camGo = GameObject::FindWithTag("MainCamera");
    const Camera* cam = camGo ? camGo->GetComponent<Camera>() : nullptr;
    if (!cam) {
        Log::WarningOnce("ui.nocamera",
                         "ui: scene pointer targets skipped, no camera tagged \"MainCamera\"");
        return false;
    }
    const float aspect = screen_.x / screen_.y;
    const glm::mat4 inv = glm::inverse(cam->ProjectionMatrix(aspect) * cam->ViewMatrix());
    // Screen y runs down and clip space y runs up, hence the flip. The centre of the screen maps
    // to (0, 0).
    const glm::vec2 ndc(screen.x / screen_.x * 2.0f - 1.0f, 1.0f - screen.y / screen_.y * 2.0f);
    // The same pixel is unprojected on the near and the far plane, and the ray runs from one to
    // the other. This serves perspective and orthographic cameras alike. The division by w is what
    // turns the results into world points.
    glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearP /= nearP.w;
    farP /= farP.w;
    const Vec3 dir = glm::normalize(Vec3(farP) - Vec3(nearP));
    return sceneRaycaster_(Vec3(nearP), dir, hit);
}

void UiService::PressScene(Track& t, UiPointerEvent& e) {
    UiSceneHit hit;
    if (!SceneRay(e.position, hit) || !hit.object) return;
    UiScenePointerTarget* target = hit.object->GetComponentInParent<UiScenePointerTarget>();
    // A disabled target swallows the press: it is not offered to another one further up.
    if (!target || !target->isActiveAndEnabled()) return;
    t.scene = target;
    t.sceneHeld = true;
    e.worldPoint = hit.point;
    target->onPointerDown.Invoke(e);
}

// Sends the closing events and empties the track. The order is pointer up, click, end of drag,
// then the scene target, and the references are cleared only after the handlers have run.
// Cancelling still sends the up and end-of-drag events but suppresses the click.
void UiService::Release(Track& t, UiPointerEvent& e, bool cancelled) {
    e.cancelled = cancelled;
    if (UiPointerHandler* press = AsHandler(t.press.get())) {
        press->OnPointerUp(e);
        // A click needs the release to lead to the same handler as the press. Letting go over
        // another child of the same button still counts, because the search climbs from both
        // children to the button.
        if (t.clickEligible && !cancelled &&
            FindHandler(e.hit, UiPointerHandler::PRESS | UiPointerHandler::CLICK) ==
                t.press.get()) {
            if (UiPointerHandler* again = AsHandler(t.press.get())) again->OnPointerClick(e);
        }
    }
    if (t.dragging) {
        if (UiPointerHandler* drag = AsHandler(t.drag.get())) drag->OnEndDrag(e);
    }
    if (t.sceneHeld) {
        if (UiScenePointerTarget* target = t.scene.get(); target && target->isActiveAndEnabled()) {
            if (t.dragging) target->onEndDrag.Invoke(e);
            target->onPointerUp.Invoke(e);
            UiSceneHit hit;
            // A scene click also requires that no drag took place and that no UI element lies
            // under the release point.
            if (!cancelled && !t.dragging && !e.hit && SceneRay(e.position, hit) && hit.object &&
                hit.object->GetComponentInParent<UiScenePointerTarget>() == target) {
                e.worldPoint = hit.point;
                target->onPointerClick.Invoke(e);
            }
        }
    }
    t.press.reset();
    t.drag.reset();
    t.scene.reset();
    t.sceneHeld = false;
    t.dragging = false;
    t.clickEligible = false;
    t.pressOnUi = false;
    eventsThisFrame_ = true;
}

// One step for one pointer, in a fixed order: hit test, hover, press or drag, release, scroll. The
// event object is shared by all the calls, so fields set along the way are seen by later handlers.
void UiService::ProcessPointer(Track& t) {
    UiPointerState& s = t.state;
    UiPointerEvent e;
    e.pointerId = t.id;
    e.position = s.pos;
    e.delta = s.pos - t.lastPos;
    e.pressPosition = t.pressPos;
    e.hit = Raycast(s.pos);
    t.overUi = e.hit != nullptr;

    // Enter / exit of the nearest hover-taking element under the pointer.
    Component* hover = FindHandler(e.hit, UiPointerHandler::HOVER);
    if (hover != t.hover.get()) {
        if (UiPointerHandler* old = AsHandler(t.hover.get())) old->OnPointerExit(e);
        t.hover = hover;
        if (UiPointerHandler* now = AsHandler(hover)) now->OnPointerEnter(e);
    }

    // A change of the held state counts as an edge too, so a source that reports only whether the
    // pointer is down works as well.
    const bool pressed = s.pressedThisFrame || (s.down && !t.down);
    bool released = s.releasedThisFrame || (!s.down && t.down) || s.cancelled;

    if (pressed) {
        // A press with no release seen since the last one: close the old one first.
        if (t.down) Release(t, e, true);
        t.down = true;
        t.pressPos = s.pos;
        e.pressPosition = s.pos;
        t.dragging = false;
        eventsThisFrame_ = true;
        if (e.hit) {
            t.pressOnUi = true;
            Component* press =
                FindHandler(e.hit, UiPointerHandler::PRESS | UiPointerHandler::CLICK);
            t.press = press;
            // Looked up apart from the press handler, so a button inside a scroll view gets the
            // press while the view stands by for a drag.
            t.drag = FindHandler(e.hit, UiPointerHandler::DRAG);
            t.clickEligible = press != nullptr;
            if (UiPointerHandler* h = AsHandler(press)) h->OnPointerDown(e);
        } else {
            PressScene(t, e);
        }
        if (!s.down) released = true;  // pressed and let go between two frames
    } else if (t.down && !released) {
        // Held: a drag starts once the pointer has wandered far enough.
        const bool farEnough = glm::length(s.pos - t.pressPos) >= dragThreshold;
        // Without a drag handler or a held scene target no drag begins, and the press can still
        // end in a click however far the pointer went.
        if (!t.dragging && farEnough && (t.drag.get() || t.sceneHeld)) {
            t.dragging = true;
            eventsThisFrame_ = true;
            if (UiPointerHandler* drag = AsHandler(t.drag.get())) {
                drag->OnBeginDrag(e);
                if (t.press.get() && t.press.get() != t.drag.get()) {
                    // The drag belongs to someone else (a list under a button): the button
                    // lets go and will not click.
                    if (UiPointerHandler* press = AsHandler(t.press.get())) press->OnPointerUp(e);
                    t.press.reset();
                    t.clickEligible = false;
                }
            } else if (UiScenePointerTarget* target = t.scene.get()) {
                target->onBeginDrag.Invoke(e);
            }
        }
        // The movement that started the drag is part of it.
        if (t.dragging && e.delta != glm::vec2(0.0f)) {
            eventsThisFrame_ = true;
            if (UiPointerHandler* drag = AsHandler(t.drag.get())) {
                drag->OnDrag(e);
            } else if (UiScenePointerTarget* target = t.scene.get()) {
                target->onDrag.Invoke(e);
            }
        }
    }

    if (released && t.down) {
        // Cleared before the handlers run, so the track already counts as up while they do.
        t.down = false;
        Release(t, e, s.cancelled);
    }

    if (s.scroll != 0.0f) {
        e.scroll = s.scroll;
        // Scrolling goes to whatever lies under the pointer now, whether or not another element
        // holds the press.
        if (UiPointerHandler* h = AsHandler(FindHandler(e.hit, UiPointerHandler::SCROLL))) {
            h->OnScroll(e);
            eventsThisFrame_ = true;
        }
    }

    t.lastPos = s.pos;
    // Edges are used once.
    s.pressedThisFrame = false;
    // States given through SetPointer stay in the track between steps, so an edge left set would
    // fire again on the next one. The held flag and the position are kept.
    s.releasedThisFrame = false;
    s.cancelled = false;
    s.scroll = 0.0f;
}

// ---- the frame ---------------------------------------------------------------------------------

void UiService::UiUpdate(float unscaledDt) {
    // Tweens run before the layout, so elements they move are hit and drawn at their new places in
    // the same frame.
    tweens_.Tick(Time::deltaTime(), unscaledDt);
    if (window_) {
        // With a window attached, its drawable size replaces the one given to SetScreenSize on
        // each update.
        screen_ = glm::max(glm::vec2(window_->drawableWidth(), window_->drawableHeight()),
                           glm::vec2(1.0f));
    }
    UpdateLayout();
    GatherPointers();
    eventsThisFrame_ = false;
    // Index loop: a handler may touch a new pointer's track.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i].seen) ProcessPointer(tracks_[i]);
    }
    if (navigator_.Update(unscaledDt)) eventsThisFrame_ = true;
    // Handlers build and move screens: draw them where they are now.
    if (eventsThisFrame_) UpdateLayout();
}

// The down flag stays set, so a finger still held does not count as a new press on the new scene.
// Its release then finds no receiver and only resets the track.
void UiService::SceneLoaded() {
    // The old scene's elements are gone; a press held across the load ends without a click.
    for (Track& t : tracks_) {
        t.press.reset();
        t.drag.reset();
        t.hover.reset();
        t.scene.reset();
        t.sceneHeld = false;
        t.dragging = false;
        t.clickEligible = false;
    }
}

void UiService::UpdateLayout() {
    UiCanvas::ActiveCanvases(layoutCanvases_);
    for (UiCanvas* canvas : layoutCanvases_) {
        canvas->SetScreen(screen_);
        GameObject* root = canvas->gameObject();
        UiRect* rootRect = root->GetComponent<UiRect>();
        // A canvas without a rect on its own object is skipped with its whole subtree, as there is
        // nothing to lay the children out in.
        if (!rootRect) continue;
        rootRect->LayoutAsRoot(canvas);
        const UiBounds bounds = rootRect->rect();
        for (Transform* child : root->transform().children()) {
            LayoutNode(child->gameObject(), bounds, rootRect->toCanvas_, canvas);
        }
    }
}

void UiService::LayoutNode(GameObject* go, const UiBounds& parentRect,
                           const glm::mat3& parentToCanvas, UiCanvas* canvas) {
    // Checking the object's own flag is enough, because the walk never gets below an inactive
    // parent. Skipped rects keep the values of their last layout.
    if (!go->activeSelf() || go->isDestroyPending()) return;
    UiBounds bounds = parentRect;
    // Points at the nearest rect's matrix and so avoids copying it at each level. The rect's own
    // matrix takes over once Layout has filled it in.
    const glm::mat3* toCanvas = &parentToCanvas;
    if (UiRect* r = go->GetComponent<UiRect>()) {
        r->Layout(parentRect, parentToCanvas, canvas);
        bounds = r->rect();
        toCanvas = &r->toCanvas_;
    }
    // An object without a rect passes its parent's rect on to its children.
    for (Transform* child : go->transform().children()) {
        LayoutNode(child->gameObject(), bounds, *toCanvas, canvas);
    }
}

GameObject* UiService::Raycast(glm::vec2 screen) const {
    UiCanvas::ActiveCanvases(hitCanvases_);
    // Goes backwards through the canvases, since BuildDrawList draws them forwards and the last
    // one ends up on top.
    for (auto it = hitCanvases_.rbegin(); it != hitCanvases_.rend(); ++it) {
        if (GameObject* hit = HitNode((*it)->gameObject(), ToCanvas(**it, screen))) return hit;
    }
    return nullptr;
}

// Searches in the reverse of drawing order: last child first, the object itself after its
// children. The first hit is therefore the topmost element at that point.
GameObject* UiService::HitNode(GameObject* go, glm::vec2 canvasPoint) const {
    if (!go->activeInHierarchy() || go->isDestroyPending()) return nullptr;
    const UiRect* r = go->GetComponent<UiRect>();
    if (r) {
        const UiCanvasGroup* g = r->group();
        // A group that lets rays through takes its whole subtree out of the search, not just its
        // own element.
        if (g && g->isActiveAndEnabled() && !g->blocksRaycasts) return nullptr;
    }
    bool inside = false;
    // A rect squashed to nothing has no inverse and cannot be hit itself. Its children are still
    // tried unless it clips them.
    if (r && r->invertible_ && r->hasLayout()) {
        const glm::vec2 local(r->fromCanvas_ * glm::vec3(canvasPoint, 1.0f));
        inside = r->rect().Contains(local);
    }
    if (!(r && r->clipChildren && !inside)) {
        const auto& children = go->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (GameObject* hit = HitNode((*it)->gameObject(), canvasPoint)) return hit;
        }
    }
    if (!inside) return nullptr;
    // A rect alone catches nothing. Without an enabled image or text that accepts rays, the point
    // falls through to whatever lies behind, which keeps plain layout containers from blocking it.
    const bool imageHit =
        r->image() && r->image()->isActiveAndEnabled() && r->image()->raycastTarget;
    const bool textHit = r->text() && r->text()->isActiveAndEnabled() && r->text()->raycastTarget;
    return imageHit || textHit ? go : nullptr;
}

const UiDrawList& UiService::BuildDrawList() {
    // The list is a member refilled on each call, so the returned reference shows the new contents
    // after the next build.
    drawList_.Clear(screen_);
    UiCanvas::ActiveCanvases(drawCanvases_);
    for (UiCanvas* canvas : drawCanvases_) {
        DrawNode(canvas->gameObject(), 1.0f, false, UiBounds{}, canvas->scaleFactor());
    }
    return drawList_;
}

// Draws the object first and its children after it, handing down alpha and clip by value so that
// siblings do not affect each other.
void UiService::DrawNode(GameObject* go, float alpha, bool clipped, const UiBounds& clip,
                         float scale) {
    if (!go->activeSelf() || go->isDestroyPending()) return;
    const UiRect* r = go->GetComponent<UiRect>();
    if (r) {
        const UiCanvasGroup* g = r->group();
        // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
        if (g && g->isActiveAndEnabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    }
    // Nothing below can become visible again, so the subtree is skipped. Hit testing does not look
    // at alpha, so a faded-out element still takes presses unless its group lets rays through.
    if (alpha <= 0.0f) return;
    bool childClipped = clipped;
    UiBounds childClip = clip;
    if (r && r->hasLayout()) {
        drawList_.SetTransform(r->toCanvas_, scale);
        // This is the clip inherited from above. The element's own clip applies only to its
        // children, so its own image and text are not cut by it.
        drawList_.SetClip(clipped, clip);
        // Only alpha is passed on to the children; the rect's tint stays with its own graphics.
        const glm::vec4 tint = r->tint * glm::vec4(1.0f, 1.0f, 1.0f, alpha);
        if (r->image() && r->image()->isActiveAndEnabled())
            r->image()->BuildGeometry(drawList_, *r, tint);
        if (r->text() && r->text()->isActiveAndEnabled())
            r->text()->BuildGeometry(drawList_, *r, tint);
        if (r->clipChildren) {
            // Window pixels with y up, as the draw list works.
            const UiBounds b = r->rect();
            // Starts inside out, so the first corner sets both ends.
            UiBounds px{glm::vec2(1e30f), glm::vec2(-1e30f)};
            for (glm::vec2 c :
                 {b.min, glm::vec2(b.min.x, b.max.y), b.max, glm::vec2(b.max.x, b.min.y)}) {
                const glm::vec2 p = glm::vec2(r->toCanvas_ * glm::vec3(c, 1.0f)) * scale;
                px.min = glm::min(px.min, p);
                px.max = glm::max(px.max, p);
            }
            // A clipping rect inside another can only narrow the visible area, never widen it.
            childClip = clipped ? Intersect(clip, px) : px;
            childClipped = true;
        }
    }
    for (Transform* child : go->transform().children()) {
        DrawNode(child->gameObject(), alpha, childClipped, childClip, scale);
    }
}

void UiService::Draw() {
    if (!window_) return;
    BuildDrawList();
    // Created on the first draw and not in the constructor, because it needs a current GL context.
    if (!renderer_) renderer_ = std::make_unique<UiRendererGl>();
    // The size is read again here. If the window changed since the last update, Render scales the
    // list from its own screen size to this one.
    const glm::ivec2 drawable(window_->drawableWidth(), window_->drawableHeight());
    renderer_->Render(drawList_, drawable);
}

}  // namespace tl
