// The victory scene: the final dialog it opens for each menu state, and the way back to the
// main menu when that dialog is not in the build.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MenuFixture.h"
#include "menus/PlayerCelebrationMenuListener.h"
#include "menus/VictoryScene.h"
#include "platform/Log.h"
#include "platform/ObjectTemplate.h"
#include "platform/Resources.h"

namespace tl::test {
namespace {

using L = PlayerCelebrationMenuListener;

const char* const kDialogPaths[] = {L::kWcFinalDialogPath, L::kKoFinalDialogPath,
                                    L::kLeaguaeFinalDialogPath};

// Puts something else at the three dialog paths for one test, and the game's own back.
class DialogPaths {
public:
    DialogPaths() {
        for (const char* path : kDialogPaths) {
            saved_.emplace_back(path, Resources::Find<ObjectTemplate>(path));
        }
    }
    ~DialogPaths() {
        for (auto& [path, tmpl] : saved_) {
            if (tmpl) {
                Resources::Register<ObjectTemplate>(path, tmpl);
            } else {
                Resources::Unregister(path);
            }
        }
    }
    // A marker dialog named after its path's last part at every path.
    static void Markers() {
        for (const std::string path : kDialogPaths) {
            Resources::Register<ObjectTemplate>(
                path, ObjectTemplate::Make(path.substr(path.rfind('/') + 1), [](GameObject&) {}));
        }
    }

private:
    std::vector<std::pair<std::string, std::shared_ptr<ObjectTemplate>>> saved_;
};

class VictorySceneTest : public MenuFixture {
protected:
    VictorySceneTest() {
        RegisterVictoryScene();
        SceneManager::Register(MatchScreens::kMainMenuScene,
                               [] { GameObject::Create("MenuMarker"); });
    }

    void LoadVictory(MenuState state) {
        MenuManager::state = state;
        ControllerScript::LoadVictoryMenuScene();
        t.Frames(3);
    }
};

TEST_F(VictorySceneTest, OpensTheFinalDialogOfTheCompetitionInTheMenuState) {
    struct Case {
        MenuState state;
        const char* dialog;  // root of the dialog it must open
    };
    const Case cases[] = {
        {MenuState::WORLDCUP_MENU, "wcFinalDialog"},
        {MenuState::SUDDEN_DEATH_MENU, "koFinalDialog"},
        {MenuState::LEAGUAE_MENU, "leaguaeFinalDialog"},
        {MenuState::MAIN_MENU, "leaguaeFinalDialog"},  // every other state: the league's
        {MenuState::WCKNOCKOUTS, "leaguaeFinalDialog"},
    };
    DialogPaths paths;
    DialogPaths::Markers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        LoadVictory(c.state);
        ASSERT_EQ(SceneManager::GetActiveSceneName(), VictoryScene::kName);
        for (const char* other : {"wcFinalDialog", "koFinalDialog", "leaguaeFinalDialog"}) {
            EXPECT_EQ(GameObject::Find(other) != nullptr, std::string(other) == c.dialog) << other;
        }
        EXPECT_NE(ButtonOf(L::kObjectName, "Back"), nullptr);
    }
}

TEST_F(VictorySceneTest, AMissingDialogIsNamedOnceAndBackLeadsToTheMainMenu) {
    DialogPaths paths;
    Resources::Unregister(L::kKoFinalDialogPath);
    Log::StartCapture();
    LoadVictory(MenuState::SUDDEN_DEATH_MENU);
    EXPECT_EQ(Log::CountOf(L::kKoFinalDialogPath), 1);
    Log::StopCapture();
    GameObject* screen = GameObject::Find(L::kObjectName);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetComponent<L>()->dialog, nullptr);
    Press(L::kObjectName, "Back", 3);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), MatchScreens::kMainMenuScene);
    EXPECT_NE(GameObject::Find("MenuMarker"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace tl::test
