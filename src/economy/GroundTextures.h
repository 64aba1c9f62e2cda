// GroundTextures: scenery with a look drawn at random: a backdrop and a ground surface
// textured with picture n of the menu backdrops ("Textures/" + n and "Textures/g" + n).
// It draws n from the game's one random source, so it has no place in a scene a seeded
// match is set up through.
#pragma once

#include "platform/Component.h"

namespace tl {

class MeshRenderer;

class GroundTextures : public Component {
public:
    static constexpr int kCount = 4;  // pictures 1..kCount

    static inline int TexturesNumber = 1;  // the picture drawn last

    MeshRenderer* bg = nullptr;      // the backdrop
    MeshRenderer* ground = nullptr;  // the ground under it

    void Start() override;
};

}  // namespace tl
