// StadiumSelectionMenuListener: the pitch texture buttons, their markers and the repaint.
#include "economy/StadiumSelectionMenuListener.h"

#include <charconv>
#include <string>

#include "content/Pitch.h"
#include "economy/GameConstants.h"
#include "economy/StadiumManager.h"
#include "match/ControllerScript.h"
#include "menus/InstantiateMenuManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshData.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"
#include "platform/UiImage.h"

namespace tl {

// Turns a press on a pitch button into a stored pitch number and brings preview, backdrop and
// markers into line with it. Valid numbers run from 1 to pitchCount(); reads go through
// storedGround(), so a stored value out of range counts as the default. GroundTextureChange checks
// a pressed number before ShowPitch or the store sees it. Next and back are passed to the
// StadiumManager on the same object when there is one.
int StadiumSelectionMenuListener::pitchCount() {
    return Pitch::kGroundCount;
}

int StadiumSelectionMenuListener::storedGround() {
    const int ground = GameConstants::getGround();
    return (ground >= 1 && ground <= pitchCount()) ? ground : GameConstants::kDefaultGround;
}

void StadiumSelectionMenuListener::Start() {
    // In the menu scene the backdrop's pitch is repainted with the choice.
    if (!randomFields) {
        // With no "Pitch" object in the scene randomFields stays null, and ShowPitch then updates
        // the preview alone.
        if (GameObject* pitchObject = GameObject::Find("Pitch")) {
            for (int i = 0; i < pitchObject->transform().childCount(); ++i) {
                GameObject* child = pitchObject->transform().GetChild(i)->gameObject();
                if (child->name() == "Grass") randomFields = child->GetComponent<MeshRenderer>();
            }
        }
    }
    setSelection();
    if (fieldTexture) fieldTexture->SetSprite(Pitch::Swatch(storedGround()));
}

void StadiumSelectionMenuListener::setSelection() {
    const int ground = storedGround();
    // Markers count from 0 and pitches from 1: with 3 stored, selectedButtons[2] is the one shown.
    for (size_t i = 0; i < selectedButtons.size(); ++i) {
        if (selectedButtons[i]) selectedButtons[i]->SetActive(static_cast<int>(i) + 1 == ground);
    }
}

void StadiumSelectionMenuListener::GroundTextureChange(GameObject* name) {
    if (!name) return;
    const std::string& text = name->name();
    int ground = 0;
    // from_chars stops at the first character that is no digit, so the whole name must be used up:
    // "2" passes, "2a" is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ground);
    if (error != std::errc() || end != text.data() + text.size() || ground < 1 ||
        ground > pitchCount()) {
        Log::Debug("StadiumSelectionMenuListener: no pitch texture named '" + text + "'");
        return;
    }
    ShowPitch(ground);
    // Stored before setSelection, which reads the number back; the other way round the old marker
    // would stay lit.
    GameConstants::setGround(ground);
    setSelection();
}

void StadiumSelectionMenuListener::ShowPitch(int ground) {
    if (randomFields) {
        // Texture and mowing pattern together, as the match will lay them.
        std::shared_ptr<ImageData> texture =
            Resources::Load<ImageData>("Grass/ground" + std::to_string(ground));
        randomFields->material.texture = texture ? texture : Pitch::GroundTexture(ground);
        randomFields->mesh = Pitch::GrassMesh(ground);
    }
    if (fieldTexture) fieldTexture->SetSprite(Pitch::Swatch(ground));
}

void StadiumSelectionMenuListener::NextButtonClicked() {
    if (auto* stadium = GetComponent<StadiumManager>()) {
        stadium->nextButton();
        return;
    }
    ControllerScript::LoadNewMatchScene();
    GameObject::Destroy(gameObject());
}

void StadiumSelectionMenuListener::BackButtonClicked() {
    if (auto* stadium = GetComponent<StadiumManager>()) {
        stadium->backButton();
        return;
    }
    // This screen goes only if the next one opened, so the player is not left without a screen.
    if (TL_OPEN_SCREEN(PlayerLineUpMenu3d)) GameObject::Destroy(gameObject());
}

}  // namespace tl
