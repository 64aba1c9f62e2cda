// Advertising: the game's ad hooks on a local house provider. Game code sets a requested
// state and asks the controller (on the object tagged "UI"); the controller paces the
// requests and asks the adapter to show or load; the adapter's outcomes come back as the
// controller's events, to which the callback manager listens and pays rewards.
//
// The house provider shows the game's own posters and clips: a static interstitial is a
// full-screen poster, a video interstitial a short clip that can be skipped after 3 s, a
// rewarded video a clip of about 10 s that pays only at its end. Nothing leaves the
// machine; "connected" means the provider is reachable, which a local one always is.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/UiEvent.h"

namespace tl {

class AdConstants {
public:
    AdConstants() = delete;

    enum class States : int {
        OnGameOver = 0,
        OnPlaying = 1,
        OnBecomeActive = 2,
        OnPause = 3,
        OnMainMenu = 4,
        OnMoreGames = 5,
        OnHalfSummaryMenu = 6,
        Default = 7,
        OnRewarded = 8,
        InternetCheck = 9,
    };
    static std::optional<States> FromName(std::string_view name);
    static const char* Name(States state);

    static inline States currentState = States::Default;
    static inline std::string packageName;  // the game's store identifier (none offline)
    static inline bool isfirstTime = true;
    static inline bool isLowEndDevice = false;
    static inline bool limitAds = false;
    static inline bool isRewardedAd = false;           // a rewarded video is on screen
    static inline bool sawCompleteRewardedAd = false;  // it ran to its end
    static inline bool sawRewardedAd = false;          // its reward is being paid
    static inline int shouldBannerShowInMatch = 1;
    static inline bool shouldShowRateMenu = true;

    static void Reset();  // the start-of-run values (tests)
};

// Pacing delays and promotion switches; the scene may set other values.
class PluginReferencesScript {
public:
    PluginReferencesScript() = delete;
    static inline bool shouldShowCrossPromotionAds = true;
    static inline bool showCrossPromoOnPriority = false;
    static inline bool showAdsOnBecomeActive = false;
    static inline bool isCrossPromoShowing = false;
    static inline float timeToDelayStaticAds = 5.0f;
    static inline float timeToDelayVideoAds = 6.0f;
    static inline float timeToDelayRewardedAds = 10.0f;
};

class AdController : public Component {
public:
    static inline AdController* instance = nullptr;
    static constexpr const char* kTag = "UI";

    int staticAdCount = 1;
    // Real-time stamps (the runtime's monotonic clock, seconds).
    double staticAdTimeOut = 0.0;
    double videoAdTimeOut = 0.0;
    double rewardedAdTimeOut = 0.0;
    double bannerAdTimeOut = 0.0;

    UiEvent<> loadNextScene, gaveRewardMethod, noRewardedVideoMethod, rewardedAdShowingMethod,
        rewardedAdShowingFailedMethod, cancelRewardedAdMethod, reviewDialogMethod,
        crossPromotiongMethod, bannerLoadingFailedMethod, bannerLoadingSuccessfulMethod,
        nativeBannerLoadingFailedMethod, nativeBannerShowMethod, staticAdLoadMethod,
        staticAdLoadFailedMethod, staticAdShowingMethod, staticAdShowingFailedMethod,
        staticAdClosedMethod, videoAdLoadMethod, videoAdLoadFailedMethod, videoAdShowingMethod,
        videoAdShowingFailedMethod, videoAdClosedMethod;

    // Acts on AdConstants::currentState.
    void ChangeState();
    void ShowFullScreenAd(AdConstants::States state);
    void ShowBannerAd();
    void HideBannerAd();
    void ShowAdaptiveBannerAd();
    void HideAdaptiveBannerAd();
    void showNativeBannerAd();
    void hideNativeBannerAd();
    bool isRewardedVideoAvailable() const;
    void PromptRateMenu(bool ratePopUp);
    void resetStaticAdTimeOut();
    void resetVideoAdTimeOut();
    void resetRewardedAdTimeOut();
    void resetBannerAdTimeOut();

