// GrassFieldTextures: the stepped stadium pictures and their texts.
#include "economy/GrassFieldTextures.h"

#include <array>
#include <string>

#include "platform/GameObject.h"
#include "platform/MeshData.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"

namespace tl {

// The views point at string literals, so the result stays valid after the call. An index outside
// 0..3 gets the first text instead of reading past the array.
std::string_view GrassFieldTextures::Description(int i) {
    static constexpr std::array<std::string_view, 4> texts = {
        "OVAL STADIUM\n\nCapacity: 20,000\nWeather: Cold\nTemperature: 2\u00B0 C/ "
        "35.7\u00B0F\nWind:  4km/h North",
        "PRO Hockey STADIUM\n\nCapacity: 30,000\nWeather: Mild Cold\nTemperature: 3\u00B0 C/ "
        "37.4\u00B0F\nWind:  7km/h South East",
        "OVAL STADIUM\n\nCapacity: 34,000\nWeather: Normal\nTemperature: 4\u00B0 C/ "
        "39.2\u00B0F\nWind:  7km/h South",
        "PRO Hockey STADIUM\n\nCapacity: 15,000\nWeather: Extreme Cold\nTemperature: 0\u00B0 C/ "
        "32\u00B0F\nWind:  10km/h North West",
    };
    return texts[(i >= 0 && i < static_cast<int>(texts.size())) ? i : 0];
}

void GrassFieldTextures::Start() {
    i = Random::Range(kFirst, kLast);  // [1, 3): the first picture is never the third
    Apply();
}

void GrassFieldTextures::textureUp() {
    // Wraps from the last picture to the first; with the range 1..3, 2 goes to 3 and 3 to 1. An
    // out-of-range i also restarts at kFirst.
    i = (i >= kFirst && i < kLast) ? i + 1 : kFirst;
    Apply();
}

void GrassFieldTextures::textureDown() {
    // The mirror of textureUp: 1 wraps to 3, and an out-of-range i lands on kLast.
    i = (i > kFirst && i <= kLast) ? i - 1 : kLast;
    Apply();
}

// Stepping changes only the picture; the details text keeps its old content until this runs.
void GrassFieldTextures::stadiumDetailsFunction() {
    if (details) details->SetText(std::string(Description(i)));
}

void GrassFieldTextures::Apply() {
    if (picture) {
        // The number is part of the resource name, so i = 2 loads "Grass/stadium2".
        picture->SetSprite(Resources::Load<ImageData>("Grass/stadium" + std::to_string(i)));
    }
}

}  // namespace tl
