// ChallengeInstructionManager: the in-match screen of a career level's objective, opened by
// the controls' challenge button ("Level 3 :- [ Score 2 goals ]"). Its close button gives
// the game its normal time back and closes the screen.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiText;

class ChallengeInstructionManager : public Component {
public:
    // The career levels' objectives by level number (index 0 unused); the career fills it.
    static inline std::vector<std::string> statements;
    // The objective of `level`, "" for a level without one.
    static std::string Statement(int level);

    UiText* instructionLabel = nullptr;  // the objective line

    void Start() override;
    void closeButtonClicked();

    // The screen's template: a panel with the objective and a close button.
    static void Build(GameObject& root);
    // "Level " + level + " :- [ " + statement + " ]".
    static std::string Text(int level, const std::string& statement);
};

}  // namespace tl
