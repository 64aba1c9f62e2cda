// PauseMenuListener: the in-match pause screen. Play is frozen (time scale 0) while it is
// open; resume and restart thaw it, quit gives the match away and hands over to the mode's
// end screen.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Object.h"

namespace tl {

class GameObject;
class UiImage;
class UiText;

class PauseMenuListener : public Component {
public:
    static constexpr int kRewardVideoCoins = 20;  // paid at once by the pause screen's video

    UiImage* team1flag = nullptr;
    UiImage* team2flag = nullptr;
    UiText* team1Name = nullptr;  // three-letter abbreviations
    UiText* team2Name = nullptr;
    UiText* goalLabel = nullptr;
    UiText* instructionLabel = nullptr;

    // Fills a template root with the screen and this component.
    static void Build(GameObject& root);

    void ResumeButtonClicked();
    void EndMatchButtonClicked();
    void AlertDialogConfirmButtonClicked();
    void QuitMatchConfirm();
    void RestartButtonClicked();
    void MoreGamesButtonCLicked();
    void ShowRewardVideo();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    // The pause key (Esc, P, gamepad Start) pressed again resumes.
    void Update() override;
    void OnDestroy() override;

    static constexpr const char* kQuitQuestion = "Quit the match? It counts as a loss.";

private:
    uint64_t quitHandler_ = 0;  // on the alert dialog's confirm event while it asks
    Ref<GameObject> quitQuestion_;
};

}  // namespace tl
