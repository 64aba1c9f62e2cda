// MeshRenderer: the list of active renderers the renderer service draws from.
#include "platform/MeshRenderer.h"

namespace tl {

namespace {
std::vector<MeshRenderer*>& ActiveList() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Active() {
    return ActiveList();
}

void MeshRenderer::OnEnable() {
    Register();
}
void MeshRenderer::OnDisable() {
    Unregister();
}

void MeshRenderer::Register() {
    if (activeIndex_ != kNotActive) return;
    activeIndex_ = ActiveList().size();
    ActiveList().push_back(this);
}

void MeshRenderer::Unregister() {
    if (activeIndex_ == kNotActive) return;
    auto& list = ActiveList();
    // Swap-remove: scene unloads disable thousands at once.
    list[activeIndex_] = list.back();
    list[activeIndex_]->activeIndex_ = activeIndex_;
    list.pop_back();
    activeIndex_ = kNotActive;
}

// Safety net for a renderer freed without OnDisable (it never happens through the runtime).
MeshRenderer::~MeshRenderer() {
    Unregister();
}

}  // namespace tl
