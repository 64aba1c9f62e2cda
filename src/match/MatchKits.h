// MatchKits: puts a kit on a footballer's model. The controller draws the opponents' kit
// when the match is created and dresses both teams through here.
#pragma once

namespace tl {

class GameObject;

class MatchKits {
public:
    MatchKits() = delete;

    // Paints the body of `footballer` (its own skinned renderer) in kit `number` (1..12).
    static void Dress(GameObject& footballer, int number);
};

}  // namespace tl