    // The adapter's outcomes.
    void GaveReward();          // the rewarded video ran to its end
    void RewardedVideoClosed(); // the video is off the screen: pay, or report the cancel
    void StaticAdClosed();
    void VideoAdClosed();
    void NoRewardedVideo();

    // What the run has seen, for the autopilot's report.
    int interstitialsShown = 0;
    int rewardsPaid = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Paced(double stamp, float delay) const;
    void ShowStatic();
    void ShowVideo();
    void ShowRewarded();
    double startedAt_ = 0.0;
    bool nextSceneSent_ = false;
};

// The adapter to the house provider: loads complete on the next frame, never inside the
// call; shows open the house screens.
class AdmobAdListener : public Component {
public:
    static inline AdmobAdListener* instance = nullptr;

    bool loadBannerAdsNow = false;
    bool isAdmobRewardedAdLoaded = false;
    bool isFirstTime = true;
    bool staticAdOpened = false;
    bool videoAdOpened = false;
    bool isInterstitialClosed = false;
    bool showLogs = true;
    bool bannerShown = false;

    void Initialize();
    void RequestStatic();
    void RequestVideo();
    void RequestRewarded();
    bool staticLoaded() const { return staticLoaded_; }
    bool videoLoaded() const { return videoLoaded_; }
    bool rewardedLoaded() const { return rewardedLoaded_; }

    bool ShowStatic();    // false when none is loaded
    bool ShowVideo();
    bool ShowRewarded();

    // The house screens tell how they ended.
    void OnStaticClosed();
    void OnVideoClosed();
    void OnRewardEarned();
    void OnRewardedClosed();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool staticLoaded_ = false, videoLoaded_ = false, rewardedLoaded_ = false;
    bool staticPending_ = false, videoPending_ = false, rewardedPending_ = false;
    bool firstRewardedResult_ = true;
    int nextPoster_ = 0;  // the posters take turns
};

// Pays the rewards and answers the outcomes.
class PluginCallBacksManager : public Component {
public:
    static inline PluginCallBacksManager* instance = nullptr;
    static constexpr int kRewardCoins = 20;
    // What loading the next scene means at start-up; the start-up sequence sets it.
    static inline std::function<void()> onLoadNextScene;

    void OnEnable() override;
    void OnDisable() override;
    void Awake() override;
    void OnDestroy() override;

    void RewardHandler();
    void NoRewardedVideoHandler();
    void CancelRewardedAdHandler();

private:
    struct Subscription {
        UiEvent<>* event;
        uint64_t id;
    };
    std::vector<Subscription> subscriptions_;
};

// The provider's reachability (a local provider: always reachable, no network used).
class InternetCheck : public Component {
public:
    static inline InternetCheck* Instance = nullptr;
    static inline float maxInternetCheckTimer = 6.0f;
    static inline bool isInternetAvailable = false;
    bool initializeMediation = false;
    bool initializeAdController = false;

    void StartCheck();
    void Awake() override;
    void OnDestroy() override;
};

// The device rule: a weak machine or a flat battery gets no ads.
class TamoDeviceSettings : public Component {
public:
    // -1 battery (unknown) counts as full; memory in MB.
    static bool LimitFor(std::string_view os, int memoryMb, int graphicsMb, float battery,
                         bool* lowEnd);
    void Start() override;
};

class Advertising {
public:
    Advertising() = delete;
    // The persistent advertising objects of a run (the object tagged "UI"), made once.
    static void Ensure();
    // A request by the state's name ("OnPlaying", "OnRewarded"…): sets the state and asks
    // the controller; without a controller a reward request shows the no-video notice.
    static void Ask(std::string_view state);
    // A reward video for `why` (GameConstants::rewardCurrentState).
    static void AskReward(int why);
    static bool Connected();
    // True while a house ad covers the screen.
    static bool Showing();
};

}  // namespace tl
