/*
 * Turns a named moment in the game into a house poster, clip or rewarded video, and credits coins
 * once a rewarded video has run to its end. Advertising::Ask stores the state and
 * AdController::ChangeState picks the kind of ad; the controller checks pacing and AdmobAdListener
 * opens the HouseAdScreen. Closing travels back from adapter to controller, whose events reach
 * PluginCallBacksManager for the payout or the notice. The steps share the AdConstants and
 * GameConstants statics, so flags must be set before an event fires and cleared after it. Requests
 * and loads are flags that the adapter's Update settles.
 */
#include "ads/Advertising.h"

#include <array>
#include <string>
#include <utility>

#include "ads/HouseAds.h"
#include "economy/GameConstants.h"
#include "menus/NoVideoAlertDialogManager.h"
#include "economy/ShopScreens.h"
#include "menus/CoinCollectFx.h"
#include "menus/HeaderMenuListener.h"
#include "menus/InstantiateMenuManager.h"
#include "platform/Analytics.h"
#include "platform/DeviceInfo.h"
#include "platform/GameObject.h"
#include "platform/KeepFirst.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"

namespace tl {
namespace {

using States = AdConstants::States;

// Read in both directions, by FromName and by Name. A new state needs a row here and a larger
// array size: a surplus row does not compile, while a size left too large ends in a null text that
// the comparison in FromName would read.
constexpr std::array<std::pair<States, const char*>, 10> kStateNames{{
    {States::OnGameOver, "OnGameOver"},
    {States::OnPlaying, "OnPlaying"},
    {States::OnBecomeActive, "OnBecomeActive"},
    {States::OnPause, "OnPause"},
    {States::OnMainMenu, "OnMainMenu"},
    {States::OnMoreGames, "OnMoreGames"},
    {States::OnHalfSummaryMenu, "OnHalfSummaryMenu"},
    {States::Default, "Default"},
    {States::OnRewarded, "OnRewarded"},
    {States::InternetCheck, "InternetCheck"},
}};

double Now() {
    return Time::realtimeSinceStartup();
}

void Grant(int coins) {
    // updateCoins is handed the new total, not the increment: with 500 coins in hand, a grant of
    // 50 passes 550. The header is refreshed after that so that it can show the new balance.
    GameConstants::updateCoins(GameConstants::getCoins() + coins);
    HeaderMenuListener::RefreshHeader();
    CoinCollectFx::PlayOnCoinSpawn();
}

// A paused offer (the power kick) must never leave the match frozen, whatever the video did.
void ResumeAfterOffer() {
    if (GameConstants::rewardCurrentState == AdRewardStates::PowerKickAdd) {
        Time::setTimeScale(1.0f);
    }
}

// No video to play: the offer is called off (no doubling left pending for a later video,
// play resumed) and the player told, unless the notice is already up.
void TellNoVideo() {
    // The offer is called off before the check for an open notice. With the order reversed, a
    // second failure while the notice is up would return early and leave the doubling pending or
    // the match stopped.
    GameConstants::DoubleCoinsReward = false;
    ResumeAfterOffer();
    if (GameObject::FindWithTag("NoAdsAlert")) return;
    NoVideoAlertDialogManager::descriptionText = ShopScreens::kNoVideoText;
    TL_OPEN_SCREEN(noAdsMenu);
}

}  // namespace

// ---- constants ------------------------------------------------------------------------------

std::optional<States> AdConstants::FromName(std::string_view name) {
    // The match is exact and case-sensitive: "OnRewarded" is found, "onRewarded" gives nullopt,
    // and Ask then logs a warning and shows nothing.
    for (const auto& [state, text] : kStateNames) {
        if (name == text) return state;
    }
    return std::nullopt;
}

const char* AdConstants::Name(States state) {
    for (const auto& [s, text] : kStateNames) {
        if (s == state) return text;
    }
    return "Default";
}

// These statics outlive the controller and its scene. Without a reset, a limitAds or a
// half-finished reward from earlier in the process would carry over into the next run.
void AdConstants::Reset() {
    currentState = States::Default;
    isfirstTime = true;
    isLowEndDevice = false;
    limitAds = false;
    isRewardedAd = false;
    sawCompleteRewardedAd = false;
    sawRewardedAd = false;
    shouldBannerShowInMatch = 1;
    shouldShowRateMenu = true;
}

// ---- controller -----------------------------------------------------------------------------

void AdController::Awake() {
    // One controller for the run: a second (a scene's own copy) goes at once.
    if (!KeepFirstInstance(instance, this)) return;
    // Reached by the instance that is kept; Update counts its one-second wait from this stamp.
    startedAt_ = Now();
}

void AdController::Start() {
    // Starting the clocks here makes the first ad of each kind wait its full delay too, just as if
    // one had closed at this moment.
    resetStaticAdTimeOut();
    resetVideoAdTimeOut();
    resetRewardedAdTimeOut();
    resetBannerAdTimeOut();
}

void AdController::Update() {
    if (instance != this || nextSceneSent_) return;
    if (Now() - startedAt_ < 1.0) return;
    // Set before the event goes out, so a listener that leads back into Update cannot send it
    // twice. The signal is spent even when nobody listens: a listener added later is not called.
    nextSceneSent_ = true;
    if (loadNextScene.listenerCount() == 0) {
        Log::Debug("AdController: nothing loads the next scene");
    }
    loadNextScene.Invoke();
    // Tried once, right after the scene signal. limitAds and the connection flag must therefore be
    // settled within the first second, which TamoDeviceSettings::Start does.
    if (!AdConstants::limitAds && Advertising::Connected() && AdmobAdListener::instance) {
        AdmobAdListener::instance->Initialize();
    }
}

void AdController::OnDestroy() {
    ReleaseInstance(instance, this);
}

// Tells whether enough time has passed since the stamp, the exact moment included: a stamp of 100
// s with a delay of 30 s opens at 130 s. Under limitAds the answer is false however long ago the
// last ad was, which blocks all three full-screen kinds.
bool AdController::Paced(double stamp, float delay) const {
    return !AdConstants::limitAds && Now() >= stamp + static_cast<double>(delay);
}

void AdController::ChangeState() {
    switch (AdConstants::currentState) {
        case States::OnGameOver:
        case States::OnHalfSummaryMenu:
            ShowVideo();
            break;
        case States::OnPlaying:
            // Alternates by parity: counts 0, 1, 2, 3 ask for poster, clip, poster, clip. The
            // count moves on even when nothing could be shown, so a refused poster is followed by
            // a try at a clip.
            if (staticAdCount % 2 == 1) {
                ShowVideo();
            } else {
                ShowStatic();
            }
            ++staticAdCount;
            break;
        case States::OnBecomeActive:
            if (PluginReferencesScript::showAdsOnBecomeActive) ShowStatic();
            break;
        case States::OnMainMenu:
            ShowStatic();
            break;
        case States::OnRewarded:
            ShowRewarded();
            break;
        case States::InternetCheck:
            if (InternetCheck::Instance) InternetCheck::Instance->StartCheck();
            break;
        // Nothing is shown for these three, but the state is still reported to analytics below.
        case States::OnPause:
        case States::OnMoreGames:
        case States::Default:
            break;
    }
    Analytics::Event("AdState", {{"state", AdConstants::Name(AdConstants::currentState)}});
}

void AdController::ShowFullScreenAd(States state) {
    AdConstants::currentState = state;
    ChangeState();
}

void AdController::ShowStatic() {
    AdmobAdListener* adapter = AdmobAdListener::instance;
    // The order of the tests matters: the adapter's ShowStatic opens the screen as a side effect,
    // so pacing, the adapter's presence and the cross-promotion setting must be settled first. If
    // one of them refuses, the cross-promotion event goes out instead and a poster is requested
    // when none is loaded.
    if (!Paced(staticAdTimeOut, PluginReferencesScript::timeToDelayStaticAds) || !adapter ||
        PluginReferencesScript::showCrossPromoOnPriority || !adapter->ShowStatic()) {
        crossPromotiongMethod.Invoke();
        if (adapter && Advertising::Connected() && !adapter->staticLoaded()) adapter->RequestStatic();
        return;
    }
    ++interstitialsShown;
    staticAdShowingMethod.Invoke();
}

void AdController::ShowVideo() {
    AdmobAdListener* adapter = AdmobAdListener::instance;
    // A clip refused for pacing ends here with the cross-promotion event and no poster. The
    // fallback to a poster further down is for a clip that was due but could not be opened.
    if (!Paced(videoAdTimeOut, PluginReferencesScript::timeToDelayVideoAds) || !adapter) {
        crossPromotiongMethod.Invoke();
        return;
    }
    if (!PluginReferencesScript::showCrossPromoOnPriority && adapter->ShowVideo()) {
        ++interstitialsShown;
        videoAdShowingMethod.Invoke();
        return;
    }
    // No clip loaded: the poster instead, and a clip asked for.
    if (Advertising::Connected()) adapter->RequestVideo();
    // ShowStatic applies the poster's own pacing, so the fallback may still end in
    // cross-promotion. That is also the way taken when showCrossPromoOnPriority has kept the clip
    // from being tried.
    ShowStatic();
}

void AdController::ShowRewarded() {
    AdmobAdListener* adapter = AdmobAdListener::instance;
    // Pacing, a missing adapter, an unloaded video and another ad on screen all end the same way:
    // the player is told there is no video. A new one is then requested, which changes nothing if
    // one is already loaded.
    if (!Paced(rewardedAdTimeOut, PluginReferencesScript::timeToDelayRewardedAds) || !adapter ||
        !adapter->ShowRewarded()) {
        NoRewardedVideo();
        if (adapter && Advertising::Connected()) adapter->RequestRewarded();
        return;
    }
    // RewardedVideoClosed pays only when this flag and sawCompleteRewardedAd are both set, so it
    // is raised once the screen has really opened.
    AdConstants::isRewardedAd = true;
    rewardedAdShowingMethod.Invoke();
}

void AdController::NoRewardedVideo() {
    noRewardedVideoMethod.Invoke();
}

void AdController::GaveReward() {
    // Notes that the video reached its end and pays nothing yet; the payout waits for
    // RewardedVideoClosed.
    AdConstants::sawCompleteRewardedAd = true;
}

void AdController::RewardedVideoClosed() {
    const bool completed = AdConstants::isRewardedAd && AdConstants::sawCompleteRewardedAd;
    if (completed) {
        AdConstants::isRewardedAd = false;
        // Raised just for the length of the event, because RewardHandler refuses to pay without
        // it. Clearing it afterwards covers the case where no handler was subscribed to use it up.
        AdConstants::sawRewardedAd = true;
        gaveRewardMethod.Invoke();
        AdConstants::sawRewardedAd = false;
    } else {
        cancelRewardedAdMethod.Invoke();
    }
    // Both flags are cleared on the cancelled path as well, so a video closed early cannot lend
    // its state to the next one. The pacing clock restarts in either case.
    AdConstants::isRewardedAd = false;
    AdConstants::sawCompleteRewardedAd = false;
    resetRewardedAdTimeOut();
    if (AdmobAdListener::instance && Advertising::Connected()) {
        AdmobAdListener::instance->RequestRewarded();
    }
}

void AdController::StaticAdClosed() {
    // The delay is counted from the closing of the ad, not from its opening, so time spent looking
    // at it does not shorten the wait.
    resetStaticAdTimeOut();
    staticAdClosedMethod.Invoke();
}

void AdController::VideoAdClosed() {
    resetVideoAdTimeOut();
    videoAdClosedMethod.Invoke();
}

// Banners have no place on a desktop window: the requests are kept as state only.
void AdController::ShowBannerAd() {
    if (AdConstants::limitAds || !AdmobAdListener::instance) return;
    AdmobAdListener::instance->bannerShown = true;
}
void AdController::HideBannerAd() {
    if (AdmobAdListener::instance) AdmobAdListener::instance->bannerShown = false;
}
// Plain, adaptive and native banners share the single bannerShown flag, so hiding one kind hides
// whichever was asked for.
void AdController::ShowAdaptiveBannerAd() {
    ShowBannerAd();
}
void AdController::HideAdaptiveBannerAd() {
    HideBannerAd();
}
void AdController::showNativeBannerAd() {
    ShowBannerAd();
}
void AdController::hideNativeBannerAd() {
    HideBannerAd();
}

bool AdController::isRewardedVideoAvailable() const {
    return AdmobAdListener::instance && AdmobAdListener::instance->rewardedLoaded() &&
           Paced(rewardedAdTimeOut, PluginReferencesScript::timeToDelayRewardedAds);
}

void AdController::PromptRateMenu(bool ratePopUp) {
    // A missing RATE_KEY reads as 0 and ends here, with the banner left alone. Past this point
    // ratePopUp decides only whether a missing dialog is logged.
    if (Prefs::GetInt("RATE_KEY", 0) != 1) return;
    hideNativeBannerAd();
    // A prompt with no dialog to show it must not leave the game stopped.
    if (reviewDialogMethod.listenerCount() > 0) {
        reviewDialogMethod.Invoke();
    } else if (ratePopUp) {
        Log::Debug("AdController: no rating dialog; the game goes on");
    }
}

void AdController::resetStaticAdTimeOut() {
    staticAdTimeOut = Now();
}
void AdController::resetVideoAdTimeOut() {
    videoAdTimeOut = Now();
}
void AdController::resetRewardedAdTimeOut() {
    rewardedAdTimeOut = Now();
}
void AdController::resetBannerAdTimeOut() {
    bannerAdTimeOut = Now();
}

// ---- adapter --------------------------------------------------------------------------------

void AdmobAdListener::Awake() {
    if (!KeepFirstInstance(instance, this)) return;
}

void AdmobAdListener::OnDestroy() {
    ReleaseInstance(instance, this);
}

void AdmobAdListener::Initialize() {
    // The house provider is ready at once.
    loadBannerAdsNow = true;
    // Only the rewarded video is asked for at first. Update requests the poster and the clip once
    // it has loaded, and skips them on limited or low-end devices.
    RequestRewarded();
}

void AdmobAdListener::RequestStatic() {
    // Repeated requests fold into one pending flag, and a request while an ad is already loaded
    // does nothing, so callers may ask freely.
    if (!staticLoaded_) staticPending_ = true;
}
void AdmobAdListener::RequestVideo() {
    if (!videoLoaded_) videoPending_ = true;
}
void AdmobAdListener::RequestRewarded() {
    if (!rewardedLoaded_) rewardedPending_ = true;
}

void AdmobAdListener::Update() {
    if (instance != this) return;
    // Loads complete a frame after they were asked for, never inside the request.
    AdController* controller = AdController::instance;
    // The rewarded branch comes last, so the poster and clip it requests wait for the next Update:
    // rewarded video in one frame, the other two in the following one.
    if (staticPending_) {
        staticPending_ = false;
        staticLoaded_ = true;
        if (controller) controller->staticAdLoadMethod.Invoke();
    }
    if (videoPending_) {
        videoPending_ = false;
        videoLoaded_ = true;
        if (controller) controller->videoAdLoadMethod.Invoke();
    }
    if (rewardedPending_) {
        rewardedPending_ = false;
        rewardedLoaded_ = true;
        // Public mirror of rewardedLoaded_; ShowRewarded clears the two together, and they must
        // stay in step.
        isAdmobRewardedAdLoaded = true;
        loadBannerAdsNow = true;
        if (firstRewardedResult_) {
            firstRewardedResult_ = false;
            if (!AdConstants::limitAds && !AdConstants::isLowEndDevice) {
                RequestStatic();
                RequestVideo();
            }
        }
    }
}

bool AdmobAdListener::ShowStatic() {
    // One ad screen at a time. The loaded flag is dropped only after the screen has opened, so a
    // refusal keeps the poster for a later try. nextPoster_ is shared by the three kinds and
    // advances even if Open fails.
    if (!staticLoaded_ || HouseAdScreen::Current()) return false;
    if (!HouseAdScreen::Open(HouseAdScreen::Kind::Poster, nextPoster_++)) return false;
    staticLoaded_ = false;
    staticAdOpened = true;
    return true;
}

bool AdmobAdListener::ShowVideo() {
    if (!videoLoaded_ || HouseAdScreen::Current()) return false;
    if (!HouseAdScreen::Open(HouseAdScreen::Kind::Clip, nextPoster_++)) return false;
    videoLoaded_ = false;
    videoAdOpened = true;
    return true;
}

bool AdmobAdListener::ShowRewarded() {
    if (!rewardedLoaded_ || HouseAdScreen::Current()) return false;
    if (!HouseAdScreen::Open(HouseAdScreen::Kind::Rewarded, nextPoster_++)) return false;
    rewardedLoaded_ = false;
    isAdmobRewardedAdLoaded = false;
    return true;
}

void AdmobAdListener::OnStaticClosed() {
    staticAdOpened = false;
    isInterstitialClosed = true;
    // The replacement is requested before the controller hears of the closing, so it is already
    // pending when the controller's listeners run.
    if (Advertising::Connected()) RequestStatic();
    if (AdController::instance) AdController::instance->StaticAdClosed();
}

void AdmobAdListener::OnVideoClosed() {
    videoAdOpened = false;
    isInterstitialClosed = true;
    if (Advertising::Connected()) RequestVideo();
    if (AdController::instance) AdController::instance->VideoAdClosed();
}

void AdmobAdListener::OnRewardEarned() {
    if (AdController::instance) AdController::instance->GaveReward();
}

void AdmobAdListener::OnRewardedClosed() {
    // Unlike the other two closings, no replacement is requested here: RewardedVideoClosed does
    // that itself after the payout.
    if (AdController::instance) AdController::instance->RewardedVideoClosed();
}

// ---- callbacks ------------------------------------------------------------------------------

void PluginCallBacksManager::Awake() {
    KeepFirstInstance(instance, this);
}

void PluginCallBacksManager::OnDestroy() {
    ReleaseInstance(instance, this);
}

void PluginCallBacksManager::OnEnable() {
    AdController* c = AdController::instance;
    // Needs a live controller, and does nothing if the handlers are already attached; enabling
    // twice would otherwise run each of them twice per event.
    if (instance != this || !c || !subscriptions_.empty()) return;
    auto on = [this](UiEvent<>& event, std::function<void()> handler) {
        subscriptions_.push_back({&event, event.AddListener(std::move(handler))});
    };
    on(c->gaveRewardMethod, [this] { RewardHandler(); });
    on(c->noRewardedVideoMethod, [this] { NoRewardedVideoHandler(); });
    on(c->cancelRewardedAdMethod, [this] { CancelRewardedAdHandler(); });
    // onLoadNextScene is looked up when the event fires, so it may be set after this subscription
    // is made.
    on(c->loadNextScene, [] {
        if (onLoadNextScene) onLoadNextScene();
    });
    on(c->rewardedAdShowingFailedMethod, [] { Log::Debug("ads: rewarded video failed to show"); });
    on(c->staticAdLoadFailedMethod, [] { Log::Debug("ads: static interstitial failed to load"); });
    on(c->videoAdLoadFailedMethod, [] { Log::Debug("ads: video interstitial failed to load"); });
    on(c->bannerLoadingFailedMethod, [c] { c->HideBannerAd(); });
    on(c->nativeBannerLoadingFailedMethod, [c] { c->hideNativeBannerAd(); });
}

void PluginCallBacksManager::OnDisable() {
    // The stored pointers lead into the controller's own events, so the controller must still
    // exist when this runs. Clearing the list lets a later OnEnable subscribe again.
    for (const Subscription& s : subscriptions_) s.event->RemoveListener(s.id);
    subscriptions_.clear();
}

void PluginCallBacksManager::RewardHandler() {
    if (!AdConstants::sawRewardedAd) return;
    // Used up before paying, so a second call for the same video returns at the check above and
    // pays nothing.
    AdConstants::sawRewardedAd = false;
    if (GameConstants::rewardCurrentState == AdRewardStates::PowerKickAdd) {
        Time::setTimeScale(1.0f);
        GameConstants::setPowerKickRemaining(GameConstants::getPowerKickRemaining() + 1);
    }
    int paid = 0;
    // A doubled offer is two grants of kRewardCoins with a single analytics event for the sum: if
    // the constant were 50, the player gets 50 + 50 and 100 is reported. The doubling is cleared
    // at once so that the next video pays the single amount.
    if (GameConstants::DoubleCoinsReward) {
        Grant(kRewardCoins);
        paid += kRewardCoins;
        GameConstants::DoubleCoinsReward = false;
    }
    Grant(kRewardCoins);
    paid += kRewardCoins;
    if (AdController::instance) ++AdController::instance->rewardsPaid;
    Analytics::Event("FreeCoins", {{"coins", std::to_string(paid)}});
}

void PluginCallBacksManager::NoRewardedVideoHandler() {
    Log::Debug("No Rewarded Video");
    TellNoVideo();
    Analytics::Event("NoVideo");
}

void PluginCallBacksManager::CancelRewardedAdHandler() {
    // Closed before its end: nothing is paid, and nothing of the offer is left pending.
    AdConstants::isRewardedAd = false;
    // Left set, this would double the payout of the next completed video, whatever that one was
    // offered for.
    GameConstants::DoubleCoinsReward = false;
    ResumeAfterOffer();
    Log::Debug("ads: rewarded video closed early; no reward");
}

// ---- connectivity and device ----------------------------------------------------------------

void InternetCheck::Awake() {
    if (!KeepFirstInstance(Instance, this)) return;
}

void InternetCheck::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void InternetCheck::StartCheck() {
    // The provider lives on this machine; no request goes out.
    isInternetAvailable = true;
    AdConstants::shouldShowRateMenu = isInternetAvailable;
    initializeMediation = true;
    initializeAdController = true;
}

bool TamoDeviceSettings::LimitFor(std::string_view os, int memoryMb, int graphicsMb, float battery,
                                  bool* lowEnd) {
    bool limit = false;
    bool weak = false;
    // This system version is marked low-end whatever its memory, but is limited only up to 1110
    // MB: 1100 MB gives limited and low-end, 2048 MB gives low-end alone.
    if (os.find("Android OS 8.1") != std::string_view::npos) {
        weak = true;
        if (memoryMb <= 1110) limit = true;
    }
    // An unknown battery level (desktops, -1) counts as full.
    const bool flat = battery >= 0.0f && battery < 0.1f;
    // Applies to every system, and one failing value is enough. The bounds are strict: 1024 MB of
    // memory, 512 MB of graphics memory and a battery at 0.1 all pass, while a battery at 0.05
    // limits the ads.
    if (memoryMb < 1024 || graphicsMb < 512 || flat) {
        limit = true;
        weak = true;
    }
    if (lowEnd) *lowEnd = weak;
    return limit;
}

void TamoDeviceSettings::Start() {
    const DeviceInfo device = QueryDevice();
    bool lowEnd = false;
    // Graphics memory is not told by every driver; a machine that runs our renderer has enough.
    AdConstants::limitAds = LimitFor(device.os, device.memoryMb, 512, device.battery, &lowEnd);
    AdConstants::isLowEndDevice = lowEnd;
    if (InternetCheck::Instance) InternetCheck::Instance->StartCheck();
}

// ---- the game's side ------------------------------------------------------------------------

void Advertising::Ensure() {
    if (AdController::instance) return;
    GameObject* go = GameObject::Create("AdController");
    // Ask finds the controller by this tag and not through AdController::instance, so without the
    // tag requests would go unanswered.
    go->setTag(AdController::kTag);
    go->AddComponent<InternetCheck>();
    // Must come before PluginCallBacksManager, whose OnEnable subscribes to nothing when no
    // controller instance exists.
    go->AddComponent<AdController>();
    go->AddComponent<AdmobAdListener>();
    go->AddComponent<PluginCallBacksManager>();
    go->AddComponent<TamoDeviceSettings>();
}

bool Advertising::Connected() {
    // Stays as it was until InternetCheck::StartCheck has run, so early requests that depend on it
    // are skipped.
    return InternetCheck::isInternetAvailable;
}

bool Advertising::Showing() {
    return HouseAdScreen::Current() != nullptr;
}

void Advertising::Ask(std::string_view state) {
    const std::optional<States> s = AdConstants::FromName(state);
    if (!s) {
        Log::Warning("Advertising: unknown request " + std::string(state));
        return;
    }
    GameObject* ui = GameObject::FindWithTag(AdController::kTag);
    AdController* controller = ui ? ui->GetComponent<AdController>() : nullptr;
    if (!controller) {
        // Without the provider a reward video cannot play: say so, pay nothing.
        if (*s == States::OnRewarded) TellNoVideo();
        return;
    }
    AdConstants::currentState = *s;
    controller->ChangeState();
}

void Advertising::AskReward(int why) {
    // Stored before asking, because Ask can fail on the spot and call TellNoVideo, which reads
    // this value to decide whether a paused power kick must resume. The number is cast unchecked,
    // so callers must pass a valid AdRewardStates value.
    GameConstants::rewardCurrentState = static_cast<AdRewardStates>(why);
    Ask("OnRewarded");
}

}  // namespace tl
