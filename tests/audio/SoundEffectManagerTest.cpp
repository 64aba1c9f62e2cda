// The sound manager in the game's own scenes: one manager for the whole run that a later
// duplicate cannot disturb; the rules every operation follows (the sound setting, the menu
// music keeping match sounds out, a busy general source dropping effects but never the
// whistle); the settings switch starting and stopping the music at once; nothing of a match
// sounding on in the menus after the match or the shootout; clicks and pop-ups.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../match/MatchScene.h"
#include "audio/PlayEventButtonSound.h"
#include "audio/SoundEffectManager.h"
#include "content/ContentLibrary.h"
#include "content/Sounds.h"
#include "menus/MainMenuScene.h"
#include "menus/MatchScreens.h"
#include "penalty/PenaltyScene.h"
#include "platform/AudioService.h"
#include "platform/AudioSource.h"
#include "platform/Resources.h"
#include "platform/UiButton.h"
#include "platform/UiService.h"

namespace tl::test {
namespace {

class SoundManager : public MatchScene {
protected:
    SoundManager() {
        static const bool content = [] {
            ContentLibrary::RegisterAll();
            return true;
        }();
        (void)content;
        Sounds::RegisterAll(false);
        RegisterMatchScreens();
        t.runtime().AddService(&audio);
        t.runtime().AddService(&ui);
        ui.SetScreenSize({1280.0f, 720.0f});
        SceneManager::ClearRegistry();
        RegisterMainMenuScene();
        RegisterFootballMatchScene();
        RegisterPenaltyScene();
        SceneManager::Register("Plain", [] {});
    }
    ~SoundManager() override {
        t.runtime().RemoveService(&ui);
        t.runtime().RemoveService(&audio);
    }

    // The manager as the game makes it before the first scene, started.
    SoundEffectManager& Start(bool soundOn = true) {
        Prefs::SetInt(GameConstants::kSoundEnabledKey, soundOn ? 1 : 0);
        SoundEffectManager::Ensure();
        t.Frames(1);
        EXPECT_NE(SoundEffectManager::mInstance, nullptr);
        return *SoundEffectManager::mInstance;
    }

    void Load(const char* scene) {
        SceneManager::LoadScene(scene);
        t.Frames(3);
    }

    // Voices the mixer is sounding once the frame's requests have reached it.
    int Voices() {
        t.Frames(1);
        return audio.mixer().activeVoices();
    }

