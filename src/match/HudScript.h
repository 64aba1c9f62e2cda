// HudScript: the three-letter team abbreviation of the score bar. On the label named
// "Team1Name" it shows the user's team, on "Team2Name" the opponent.
#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"

namespace tl {

class HudScript : public Component {
public:
    // The first three letters of `name`, upper case.
    static std::string Abbreviation(std::string_view name);

    void Start() override;
};

}  // namespace tl
