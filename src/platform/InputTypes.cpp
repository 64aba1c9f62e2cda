// InputTypes: display names of keys and buttons, and the name lookups of the query API.
#include "platform/InputTypes.h"

#include <array>

namespace tl {

namespace {

// Translates between input enums and their display names through tables indexed by enum value.
// Each table must keep the order of its enum in InputTypes.h. An entry too few still compiles and
// leaves an empty name at the end, while one too many does not compile.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "None",       "A",        "B",         "C",      "D",          "E",           "F",
    "G",          "H",        "I",         "J",      "K",          "L",           "M",
    "N",          "O",        "P",         "Q",      "R",          "S",           "T",
    "U",          "V",        "W",         "X",      "Y",          "Z",           "0",
    "1",          "2",        "3",         "4",      "5",          "6",           "7",
    "8",          "9",        "Space",     "Escape", "Enter",      "Tab",         "Backspace",
    "Up",         "Down",     "Left",      "Right",  "Left Shift", "Right Shift", "Left Ctrl",
    "Right Ctrl", "Left Alt", "Right Alt", "F1",     "F2",         "F3",          "F4",
    "F5",         "F6",       "F7",        "F8",     "F9",         "F10",         "F11",
    "F12"};

constexpr std::array<std::string_view, kGamepadButtonCount> kPadButtonNames = {
    "A",  "B",  "X",  "Y",        "Back",       "Guide",      "Start",      "L3",
    "R3", "LB", "RB", "D-pad up", "D-pad down", "D-pad left", "D-pad right"};

// These are the exact spellings scripts look up; the warning in InputScript.cpp repeats the list
// and has to change with it.
constexpr std::array<std::string_view, kVirtualButtonCount> kButtonNames = {
    "Pass", "Shoot", "Sprint", "Power", "Pause", "Camera"};

constexpr std::array<std::string_view, kInputAxisCount> kAxisNames = {"Horizontal", "Vertical"};

}  // namespace

std::string_view KeyName(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : "None";
}

// GamepadButton::None is 0xff, past the table, and so reads "None".
std::string_view GamepadButtonName(GamepadButton b) {
    const auto i = static_cast<size_t>(b);
    return i < kPadButtonNames.size() ? kPadButtonNames[i] : "None";
}

// Count lies outside the table and gives an empty name.
std::string_view VirtualButtonName(VirtualButton b) {
    const auto i = static_cast<size_t>(b);
    return i < kButtonNames.size() ? kButtonNames[i] : "";
}

std::string_view InputAxisName(InputAxis a) {
    const auto i = static_cast<size_t>(a);
    return i < kAxisNames.size() ? kAxisNames[i] : "";
}

// Exact, case-sensitive search: "Shoot" is found at index 1, while "shoot" gives Count. Check for
// Count before using the result as an index.
VirtualButton VirtualButtonFromName(std::string_view name) {
    for (size_t i = 0; i < kButtonNames.size(); ++i) {
        if (kButtonNames[i] == name) return static_cast<VirtualButton>(i);
    }
    return VirtualButton::Count;
}

// Works like the button lookup: "Vertical" gives index 1, an unknown name Count.
InputAxis InputAxisFromName(std::string_view name) {
    for (size_t i = 0; i < kAxisNames.size(); ++i) {
        if (kAxisNames[i] == name) return static_cast<InputAxis>(i);
    }
    return InputAxis::Count;
}

}  // namespace tl
