// GrassFieldTextures: a stadium picture with arrows, for a scene that shows the grounds on
// their own: three pictures ("Grass/stadium" + i) stepped round with textureUp and
// textureDown, each with its description. It draws its first picture from the game's one
// random source, so it has no place in a scene a seeded match is set up through.
#pragma once

#include <string_view>

#include "platform/Component.h"

namespace tl {

class UiImage;
class UiText;

class GrassFieldTextures : public Component {
public:
    static constexpr int kFirst = 1;  // i runs 1..kLast
    static constexpr int kLast = 3;

    int i = 1;                   // the picture shown
    UiImage* picture = nullptr;  // where it is shown
    UiText* details = nullptr;   // and described

    // The description of picture i (outside the table: picture 0's).
    static std::string_view Description(int i);

    void textureUp();    // 1 -> 2 -> 3 -> 1
    void textureDown();  // 3 -> 2 -> 1 -> 3
    void stadiumDetailsFunction();

    void Start() override;

private:
    void Apply();
};

}  // namespace tl
