// InputDevices: SDL events -> raw device state; the game-controller subsystem.
#include "platform/InputDevices.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace tl {

// Turns SDL events into held state that lasts across frames, plus press latches and wheel steps
// that gather until they are cleared. HandleEvent is the entry point: keys go through the code
// table, gamepads and fingers through lookups that add an entry on first sight, and the mouse has
// a single contact. Controllers are opened only once StartGamepads has succeeded, and are closed
// on removal or destruction. Losing focus clears held state and latches; regaining it reads the
// open controllers again.
static_assert(static_cast<int>(GamepadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
// Gamepad buttons and axes are used as SDL's numbers without a translation table, so the two enums
// must agree; these checks stop the build if a sampled value moves.
static_assert(static_cast<int>(GamepadButton::LeftShoulder) == SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
static_assert(static_cast<int>(GamepadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(GamepadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
static_assert(static_cast<int>(GamepadAxis::LeftY) == SDL_CONTROLLER_AXIS_LEFTY);

namespace {

// One row ties a key to both SDL codes. A key may have several rows, as Enter does: either code
// then reads as that key, while the reverse lookups return the first row, so row order matters.
struct KeyCode {
    Key key;
    SDL_Scancode scancode;
    SDL_Keycode keycode;
};

// clang-format off
constexpr KeyCode kKeyCodes[] = {
    {Key::A, SDL_SCANCODE_A, SDLK_a}, {Key::B, SDL_SCANCODE_B, SDLK_b},
    {Key::C, SDL_SCANCODE_C, SDLK_c}, {Key::D, SDL_SCANCODE_D, SDLK_d},
    {Key::E, SDL_SCANCODE_E, SDLK_e}, {Key::F, SDL_SCANCODE_F, SDLK_f},
    {Key::G, SDL_SCANCODE_G, SDLK_g}, {Key::H, SDL_SCANCODE_H, SDLK_h},
    {Key::I, SDL_SCANCODE_I, SDLK_i}, {Key::J, SDL_SCANCODE_J, SDLK_j},
    {Key::K, SDL_SCANCODE_K, SDLK_k}, {Key::L, SDL_SCANCODE_L, SDLK_l},
    {Key::M, SDL_SCANCODE_M, SDLK_m}, {Key::N, SDL_SCANCODE_N, SDLK_n},
    {Key::O, SDL_SCANCODE_O, SDLK_o}, {Key::P, SDL_SCANCODE_P, SDLK_p},
    {Key::Q, SDL_SCANCODE_Q, SDLK_q}, {Key::R, SDL_SCANCODE_R, SDLK_r},
    {Key::S, SDL_SCANCODE_S, SDLK_s}, {Key::T, SDL_SCANCODE_T, SDLK_t},
    {Key::U, SDL_SCANCODE_U, SDLK_u}, {Key::V, SDL_SCANCODE_V, SDLK_v},
    {Key::W, SDL_SCANCODE_W, SDLK_w}, {Key::X, SDL_SCANCODE_X, SDLK_x},
    {Key::Y, SDL_SCANCODE_Y, SDLK_y}, {Key::Z, SDL_SCANCODE_Z, SDLK_z},
    {Key::Num0, SDL_SCANCODE_0, SDLK_0}, {Key::Num1, SDL_SCANCODE_1, SDLK_1},
    {Key::Num2, SDL_SCANCODE_2, SDLK_2}, {Key::Num3, SDL_SCANCODE_3, SDLK_3},
    {Key::Num4, SDL_SCANCODE_4, SDLK_4}, {Key::Num5, SDL_SCANCODE_5, SDLK_5},
    {Key::Num6, SDL_SCANCODE_6, SDLK_6}, {Key::Num7, SDL_SCANCODE_7, SDLK_7},
    {Key::Num8, SDL_SCANCODE_8, SDLK_8}, {Key::Num9, SDL_SCANCODE_9, SDLK_9},
    {Key::Space, SDL_SCANCODE_SPACE, SDLK_SPACE}, {Key::Escape, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},
    {Key::Enter, SDL_SCANCODE_RETURN, SDLK_RETURN}, {Key::Enter, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER},
    {Key::Tab, SDL_SCANCODE_TAB, SDLK_TAB}, {Key::Backspace, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE},
    {Key::Up, SDL_SCANCODE_UP, SDLK_UP}, {Key::Down, SDL_SCANCODE_DOWN, SDLK_DOWN},
    {Key::Left, SDL_SCANCODE_LEFT, SDLK_LEFT}, {Key::Right, SDL_SCANCODE_RIGHT, SDLK_RIGHT},
    {Key::LeftShift, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT}, {Key::RightShift, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT},
    {Key::LeftCtrl, SDL_SCANCODE_LCTRL, SDLK_LCTRL}, {Key::RightCtrl, SDL_SCANCODE_RCTRL, SDLK_RCTRL},
    {Key::LeftAlt, SDL_SCANCODE_LALT, SDLK_LALT}, {Key::RightAlt, SDL_SCANCODE_RALT, SDLK_RALT},
    {Key::F1, SDL_SCANCODE_F1, SDLK_F1}, {Key::F2, SDL_SCANCODE_F2, SDLK_F2},
    {Key::F3, SDL_SCANCODE_F3, SDLK_F3}, {Key::F4, SDL_SCANCODE_F4, SDLK_F4},
    {Key::F5, SDL_SCANCODE_F5, SDLK_F5}, {Key::F6, SDL_SCANCODE_F6, SDLK_F6},
    {Key::F7, SDL_SCANCODE_F7, SDLK_F7}, {Key::F8, SDL_SCANCODE_F8, SDLK_F8},
    {Key::F9, SDL_SCANCODE_F9, SDLK_F9}, {Key::F10, SDL_SCANCODE_F10, SDLK_F10},
    {Key::F11, SDL_SCANCODE_F11, SDLK_F11}, {Key::F12, SDL_SCANCODE_F12, SDLK_F12},
};
// clang-format on

struct ScancodeTable {
    // Indexed by scancode for a direct lookup; scancodes with no row keep the zero value of Key.
    std::array<Key, SDL_NUM_SCANCODES> keys{};
    ScancodeTable() {
        for (const KeyCode& k : kKeyCodes) keys[k.scancode] = k.key;
    }
};

// Position first (layouts move letters, not keys); the keycode only when an event comes
// without a scancode.
Key KeyOf(const SDL_Keysym& sym) {
    // Built on the first call and shared by later ones.
    static const ScancodeTable table;
    if (sym.scancode > SDL_SCANCODE_UNKNOWN && sym.scancode < SDL_NUM_SCANCODES) {
        // A scancode in range settles the matter: the keycode is not tried, even when the table
        // has no row for that position.
        return table.keys[sym.scancode];
    }
    for (const KeyCode& k : kKeyCodes) {
        if (k.keycode == sym.sym) return k.key;
    }
    return Key::None;
}

// The signed range is lopsided: 32767 gives exactly 1, but -32768 gives about -1.00003, which the
// clamp brings back to -1.
float AxisValue(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

InputDevices::InputDevices() {
    mouse.view.id = 0;
}

// Controllers must be closed while the subsystem is still running, so the quit comes last. Pads
// made by events alone have no controller to close.
InputDevices::~InputDevices() {
    for (Pad& pad : pads) {
        if (pad.controller)
            SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
    }
    pads.clear();
    // Balances the one successful start; SDL counts subsystem starts, so quitting without one
    // would upset another user's count.
    if (gamepadsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Enter yields the main Return key, whose row comes before the keypad's.
int InputDevices::ScancodeOf(Key key) {
    for (const KeyCode& k : kKeyCodes) {
        if (k.key == key) return k.scancode;
    }
    return 0;
}

int InputDevices::KeycodeOf(Key key) {
    for (const KeyCode& k : kKeyCodes) {
        if (k.key == key) return k.keycode;
    }
    return 0;
}

// Repeat calls do nothing after a success, which keeps the destructor's single quit in balance.
// After a failure the flag stays false, so a later call tries again.
bool InputDevices::StartGamepads() {
    if (gamepadsStarted_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("input: no gamepad support (") + SDL_GetError() +
                     "); keyboard, mouse and touch still work");
        return false;
    }
    gamepadsStarted_ = true;
    return true;
}

void InputDevices::QueryWindowSize() {
    // Null when no GL context is current; the last known size then stands.
    if (SDL_Window* w = SDL_GL_GetCurrentWindow()) {
        int width = 0, height = 0;
        SDL_GetWindowSize(w, &width, &height);
        // An empty size is ignored, because finger positions are multiplied by windowSize and
        // would collapse to zero.
        if (width > 0 && height > 0) windowSize = Vec2(float(width), float(height));
    }
}

// Finds the pad or adds a blank one, so events for an unknown id have somewhere to go. The
// reference lasts only until pads grows or loses an entry.
InputDevices::Pad& InputDevices::PadById(int32_t id) {
    for (Pad& pad : pads) {
        if (pad.id == id) return pad;
    }
    pads.push_back(Pad{});
    pads.back().id = id;
    return pads.back();
}

InputDevices::Contact& InputDevices::FingerById(int64_t fingerId) {
    for (Contact& c : fingers) {
        // A lifted finger still matches while its latch is set, so a tap that starts and ends
        // within one frame stays one contact. Once both flags are clear, the same SDL id starts a
        // new contact.
        if (c.fingerId == fingerId && (c.down || c.pressLatch)) return c;
    }
    // A new finger takes the smallest id no live finger uses, as phones number touches.
    int id = 1;
    // Every contact still in the list holds its id, lifted or not. With 1 and 3 present, the loop
    // stops at 2.
    while (
        std::any_of(fingers.begin(), fingers.end(), [&](const Contact& c) { return c.id == id; }))
        ++id;
    Contact c;
    c.id = id;
    c.fingerId = fingerId;
    c.view.id = id;
    c.view.touch = true;
    fingers.push_back(c);
    return fingers.back();
}

// Takes a device index, which can shift as devices come and go, and files the pad under its
// instance id, which stays the same while it is connected.
void InputDevices::OpenPad(int deviceIndex) {
    if (!gamepadsStarted_ || !SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Pad& pad : pads) {
        // Only an entry with a controller counts as open; one created earlier by an event is
        // filled in below instead.
        if (pad.id == id && pad.controller) return;  // announced twice
    }
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Log::Warning(std::string("input: cannot open gamepad (") + SDL_GetError() + ")");
        return;
    }
    Pad& pad = PadById(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc)));
    pad.controller = gc;
    // SDL may have no name for the device, and building a string from null is undefined.
    const char* name = SDL_GameControllerName(gc);
    Log::Info(std::string("input: gamepad connected: ") + (name ? name : "unnamed"));
}

// Erasing the entry also drops whatever the pad held, so a button cannot stay down after
// unplugging. Unknown ids are ignored.
void InputDevices::ClosePad(int32_t id) {
    const auto it =
        std::find_if(pads.begin(), pads.end(), [&](const Pad& p) { return p.id == id; });
    if (it == pads.end()) return;
    if (it->controller) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->controller));
        Log::Info("input: gamepad disconnected");
    }
    pads.erase(it);
}

// Latches go as well as held state, so a press just before the focus loss is not reported
// afterwards. Contacts stay in the list and the mouse keeps its position.
void InputDevices::ReleaseAll() {
    keysDown.reset();
    keysLatch.reset();
    for (Pad& pad : pads) {
        pad.axes.fill(0.0f);
        pad.down.reset();
        pad.pressLatch.reset();
    }
    mouse.down = false;
    mouse.pressLatch = false;
    for (Contact& c : fingers) {
        c.down = false;
        c.pressLatch = false;
    }
    wheel = 0.0f;
    // Left set for the reader of the frame, since nothing in this code clears it.
    releasedAll = true;
}

// Back in focus: a stick or button held through the switch sends no new event, so read
// the devices once instead of waiting for the next movement.
void InputDevices::Resync() {
    for (Pad& pad : pads) {
        auto* gc = static_cast<SDL_GameController*>(pad.controller);
        // Pads without a controller have no device to ask and keep their state.
        if (!gc) continue;
        for (int a = 0; a < kGamepadAxisCount; ++a) {
            pad.axes[a] = AxisValue(SDL_GameControllerGetAxis(gc, SDL_GameControllerAxis(a)));
        }
        for (int b = 0; b < kGamepadButtonCount; ++b) {
            // Only the held state is written; pressLatch stays as it was, because no press event
            // arrived.
            pad.down.set(b, SDL_GameControllerGetButton(gc, SDL_GameControllerButton(b)) != 0);
        }
    }
}

void InputDevices::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;  // the OS's auto-repeat is not a new press
            const Key key = KeyOf(e.key.keysym);
            if (key == Key::None) break;
            const auto i = static_cast<size_t>(key);
            if (e.type == SDL_KEYDOWN) {
                keysDown.set(i);
                keysLatch.set(i);
            } else {
                // The latch is left alone, so a key pressed and released between two frames still
                // shows as pressed.
                keysDown.reset(i);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // SDL puts a device index in this field for an added device, but an instance id for a
            // removed one.
            OpenPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // This bound also protects the bitset, whose set would throw on a larger index.
            if (e.cbutton.button >= kGamepadButtonCount) break;  // paddles, touchpad: unbound
            Pad& pad = PadById(e.cbutton.which);
            if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                pad.down.set(e.cbutton.button);
                pad.pressLatch.set(e.cbutton.button);
            } else {
                pad.down.reset(e.cbutton.button);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis >= kGamepadAxisCount) break;
            // An axis event replaces the stored value; no dead zone is applied at this point.
            PadById(e.caxis.which).axes[e.caxis.axis] = AxisValue(e.caxis.value);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive on their own
            mouse.position = Vec2(float(e.motion.x), float(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches that SDL repeats as mouse events are dropped, or one finger would press
            // twice; buttons other than the left are ignored.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouse.position = Vec2(float(e.button.x), float(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                mouse.down = true;
                mouse.pressLatch = true;
                // Kept apart from position, which later motion overwrites, so the start of a drag
                // stays known.
                mouse.pressPosition = mouse.position;
            } else {
                mouse.down = false;
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports the opposite sign, so -2 counts as 2. Several events between
            // frames add up.
            wheel += float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Contact& c = FingerById(e.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window: (0.5, 0.5) in 1280 by 720 is
            // (640, 360). The size in force when the event arrives is used.
            c.position = Vec2(e.tfinger.x, e.tfinger.y) * windowSize;
            if (e.type == SDL_FINGERDOWN) {
                c.down = true;
                c.pressLatch = true;
                c.pressPosition = c.position;
            } else if (e.type == SDL_FINGERUP) {
                c.down = false;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    ReleaseAll();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Resync();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Refuses empty sizes for the same reason as QueryWindowSize.
                    if (e.window.data1 > 0 && e.window.data2 > 0)
                        windowSize = Vec2(float(e.window.data1), float(e.window.data2));
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace tl
