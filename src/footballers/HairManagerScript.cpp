// HairManagerScript: one random hair style per footballer.
#include "footballers/HairManagerScript.h"

#include "platform/GameObject.h"
#include "platform/Random.h"

namespace tl {

void HairManagerScript::Start() {
    chosen = Random::Range(0, 10);
    for (size_t i = 0; i < hairs.size(); ++i) {
        if (hairs[i]) hairs[i]->SetActive(static_cast<int>(i) == chosen);
    }
}

}  // namespace tl
