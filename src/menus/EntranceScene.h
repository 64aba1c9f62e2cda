// EntranceScene: the walk-out scene "EntranceScene": the match's stadium under evening
// light, both teams walking out of the tunnel and lining up either side of the centre
// spot, seen from behind the tunnel, with a banner of the two teams and a continue button.
#pragma once

namespace tl {

class EntranceScene {
public:
    EntranceScene() = delete;

    static constexpr const char* kName = "EntranceScene";
    static constexpr const char* kSkipMenu = "EntranceSkipMenu";  // the continue button's screen
    static constexpr int kTeamSize = 11;

    static void Register();
    static void Build();
};

}  // namespace tl
