// MapManger: the world map's opening glide. When the map opens, its scroll view glides from
// where it lies towards `ScrolValue` (its vertical position, 0 bottom .. 1 top) and stops
// there for good; a drag by the player stops it at once.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace tl {

class UiScrollView;

class MapManger : public Component {
public:
    static constexpr float kStartRaise = 15.0f * 0.06666667f;  // added to ScrolValue at start
    static constexpr float kArrived = 0.05f;                   // close enough to stop

    float ScrolValue = 0.0f;  // the target, set with the screen (raised by kStartRaise)
    bool Scroll = true;       // still gliding
    Ref<UiScrollView> scrolRect;

    // The target the glide goes for (ScrolValue kept inside the scroll range).
    float target() const;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace tl
