// Sounds: every sound of the game, synthesised in code at start-up and registered as an
// AudioClip resource under "Sounds/<name>". Levels are balanced here, so sources play them
// at volume 1; loops (ambience, chants, menu music) are seamless and have no fades.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"

namespace tl {

class Sounds {
public:
    static constexpr const char* kWhistleShort = "Sounds/WhistleShort";    // kick-off, restarts
    static constexpr const char* kWhistleLong = "Sounds/WhistleLong";      // end of a period
    static constexpr const char* kKick = "Sounds/Kick";                    // shot, power kick
    static constexpr const char* kPass = "Sounds/Pass";                    // lighter kick
    static constexpr const char* kSlide = "Sounds/Slide";                  // sliding tackle
    static constexpr const char* kBallImpact = "Sounds/BallImpact";        // post or crossbar
    static constexpr const char* kGoodSave = "Sounds/GoodSave";            // keeper holds a shot
    static constexpr const char* kCrowdAmbience = "Sounds/CrowdAmbience";  // loop
    static constexpr const char* kGoalCheer = "Sounds/GoalCheer";
    static constexpr const char* kFinalMinutesCrowd = "Sounds/FinalMinutesCrowd";  // loop
    static constexpr const char* kMenuMusic = "Sounds/MenuMusic";                  // loop
    static constexpr const char* kSummaryJingle = "Sounds/SummaryJingle";          // match summary
    static constexpr const char* kSplashIntro = "Sounds/SplashIntro";              // under the logo
    static constexpr const char* kButtonClick = "Sounds/ButtonClick";
    static constexpr const char* kCoin = "Sounds/Coin";
    static constexpr const char* kEventPop = "Sounds/EventPop";      // event pop-up
    static constexpr const char* kTypeWriter = "Sounds/TypeWriter";  // one key of a text

    // Every path above, in the order they are made.
    static const std::vector<std::string_view>& All();
    // The clip is meant to be played with loop on (its end joins its start).
    static bool IsLoop(std::string_view path);

    // Registers every clip under its path, each made on its first load (once per process;
    // later calls reuse them). `ahead`: start making them all now on threads of their own
    // (a sound device will play them); else only the clips loaded are made. Game thread.
    static void RegisterAll(bool ahead = true);
    // A freshly made clip for `path`, or nullptr for a path that is not one of ours.
    static std::shared_ptr<AudioClip> Make(std::string_view path);
    // Writes every clip as "<name>.wav" into `folder` (made if missing), to listen to them
    // outside the game. false, with the first failure, when one could not be written.
    static bool WriteAll(const std::string& folder, std::string* error);
};

}  // namespace tl
