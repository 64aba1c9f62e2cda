// GroundTextures: the backdrop and ground pictures of a drawn number.
#include "economy/GroundTextures.h"

#include <string>

#include "platform/MeshData.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Resources.h"

namespace tl {

void GroundTextures::Start() {
    TexturesNumber = Random::Range(1, kCount + 1);  // [1, 5)
    const std::string n = std::to_string(TexturesNumber);
    if (bg) bg->material.texture = Resources::Load<ImageData>("Textures/" + n);
    if (ground) ground->material.texture = Resources::Load<ImageData>("Textures/g" + n);
}

}  // namespace tl
