// DailyRewardsScript: the once-a-day gate of the daily challenge button.
#include "economy/DailyRewardsScript.h"

#include "economy/GameConstants.h"
#include "platform/Analytics.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "platform/WallClock.h"

namespace tl {
namespace {

using G = GameConstants;
constexpr int64_t kDay = WallClock::kSecondsPerDay;

}  // namespace

int64_t DailyRewardsScript::WholeDays(int64_t from, int64_t to) {
    const int64_t span = to - from;
    return span >= 0 ? span / kDay : -((-span + kDay - 1) / kDay);
}

std::string DailyRewardsScript::CountdownText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    return "Time : " + std::to_string(seconds / 3600) + " : " + std::to_string(seconds / 60 % 60) +
           " : " + std::to_string(seconds % 60);
}

void DailyRewardsScript::Start() {
    if (dailyChallengeButton) {
        if (auto* button = dailyChallengeButton->GetComponent<UiButton>()) button->interactable = false;
    }
    dayCheck();
    Show(IsAvailable());  // the first frame already says which
}

void DailyRewardsScript::dayCheck() {
    stringDate = Prefs::GetString(G::kPlayDateKey, "");
    stringNextDate = Prefs::GetString(G::kNextDateKey, "");
    oldDate = WallClock::ParseUtc(stringDate);
    if (!stringDate.empty() && !oldDate) {
        Log::WarningOnce("daily.playdate", "daily challenge: the stored last use \"" + stringDate +
                                               "\" is not a date; the challenge is available");
    }
    const int64_t now = WallClock::Now();
    if (oldDate && *oldDate - now > kDay) {
        // A use far in the future: the clock was set back. Counting down to it would lock
        // the button for as long as the clock is behind (years, for a reset clock).
        Log::Info("daily challenge: the last use lies ahead of the clock; counted from now");
        Stamp(now);
        return;
    }
    nextDate = oldDate ? WallClock::ParseUtc(stringNextDate) : std::nullopt;
    if (oldDate && !nextDate) nextDate = *oldDate + kDay;
}

void DailyRewardsScript::Stamp(int64_t when) {
    {
        Prefs::Transaction use;
        Prefs::SetString(G::kPlayDateKey, WallClock::FormatUtc(when));
        Prefs::SetString(G::kNextDateKey, WallClock::FormatUtc(when + kDay));
    }
    Prefs::Flush();
    dayCheck();
}

bool DailyRewardsScript::IsAvailable() {
    newDate = WallClock::Now();
    return !oldDate || WholeDays(*oldDate, newDate) > 0;
}

void DailyRewardsScript::LateUpdate() {
    Show(IsAvailable());
}

void DailyRewardsScript::Show(bool available) {
    if (dailyChallengeButton) {
        if (auto* button = dailyChallengeButton->GetComponent<UiButton>()) button->interactable = available;
        if (auto* image = dailyChallengeButton->GetComponent<UiImage>()) {
            image->color = available ? glm::vec4(1.0f) : kLockedTint;
        }
    }
    if (!remainingTime) return;
    if (available) {
        remainingTime->SetText(kAvailableText);
    } else {
        // `newDate` is the current second, begun some fraction ago: what is left is just
        // under the difference, and counts down from 23:59:59 right after a use.
        remainingTime->SetText(CountdownText(nextDate.value_or(newDate) - newDate - 1));
    }
}

bool DailyRewardsScript::playDailyChallengeButton() {
    if (!IsAvailable()) return false;
    Analytics::Event("DailyBonus", {{"DailyBonus_", " Given"}});
    challengeAccepted = true;
    Stamp(newDate);
    Show(false);
    return true;
}

void DailyRewardsScript::clearAllRewardsData() {
    Prefs::DeleteKey(G::kPlayDateKey);
    Prefs::DeleteKey(G::kNextDateKey);
    Prefs::Flush();
    dayCheck();
}

}  // namespace tl
