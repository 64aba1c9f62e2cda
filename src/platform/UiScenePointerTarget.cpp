// UiScenePointerTarget: the count of live targets.
#include "platform/UiScenePointerTarget.h"

namespace tl {
namespace {
int gActive = 0;
}  // namespace

int UiScenePointerTarget::activeCount() {
    return gActive;
}
void UiScenePointerTarget::OnEnable() {
    ++gActive;
}
void UiScenePointerTarget::OnDisable() {
    --gActive;
}

}  // namespace tl
