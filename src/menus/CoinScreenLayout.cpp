// CoinScreenLayout: the shared layout of the coin screens.
#include "menus/CoinScreenLayout.h"

#include <utility>

#include "audio/PlayEventButtonSound.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

// Builds the common part of a coin screen on a given root and returns pointers to the pieces that
// vary. The frame, coin picture and collect button are finished here, while the result, names,
// goals and coin amount start blank or at zero, for the caller to fill through the returned
// struct.
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.25f, 1.0f};
constexpr glm::vec2 kFlagSize{120.0f, 80.0f};

}  // namespace

CoinScreenLayout CoinScreenLayout::Build(GameObject& root, std::function<void()> onCollect) {
    UiRect* panel = MatchScreens::Frame(root, {640.0f, 460.0f});
    root.AddComponent<PlayEventButtonSound>();  // coins won: the screen pops up with a sound
    CoinScreenLayout v;

    v.winLabel = MatchScreens::Label(panel, "Result", "", 48.0f, {0.0f, -55.0f}, {560.0f, 60.0f});
    v.winLabel->fontStyle = FontStyle::BOLD;
    v.winLabel->color = kGold;

    // Flags and names mirror each other at 200 units either side of the middle, leaving the centre
    // to the score.
    v.team1flag = MatchEndFlow::Flag(panel, "Team1Flag", {-200.0f, -125.0f}, kFlagSize);
    v.team2flag = MatchEndFlow::Flag(panel, "Team2Flag", {200.0f, -125.0f}, kFlagSize);
    v.team1Name =
        MatchScreens::Label(panel, "Team1", "", 22.0f, {-200.0f, -212.0f}, {200.0f, 30.0f});
    v.team2Name =
        MatchScreens::Label(panel, "Team2", "", 22.0f, {200.0f, -212.0f}, {200.0f, 30.0f});
    v.goalLabel = MatchScreens::Label(panel, "Goals", "", 44.0f, {0.0f, -137.0f}, {200.0f, 56.0f});
    v.goalLabel->fontStyle = FontStyle::BOLD;

    // The coin and the amount sit together in the middle of the panel.
    UiRect* coin = UiRect::Create("CoinIcon", panel);
    coin->Place({0.5f, 1.0f}, {-55.0f, -270.0f}, {64.0f, 64.0f});
    auto* icon = coin->gameObject()->AddComponent<UiImage>();
    icon->SetSprite(Resources::Find<ImageData>("Sprites/coin"));
    // The picture is decoration, so it must not catch pointer input.
    icon->raycastTarget = false;
    v.coinLabel =
        MatchScreens::Label(panel, "Coins", "0", 48.0f, {40.0f, -270.0f}, {120.0f, 64.0f});
    v.coinLabel->fontStyle = FontStyle::BOLD;
    v.coinLabel->color = kGold;

    // The handler is moved into the button, so onCollect must not be used after this call.
    MatchScreens::Button(panel, "Collect", "button_green", "COLLECT", {0.0f, 35.0f},
                         std::move(onCollect));
    // The struct holds plain pointers into the root's objects; they are valid only while those
    // objects exist.
    return v;
}

}  // namespace tl
