// StadiumSelectionMenuListener: the pitch choice. One button per pitch texture, each named
// after its "Ground" number; pressing one stores "Ground", moves the marker and repaints
// the pitch in the screen's preview and, in the menu scene, the backdrop's grass. It sits
// on the stadium screen's root, so its way on and back are the stadium screen's.
#pragma once

#include <vector>

#include "platform/Component.h"

namespace tl {

class GameObject;
class MeshRenderer;
class UiImage;

class StadiumSelectionMenuListener : public Component {
public:
    std::vector<GameObject*> selectedButtons;  // one marker per pitch texture, index n - 1
    MeshRenderer* randomFields = nullptr;      // the backdrop's grass (found when not set)
    UiImage* fieldTexture = nullptr;           // the pitch in the stadium preview

    static int pitchCount();
    // The stored "Ground", or the default when it is out of range.
    static int storedGround();

    // Every marker hidden but the stored pitch's.
    void setSelection();
    // `name` is the pressed button: its name is the pitch texture number.
    void GroundTextureChange(GameObject* name);
    void NextButtonClicked();
    void BackButtonClicked();

    void Start() override;

private:
    void ShowPitch(int ground);
};

}  // namespace tl
