// HudScript: the team abbreviations of the score bar.
#include "match/HudScript.h"

#include <cctype>

#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "platform/GameObject.h"
#include "platform/UiText.h"

namespace tl {

// Start picks the team by the name of the object the label sits on and leaves the text alone for
// other names. It must load the selected team before it reads team1Name.
std::string HudScript::Abbreviation(std::string_view name) {
    // substr stops at the end, so a shorter name stays whole.
    std::string out(name.substr(0, 3));
    // toupper is undefined for negative values, hence the unsigned char.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

void HudScript::Start() {
    GameConstants::loadMySelectedTeam();  // also writes ControllerScript::team1Name
    auto* text = GetComponent<UiText>();
    if (!text) return;
    const std::string& name = gameObject()->name();
    if (name == "Team1Name") {
        text->SetText(Abbreviation(ControllerScript::team1Name));
    } else if (name == "Team2Name") {
        text->SetText(Abbreviation(ControllerScript::team2Name));
    }
}

}  // namespace tl
