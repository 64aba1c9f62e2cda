// TeamFigures: the footballers of the pre-match screens.
#include "competitions/TeamFigures.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "content/HumanoidClips.h"
#include "content/HumanoidModel.h"
#include "content/HumanoidSkeleton.h"
#include "content/Kits.h"
#include "match/ControllerScript.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/ObjectTemplate.h"
#include "platform/Resources.h"

namespace tl {
namespace {

// Builds the idling footballers and registers one opponent template per team number. A team name
// gives both the kit and a hash, and the hash picks skin, hair colour and hair style, so a team
// looks the same wherever its figure is built in a run. Build dresses the root first, then sets up
// its renderers and Animator; PlayIdle relies on that Animator and on the state name given here.
std::shared_ptr<const AnimatorController> IdleController(const char* clip) {
    auto c = std::make_shared<AnimatorController>(std::string("PreMatch") + clip);
    c->AddState(TeamFigures::kIdleState, HumanoidClips::Get(clip));
    return c;
}

// The user's side waits on its toes, the opponents stand with their hands on their hips.
const std::shared_ptr<const AnimatorController>& Idle(bool opponent) {
    // Both controllers are made once, on the first call for either side, and then shared by the
    // figures, so nothing may be changed per figure through them.
    static const std::shared_ptr<const AnimatorController> own = IdleController("IdleBounce");
    static const std::shared_ptr<const AnimatorController> other =
        IdleController("IdleHandsOnHips");
    return opponent ? other : own;
}

// A face and a hair style that stay with the team from screen to screen.
KitColors WithPerson(KitColors kit, size_t seed, int* hairStyle) {
    static const std::array<glm::vec3, 5> skins = {
        glm::vec3(0.93f, 0.76f, 0.62f), glm::vec3(0.80f, 0.62f, 0.48f),
        glm::vec3(0.62f, 0.44f, 0.31f), glm::vec3(0.42f, 0.28f, 0.19f),
        glm::vec3(0.86f, 0.68f, 0.54f)};
    static const std::array<glm::vec3, 4> hairs = {
        glm::vec3(0.10f, 0.07f, 0.05f), glm::vec3(0.30f, 0.19f, 0.10f),
        glm::vec3(0.62f, 0.46f, 0.24f), glm::vec3(0.05f, 0.05f, 0.05f)};
    // Dividing the seed before the modulo keeps the three choices from moving in step. Seed 38
    // gives skin 38 % 5 = 3 and hair colour (38 / 7) % 4 = 5 % 4 = 1.
    kit.skin = skins[seed % skins.size()];
    kit.hair = hairs[(seed / 7) % hairs.size()];
    *hairStyle = static_cast<int>((seed / 3) % HumanoidModel::kHairStyles);
    return kit;
}

}  // namespace

std::string TeamFigures::PrefabPath(int n) {
    return kPrefabPrefix + std::to_string(n);
}

void TeamFigures::Build(GameObject& root, std::string_view team, bool opponent) {
    int hairStyle = 0;
    const KitColors kit = WithPerson(Kits::TeamKit(team), std::hash<std::string_view>{}(team),
                                     &hairStyle);
    std::vector<GameObject*> hairs = HumanoidModel::Dress(root, kit);
    // The second modulo keeps the index in range if Dress returns fewer hair objects than
    // kHairStyles.
    if (!hairs.empty()) hairs[static_cast<size_t>(hairStyle) % hairs.size()]->SetActive(true);
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) {
        r->material.castsShadow = false;
        r->material.receivesShadow = false;
    }
    const auto& idle = Idle(opponent);
    // Without a clip no Animator is added, and the figure stays in its unanimated pose.
    if (idle && idle->stateCount() > 0 && idle->state(0).clip) {
        auto* anim = root.AddComponent<Animator>();
        anim->setSkeleton(HumanoidSkeleton::Get());
        anim->setController(idle);
    }
}

void TeamFigures::PlayIdle(GameObject& figure) {
    if (auto* anim = figure.GetComponent<Animator>()) anim->Play(kIdleState);
}

void TeamFigures::RegisterOpponentPrefabs() {
    const auto& teams = ControllerScript::getArrayOfTopInternationalTeams;
    for (size_t n = 0; n < teams.size(); ++n) {
        // The template's lambda keeps only this view, not a copy of the name, so the text in the
        // list must outlive the template. Numbers start at 0, as the list does.
        const std::string_view team = teams[n];
        const std::string path = PrefabPath(static_cast<int>(n));
        Resources::Register<ObjectTemplate>(
            path, ObjectTemplate::Make("Opponent_" + std::to_string(n),
                                       [team](GameObject& root) { Build(root, team, true); }));
    }
}

}  // namespace tl
