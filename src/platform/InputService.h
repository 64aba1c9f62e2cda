// InputService: the runtime service behind Input. At the start of every frame it turns
// the devices' raw state and the input script into the frame's keys, buttons, axes and
// pointers, which then hold still for the whole frame:
//
//   SDL events -> InputDevices (raw) -+-> raw frame -> InputBindings -+-> query API (Input)
//           InputScript, raw level ---+                               |
//           VirtualJoystick (pointers) -> raw frame                   |
//           InputScript, virtual level -------------------------------+
//
// Edges (GetKeyDown / GetKeyUp, pressed / released this frame) last exactly one frame. A
// press and release between two frames still shows: down in one frame, up in the next.
// Focus loss releases every device quietly: no Up edges, no clicks (a lost window must not
// fire a shot), and the pointer reports `cancelled`. The script keeps playing.
//
// Add it to the runtime before every other service, so their BeginFrame sees this frame's
// input (the window delivers events after its swap and in its own BeginFrame; either way
// they are in by the next start of a frame). Headless there is no window and no SDL event;
// the script and hand-built events (InputEvent) still work.
#pragma once

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/InputBindings.h"
#include "platform/InputDevices.h"
#include "platform/InputScript.h"
#include "platform/InputTypes.h"
#include "platform/RuntimeService.h"
#include "platform/VirtualJoystick.h"

union SDL_Event;

namespace tl {

class Window;

class InputService : public RuntimeService {
public:
    // With a window: its events come in through eventHandler() and gamepads are started.
    explicit InputService(Window* window = nullptr);
    ~InputService() override;
    InputService(const InputService&) = delete;
    InputService& operator=(const InputService&) = delete;

    // The service Input reads: the one made last (nullptr once it is gone).
    static InputService* Current();

    void BeginFrame(float unscaledDt) override;

    // The handler the window calls for every SDL event; hand-built events go the same way.
    // It outlives the service harmlessly (it then does nothing).
    std::function<void(const SDL_Event&)> eventHandler();
    void HandleEvent(const SDL_Event& e);
    // What focus loss does, for callers that learn of it another way.
    void ReleaseAll() { devices_.ReleaseAll(); }

    // The scripted source. Play replaces the script and starts its clock at the next frame.
    InputScript& script() { return script_; }
    void Play(InputScript script);

    VirtualJoystick& joystick() { return joystick_; }
    // Headless runs and tests set the size that normalised coordinates refer to.
    void SetWindowSize(int width, int height);
    Vec2 windowSize() const { return devices_.windowSize; }

    // ---- the current frame ----------------------------------------------------------------
    float axis(InputAxis a) const { return axes_[static_cast<size_t>(a)]; }
    bool key(Key k) const { return keys_.test(static_cast<size_t>(k)); }
    bool keyDown(Key k) const;
    bool keyUp(Key k) const;
    bool anyKeyDown() const { return (keys_ & ~keysPrev_).any(); }
    bool anyKeyUp() const { return (keysPrev_ & ~keys_).any(); }
    bool button(VirtualButton b) const { return buttons_.test(static_cast<size_t>(b)); }
    bool buttonDown(VirtualButton b) const;
    bool buttonUp(VirtualButton b) const;
    const PointerState& pointer() const { return primary_; }
    std::span<const PointerState> touches() const { return touches_; }
    // The device the player touched last (a key or the mouse pressed, a pad button pressed
    // or its stick pushed, a finger down); the keyboard until anything is touched.
    InputDevice lastDevice() const { return lastDevice_; }
    // The raw frame after merging, before the bindings: what a test compares between paths.
    const RawInputFrame& raw() const { return raw_; }

private:
    void UpdatePointer(InputDevices::Contact& c, bool held, Vec2 position, Vec2 pressPosition,
                       bool quiet);

    InputDevices devices_;
    InputScript script_;
    VirtualJoystick joystick_;
    std::shared_ptr<InputService*> self_;  // what the window's handler holds
    Window* window_ = nullptr;
    int windowHandler_ = 0;

    RawInputFrame raw_;
    std::bitset<kKeyCount> keys_;
    std::bitset<kKeyCount> keysPrev_;
    std::bitset<kVirtualButtonCount> buttons_;
    std::bitset<kVirtualButtonCount> buttonsPrev_;
    std::array<float, kInputAxisCount> axes_{};
    std::vector<PointerState> pointers_;  // the mouse, then the fingers
    std::vector<PointerState> touches_;   // the fingers
    PointerState primary_;                // the first finger on the screen, else the mouse
    std::bitset<kGamepadButtonCount> padPrev_;
    InputDevice lastDevice_ = InputDevice::Keyboard;

    static InputService* current_;
};

}  // namespace tl