    AudioService audio{AudioBackend::NONE};
    UiService ui;
};

int ManagerObjects() {
    int n = 0;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(SoundEffectManager::kObjectName)) {
        if (!go->isDestroyPending()) ++n;
    }
    return n;
}

// ---- one manager for the run ----------------------------------------------------------------

TEST_F(SoundManager, TheFirstManagerStartsTheMusicAndTheUpgradesAndOutlivesEveryScene) {
    Prefs::SetFloat(GameConstants::kSpeedKey, 70.0f);
    GameConstants::PLAYER_SPEED_VALUE = 0.0f;
    SoundEffectManager& m = Start();
    EXPECT_EQ(GameConstants::PLAYER_SPEED_VALUE, 70.0f);  // the upgrades are read at start
    EXPECT_TRUE(m.menuSound->isPlaying());
    for (const char* scene : {MainMenuScene::kName, FootballMatchScene::kName, "Plain",
                              PenaltyScene::kName, MainMenuScene::kName}) {
        SCOPED_TRACE(scene);
        Load(scene);
        EXPECT_EQ(SoundEffectManager::mInstance, &m);
        EXPECT_EQ(ManagerObjects(), 1);
    }
}

TEST_F(SoundManager, ALaterDuplicateDestroysItselfAndDoesNothingElse) {
    SoundEffectManager& m = Start();
    m.stopMenuBackgroundSound();
    GameConstants::PLAYER_SPEED_VALUE = -1.0f;  // would change if it read the upgrades
    const size_t clickListeners = UiButton::anyClick.listenerCount();
    // A scene that brings its own manager.
    SceneManager::Register("WithItsOwn", [] { SoundEffectManager::Build(); });
    Load("WithItsOwn");
    EXPECT_EQ(SoundEffectManager::mInstance, &m);
    EXPECT_EQ(ManagerObjects(), 1);
    EXPECT_FALSE(m.menuSound->isPlaying());  // no second start of the music
    EXPECT_EQ(GameConstants::PLAYER_SPEED_VALUE, -1.0f);
    EXPECT_EQ(UiButton::anyClick.listenerCount(), clickListeners);
}

TEST_F(SoundManager, WithSoundOffItStartsSilent) {
    SoundEffectManager& m = Start(false);
    EXPECT_FALSE(m.menuSound->isPlaying());
    EXPECT_EQ(Voices(), 0);
}

// ---- the rules of the operations ------------------------------------------------------------

TEST_F(SoundManager, EveryOperationKeepsItsRules) {
    using M = SoundEffectManager;
    enum Rule { ON, MENU_SILENT, SOURCE_FREE };
    struct Case {
        const char* op;
        std::function<void(M&)> play;
        std::function<AudioSource*(M&)> loop;  // the source it starts; null: a one-shot
        Rule rule;
    };
    const Case cases[] = {
        {"playMatchBackgroundSound", [](M& m) { m.playMatchBackgroundSound(); },
         [](M& m) { return m.matchBgSound; }, MENU_SILENT},
        {"playRoundUpSound", [](M& m) { m.playRoundUpSound(); },
         [](M& m) { return m.roundUpSound; }, MENU_SILENT},
        {"playGoalSound", [](M& m) { m.playGoalSound(); },
         [](M& m) { return m.goalCelebrationSound; }, MENU_SILENT},
        {"playFinalTimeSound", [](M& m) { m.playFinalTimeSound(); },
         [](M& m) { return m.finalTimeSound; }, MENU_SILENT},
        {"playWhislteSound", [](M& m) { m.playWhislteSound(); }, nullptr, ON},
        {"goodSaveSound", [](M& m) { m.goodSaveSound(); }, nullptr, ON},
        {"playPowerKickSound", [](M& m) { m.playPowerKickSound(); }, nullptr, SOURCE_FREE},
        {"playSkitSound", [](M& m) { m.playSkitSound(); }, nullptr, SOURCE_FREE},
        {"playTypeWriterSound", [](M& m) { m.playTypeWriterSound(); }, nullptr, SOURCE_FREE},
        {"playEventSound", [](M& m) { m.playEventSound(); }, nullptr, SOURCE_FREE},
        {"playButtonSound", [](M& m) { m.playButtonSound(); }, nullptr, SOURCE_FREE},
    };
    SoundEffectManager& m = Start();
    const auto pass = Resources::Find<AudioClip>(Sounds::kPass);
    for (const Case& c : cases) {
        for (int state = 0; state < 8; ++state) {
            const bool on = state & 1, menuPlaying = state & 2, busy = state & 4;
            SCOPED_TRACE(std::string(c.op) + (on ? " on" : " off") +
                         (menuPlaying ? ", menu music" : "") + (busy ? ", source busy" : ""));
            // From silence, then the state of the case.
            Prefs::SetInt(GameConstants::kSoundEnabledKey, 1);
            m.stopMenuBackgroundSound();
            m.stopMatchSounds();
            m.general->Stop();
            t.Frames(2);
            if (menuPlaying) m.playMenuBackgroundSound();
            if (busy) m.general->PlayOneShot(pass);  // a pass still ringing
            Prefs::SetInt(GameConstants::kSoundEnabledKey, on ? 1 : 0);
            const int before = Voices();
            c.play(m);
            const bool expected = on && !(c.rule == MENU_SILENT && menuPlaying) &&
                                  !(c.rule == SOURCE_FREE && busy);
            if (c.loop) {
                EXPECT_EQ(c.loop(m)->isPlaying(), expected);
            }
            EXPECT_EQ(Voices() - before, expected ? 1 : 0);
        }
    }
}

TEST_F(SoundManager, StoppingWorksWithSoundOffAndPlayingTwiceStartsNothingNew) {
    SoundEffectManager& m = Start();
    m.stopMenuBackgroundSound();
    m.playMatchBackgroundSound();
    m.playFinalTimeSound();
    m.playGoalSound();
    const int playing = Voices();
    EXPECT_EQ(playing, 3);
    m.playMatchBackgroundSound();  // already on: not a second crowd
    m.playFinalTimeSound();
    EXPECT_EQ(Voices(), playing);
    Prefs::SetInt(GameConstants::kSoundEnabledKey, 0);
    m.stopMatchBackgroundSound();
    m.stopFinalTimeSound();
    m.stopGoalSound();
    EXPECT_FALSE(m.matchBgSound->isPlaying());
    EXPECT_FALSE(m.finalTimeSound->isPlaying());
    EXPECT_FALSE(m.goalCelebrationSound->isPlaying());
    EXPECT_EQ(Voices(), 0);
}

// What the sound buttons of the welcome and settings screens call.
TEST_F(SoundManager, TheSoundSwitchStartsAndStopsTheMusicAtOnce) {
    SoundEffectManager& m = Start(false);
    ControllerScript::toggleSoundOnOff(true);
    EXPECT_TRUE(m.menuSound->isPlaying());
    EXPECT_TRUE(ControllerScript::isSoundOn());
    ControllerScript::toggleSoundOnOff(false);
    EXPECT_FALSE(m.menuSound->isPlaying());
    // Off is silence, whatever was playing.
    ControllerScript::toggleSoundOnOff(true);
    m.stopMenuBackgroundSound();
    m.playMatchBackgroundSound();
    ControllerScript::toggleSoundOnOff(false);
    EXPECT_EQ(Voices(), 0);
}

// ---- the match's sounds stay in the match ---------------------------------------------------

TEST_F(SoundManager, NothingOfAMatchOrAShootoutSoundsOnInTheMenus) {
    SoundEffectManager& m = Start();
    Prefs::SetInt(GameConstants::kMatchesPlayedKey, 1);
    for (const char* scene : {FootballMatchScene::kName, PenaltyScene::kName}) {
        SCOPED_TRACE(scene);
        Load(MainMenuScene::kName);
        Load(scene);
        EXPECT_FALSE(m.menuSound->isPlaying());  // the match stopped it
        EXPECT_TRUE(m.matchBgSound->isPlaying());
        m.playGoalSound();
        m.playFinalTimeSound();
        m.playRoundUpSound();
        // Left any way at all (a quit from the pause menu loads the menus directly).
        Load(MainMenuScene::kName);
        for (AudioSource* s : {m.matchBgSound, m.goalCelebrationSound, m.finalTimeSound,
                               m.roundUpSound}) {
            EXPECT_FALSE(s->isPlaying());
        }
        EXPECT_TRUE(m.menuSound->isPlaying());  // and the menus have their music
        // Only that: a last whistle may ring out on the general source, nothing else.
        m.general->Stop();
        EXPECT_EQ(Voices(), 1);
    }
}

// ---- clicks and pop-ups ---------------------------------------------------------------------

TEST_F(SoundManager, ButtonsClickAndPopUpsPop) {
    SoundEffectManager& m = Start();
    m.stopMenuBackgroundSound();
    EXPECT_EQ(Voices(), 0);
    GameObject* go = GameObject::Create("AButton");
    auto* button = go->AddComponent<UiButton>();
    int clicked = 0;
    button->onClick.AddListener([&] { ++clicked; });
    button->Click();
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(m.general->isPlaying());
    m.general->Stop();
    EXPECT_EQ(Voices(), 0);

    GameObject* popUp = GameObject::Create("PopUp");
    popUp->SetActive(false);
    popUp->AddComponent<PlayEventButtonSound>();
    EXPECT_EQ(Voices(), 0);
    popUp->SetActive(true);
    EXPECT_EQ(Voices(), 1);
    m.general->Stop();
    popUp->SetActive(false);
    popUp->SetActive(true);  // every time it shows
    EXPECT_EQ(Voices(), 1);
}

}  // namespace
}  // namespace tl::test
