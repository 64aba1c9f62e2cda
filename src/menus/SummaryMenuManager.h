// SummaryMenuManager: the short summary screen ("SUMMARY"): both teams and the score, and a
// continue that leads to the quick-match or tournament end screen.
#pragma once

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiImage;
class UiText;

class SummaryMenuManager : public Component {
public:
    static constexpr const char* kPath = "SubMenus/ShortSummary";
    static constexpr const char* kTournamentEnd = "SubMenus/MatchEndMenu_Tournament";
    static constexpr const char* kStoreRatingPrompt = "NativeAndroidRateDialogMenu";

    UiText* title = nullptr;
    UiText* team1Name = nullptr;
    UiText* team2Name = nullptr;
    UiText* goalLabel = nullptr;
    UiImage* team1flag = nullptr;  // the objects are named after the teams when it opens
    UiImage* team2flag = nullptr;
    GameObject* content = nullptr;  // the rating invitation, up while the prompt is asked
    bool isHalfTime = false;        // set by whoever opens it at a break

    static void Build(GameObject& root);

    void continueButtonClicked();

    void Start() override;
};

}  // namespace tl
