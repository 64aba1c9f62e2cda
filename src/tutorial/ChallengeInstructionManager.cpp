// ChallengeInstructionManager: a career level's objective, in the match.
#include "tutorial/ChallengeInstructionManager.h"

#include "match/ControllerScript.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {

// Levels index the list from 0; a negative level or one past the end gives an empty string instead
// of reading outside it.
std::string ChallengeInstructionManager::Statement(int level) {
    if (level < 0 || static_cast<size_t>(level) >= statements.size()) return {};
    return statements[static_cast<size_t>(level)];
}

// Level 3 with "Win" gives "Level 3 :- [ Win ]"; an empty statement still leaves the brackets.
std::string ChallengeInstructionManager::Text(int level, const std::string& statement) {
    return "Level " + std::to_string(level) + " :- [ " + statement + " ]";
}

void ChallengeInstructionManager::Start() {
    if (instructionLabel) {
        // team2 serves here as the level number, both printed and used as the index.
        instructionLabel->SetText(
            Text(ControllerScript::team2, Statement(ControllerScript::team2)));
    }
}

void ChallengeInstructionManager::closeButtonClicked() {
    // The time scale is global and would outlast this screen, so it is set to normal before the
    // object goes, whatever it was before.
    Time::setTimeScale(1.0f);
    GameObject::Destroy(gameObject());
}

void ChallengeInstructionManager::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, {640.0f, 320.0f});
    auto* manager = root.AddComponent<ChallengeInstructionManager>();
    MatchScreens::Label(panel, "Title", "Level Objective", 36.0f, {0.0f, -50.0f}, {560.0f, 50.0f});
    UiText* line =
        MatchScreens::Label(panel, "Instruction", "", 28.0f, {0.0f, -140.0f}, {580.0f, 110.0f});
    line->wrap = true;
    manager->instructionLabel = line;
    // The button holds a Ref and checks it, so a click after the manager is destroyed does
    // nothing.
    Ref<ChallengeInstructionManager> ref(manager);
    MatchScreens::Button(panel, "Close", "button_green", "OK", {0.0f, 30.0f}, [ref] {
        if (auto* m = ref.get()) m->closeButtonClicked();
    });
}

}  // namespace tl
