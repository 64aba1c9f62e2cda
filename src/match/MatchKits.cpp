// MatchKits: a kit onto a footballer's model.
#include "match/MatchKits.h"

#include "content/HumanoidModel.h"
#include "content/Kits.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"

namespace tl {

void MatchKits::Dress(GameObject& footballer, int number) {
    // The body carries the kit's colours in its vertices; hair and boots stay as they are.
    if (auto* body = footballer.GetComponent<SkinnedMeshRenderer>()) {
        body->mesh = HumanoidModel::Body(Kits::Kit(number), false);
    }
}

}  // namespace tl
