// InputDevices: the raw state of the keyboard, gamepads, mouse and fingers as SDL events
// leave it, between two frames. The input service reads it once at the start of each
// frame. This is the only input code that knows SDL; the header stays free of it.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/InputTypes.h"

union SDL_Event;

namespace tl {

class InputDevices {
public:
    // One mouse or finger. The device side is written by events; `view` is what the frame
    // shows, kept by the input service (it needs the previous frame to find edges).
    struct Contact {
        int id = 0;            // 0 the mouse, fingers from 1
        int64_t fingerId = 0;  // SDL's finger id
        Vec2 position{0.0f};   // window pixels
        Vec2 pressPosition{0.0f};
        bool down = false;        // held now
        bool pressLatch = false;  // went down since the last frame (a tap shorter than a frame)
        PointerState view;
    };

    // One gamepad, by SDL joystick instance id. Synthetic events for an id that was never
    // opened make a pad too, so tests need no device.
    struct Pad {
        int32_t id = 0;
        void* controller = nullptr;  // SDL_GameController*, when we opened it
        std::array<float, kGamepadAxisCount> axes{};
        std::bitset<kGamepadButtonCount> down;
        std::bitset<kGamepadButtonCount> pressLatch;
    };

    InputDevices();
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    // Starts SDL's game-controller support (devices already plugged in then arrive as
    // "added" events). False, with one log line, when it cannot; keyboard and mouse still work.
    bool StartGamepads();
    void HandleEvent(const SDL_Event& e);
    // Focus loss: everything up, without release edges (the service reads `releasedAll`).
    void ReleaseAll();
    // The size of the window that has the GL context, when there is one.
    void QueryWindowSize();

    // The SDL scancode and keycode of our key (for synthetic events); 0 for Key::None.
    static int ScancodeOf(Key key);
    static int KeycodeOf(Key key);

    std::bitset<kKeyCount> keysDown;
    std::bitset<kKeyCount> keysLatch;  // went down since the last frame
    std::vector<Pad> pads;
    Contact mouse;
    std::vector<Contact> fingers;
    float wheel = 0.0f;  // steps since the last frame
    Vec2 windowSize{1280.0f, 720.0f};
    bool releasedAll = false;  // ReleaseAll ran since the last frame

private:
    Pad& PadById(int32_t id);
    Contact& FingerById(int64_t fingerId);
    void OpenPad(int deviceIndex);
    void ClosePad(int32_t id);
    void Resync();

    bool gamepadsStarted_ = false;
};

}  // namespace tl
