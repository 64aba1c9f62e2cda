// The rating prompt after a won match: a rating given is kept and ends the asking; Later
// and Close only close it.
#include <string>

#include "MenuFixture.h"
#include "menus/MatchEndFlow.h"
#include "menus/RateMenu.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "platform/UiImage.h"

namespace tl::test {
namespace {

class RatePrompt : public MenuFixture {
protected:
    RatePrompt() {
        Prefs::DeleteAll();
        OpenMenuScene(MenuState::MAIN_MENU);
        GameConstants::winner = Winner::PLAYER;
    }
    GameObject* Offer() {
        MatchEndFlow::OfferRating();
        t.Frames(2);
        return GameObject::Find("rateMenu");
    }
};

TEST_F(RatePrompt, ARatingIsKeptAndThePromptAsksNoMore) {
    GameObject* prompt = Offer();
    ASSERT_NE(prompt, nullptr);
    Press("rateMenu", "Star4");
    auto* menu = prompt->GetComponent<RateMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->given, 4);
    int lit = 0;
    const auto star = Resources::Find<ImageData>("Sprites/star");
    for (UiImage* s : menu->stars) lit += s->sprite == star ? 1 : 0;
    EXPECT_EQ(lit, 4);
    EXPECT_EQ(TextOf(prompt, "Description"), RateMenu::kThanks);
    EXPECT_EQ(Prefs::GetInt(GameConstants::kIsAppRateKey, 0), 1);
    Press("rateMenu", "Star1");  // one rating a prompt
    EXPECT_EQ(menu->given, 4);
    t.Seconds(RateMenu::kCloseAfter + 0.2f);
    EXPECT_EQ(GameObject::Find("rateMenu"), nullptr);
    EXPECT_EQ(Offer(), nullptr);  // rated: not offered again
}

TEST_F(RatePrompt, LaterAndCloseOnlyCloseIt) {
    for (const char* button : {"Later", "Close"}) {
        SCOPED_TRACE(button);
        ASSERT_NE(Offer(), nullptr);
        Press("rateMenu", button);
        EXPECT_EQ(GameObject::Find("rateMenu"), nullptr);
        EXPECT_EQ(Prefs::GetInt(GameConstants::kIsAppRateKey, 0), 0);
    }
    GameConstants::winner = Winner::AI;
    EXPECT_EQ(Offer(), nullptr);  // only after a win
}

}  // namespace
}  // namespace tl::test
