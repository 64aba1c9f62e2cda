// DailyRewardsScript: the gate of the daily challenge button. The button can be used once
// a day: from its use ("PlayDate") until a whole day has passed it is grey and shows the
// time left, "Time : h : m : s"; then it is white and shows "Reward Available". A button
// never used is available. What the button starts is the screen's business; this only
// keeps its state and records its use.
//
// Dates are whole seconds of the calendar clock (WallClock, UTC), stored as ISO-8601 text;
// a stored text that does not read as one counts as absent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace tl {

class GameObject;
class UiText;

class DailyRewardsScript : public Component {
public:
    static constexpr const char* kAvailableText = "Reward Available";
    static constexpr glm::vec4 kLockedTint{0.55f, 0.55f, 0.55f, 1.0f};  // the grey of a lock

    GameObject* dailyChallengeButton = nullptr;  // a button with an image
    UiText* remainingTime = nullptr;             // the countdown or "Reward Available"
    bool challengeAccepted = false;              // the button was used on this screen
    std::string stringDate;                      // the stored "PlayDate" text
    std::string stringNextDate;                  // the stored "NextDate" text
    std::optional<int64_t> oldDate;              // last use; none: never used
    std::optional<int64_t> nextDate;             // next availability
    int64_t newDate = 0;                         // now, as of the last test

    // Whole days from `from` to `to` (floor: negative when `to` is earlier).
    static int64_t WholeDays(int64_t from, int64_t to);
    // "Time : 23 : 59 : 59" for 86399 s: total hours (past 24 when the clock was set back),
    // minutes, seconds, no leading zeros; a negative span reads as 0.
    static std::string CountdownText(int64_t seconds);

    void Start() override;
    void LateUpdate() override;

    // Reads both dates again. A last use more than a day ahead of the clock (the clock was
    // set back) is stamped again as now, so the lock lasts a day at most from here.
    void dayCheck();
    // Uses the button: true when it was available; the use is stored as "PlayDate" (and the
    // next availability a day later as "NextDate") and the lock starts.
    bool playDailyChallengeButton();
    // Forgets both dates: the button is available again.
    void clearAllRewardsData();
    // Whether the button can be used now (the test every frame makes).
    bool IsAvailable();

private:
    void Stamp(int64_t when);
    void Show(bool available);
};

}  // namespace tl
