// EnemyInstantiationScript: the opponent's figure on the versus screen.
#include "competitions/EnemyInstantiationScript.h"

#include "competitions/TeamFigures.h"
#include "match/ControllerScript.h"
#include "platform/GameObject.h"

namespace tl {

// Works even when nothing could be instantiated: Adopt then leaves the figure unset. The team name
// is recorded only with a figure and an index inside the list; otherwise it stays as it was, so a
// later ShowTeam with another name still builds a figure.
void EnemyInstantiationScript::Awake() {
    StandFigureOnParent();
    const int n = ControllerScript::team2;
    Adopt(GameObject::Instantiate(TeamFigures::PrefabPath(n)));
    const auto& teams = ControllerScript::getArrayOfTopInternationalTeams;
    if (figure && n >= 0 && n < static_cast<int>(teams.size())) team = teams[n];
}

void EnemyInstantiationScript::StandFigureOnParent() {
    // Cancels the fixed offset: with rotation undo and position -(undo * p), a figure at local p
    // lands on undo * p - undo * p = 0, and undo * offset leaves no turn.
    const Quat offset = Transform::EulerToQuat(kFigureAngles);
    const Quat undo = glm::inverse(offset);
    transform().setLocalRotation(undo);
    transform().setLocalPosition(-(undo * kFigurePosition));
    transform().setLocalScale(Vec3(1.0f));
}

void EnemyInstantiationScript::Adopt(GameObject* instance) {
    if (!instance) return;  // no template for that number: no figure
    if (GameObject* old = figure.get(); old && old != instance) {
        old->SetActive(false);  // gone from this frame's picture already
        GameObject::Destroy(old);
    }
    instance->setName(kFigureName);
    instance->transform().SetParent(&transform(), false);
    instance->transform().setLocalScale(Vec3(1.0f));
    instance->transform().setLocalPosition(kFigurePosition);
    instance->transform().setLocalEulerAngles(kFigureAngles);
    // Must come before playIdleAnimation, which plays on whatever figure holds.
    figure = instance;
    playIdleAnimation();
}

void EnemyInstantiationScript::ShowTeam(std::string_view shown) {
    // Repeated calls for the team already shown keep the figure and its running idle.
    if (figure && team == shown) return;
    GameObject* go = GameObject::Create(kFigureName, &transform());
    TeamFigures::Build(*go, shown, true);
    Adopt(go);
    team = shown;
}

void EnemyInstantiationScript::playIdleAnimation() {
    if (GameObject* go = figure.get()) TeamFigures::PlayIdle(*go);
}

}  // namespace tl
