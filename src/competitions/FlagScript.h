// FlagScript: the two teams' flags in the match scene, flying from poles in front of the
// stands (behind both goals and along both touch lines) so the match camera has them in
// view. All of one team's flags are one mesh and share one material: `ownFlag` for the
// user's team ("Flags/" + team1Name), `OppFlag` for the opponent ("Flags/" + team2Name).
#pragma once

#include "platform/Component.h"

namespace tl {

struct Material;

class FlagScript : public Component {
public:
    // The last flag holder set up; cleared when it goes (test it before use).
    static inline FlagScript* share = nullptr;

    Material* ownFlag = nullptr;  // every flag of the user's team
    Material* OppFlag = nullptr;  // every flag of the opponent

    // The two textures again from the match set-up's team names (a name without a flag
    // leaves its flags untextured).
    void updateFlags();

    // Builds "StandFlags" (poles, both teams' flags, this component) for the match scene.
    static FlagScript* CreateInMatch();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetUp();
};

}  // namespace tl
