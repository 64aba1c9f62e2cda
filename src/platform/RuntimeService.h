// RuntimeService: a platform service (physics, animation, input, UI, renderer, audio)
// plugged into the frame. Services run in the order they were added.
#pragma once

namespace tl {

class GameObject;
class Component;

class RuntimeService {
public:
    virtual ~RuntimeService() = default;

    virtual void BeginFrame(float /*unscaledDt*/) {}  // platform events -> input state
    virtual void PhysicsStep(float /*fixedDt*/) {}    // after every FixedUpdate of the step
    virtual void Animate(float /*scaledDt*/) {}       // after Update
    virtual void UiUpdate(float /*unscaledDt*/) {}    // after LateUpdate
    virtual void Draw() {}                            // last
    virtual void EndFrame() {}                        // after every service's Draw
    virtual void ComponentDestroyed(Component& /*c*/) {}  // before it is freed
    virtual void SceneLoaded() {}
};

}  // namespace tl
