// EnemyInstantiationScript: the opponent's footballer on the versus screen. When created it
// brings the figure template of opponent `team2` ("Prefabs/Opponents/Opponent_" + team2),
// named "Hips", at the template's fixed offset under its own object, and starts its idle.
// The screen re-dresses it whenever it shows another opponent.
#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace tl {

class GameObject;

class EnemyInstantiationScript : public Component {
public:
    static constexpr const char* kFigureName = "Hips";
    static inline const Vec3 kFigurePosition{1.0f, 0.99f, 1.0f};  // local, under this object
    static inline const Vec3 kFigureAngles{1.0f, 14.8f, -1.52f};  // local, degrees

    Ref<GameObject> figure;  // the footballer now shown
    std::string team;        // whose kit it wears

    // Turns this object so that the figure, at its fixed offset, stands exactly on the
    // parent's origin facing the parent's forward (the holder of a FigureStand).
    void StandFigureOnParent();
    // The figure in `team`'s kit in place of the one shown.
    void ShowTeam(std::string_view shown);
    void playIdleAnimation();

    void Awake() override;

private:
    void Adopt(GameObject* instance);
};

}  // namespace tl
