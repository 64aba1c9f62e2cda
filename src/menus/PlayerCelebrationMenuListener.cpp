// PlayerCelebrationMenuListener: the final dialog over the victory scene.
#include "menus/PlayerCelebrationMenuListener.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/Kits.h"
#include "economy/GameConstants.h"
#include "match/ControllerScript.h"
#include "menus/HomeScreens.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "menus/SceneDressing.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"

namespace tl {

// Every state without a case falls to the league, the same three-way split as StarsFor; a new
// competition needs a case in both, or it gets the league's dialog and stars. The returned views
// point at string constants, so they stay valid.
std::string_view PlayerCelebrationMenuListener::FinalDialogPath(MenuState state) {
    switch (state) {
        case MenuState::WORLDCUP_MENU:
            return kWcFinalDialogPath;
        case MenuState::SUDDEN_DEATH_MENU:
            return kKoFinalDialogPath;
        default:
            return kLeaguaeFinalDialogPath;
    }
}

namespace {

// With five colours dealt out in turn, 90 pieces make 18 of each.
constexpr int kConfettiPieces = 90;

// Paper falling over the stadium, then gone: a piece falls, sways and turns, and comes
// back in at the top until the burst is taken away.
class Confetti : public Component {
public:
    struct Piece {
        UiRect* rect;
        float speed, sway, phase;
    };
    std::vector<Piece> pieces;

    // Unscaled time keeps the paper moving even when the time scale is 0. The piece pointers are
    // raw; they belong to children of the object this component sits on, so both go together.
    void Update() override {
        const float dt = Time::unscaledDeltaTime();
        t_ += dt;
        for (Piece& p : pieces) {
            glm::vec2 at = p.rect->anchoredPosition;
            at.y -= p.speed * dt;
            // The sine steers sideways speed, not position. With a sway of 60 the speed swings
            // between -60 and 60, which at this frequency moves a piece about 30 units either side
            // of its middle.
            at.x += std::sin(t_ * 2.0f + p.phase) * p.sway * dt;
            // Adding the full height keeps the overshoot: -385 becomes 375, so pieces do not bunch
            // up at the top. One step is enough, since even the fastest piece, at 140 units a
            // second, needs over five seconds to fall 760.
            if (at.y < -380.0f) at.y += 760.0f;
            p.rect->anchoredPosition = at;
        }
    }

private:
    float t_ = 0.0f;
};

void BuildConfetti(UiRect* parent) {
    static constexpr glm::vec4 kColours[] = {{1.0f, 0.84f, 0.2f, 1.0f}, {0.95f, 0.3f, 0.3f, 1.0f},
                                             {0.3f, 0.7f, 1.0f, 1.0f},  {0.4f, 0.9f, 0.4f, 1.0f},
                                             {1.0f, 1.0f, 1.0f, 1.0f}};
    UiRect* layer = UiRect::Create("Confetti", parent);
    layer->Stretch();
    auto* confetti = layer->gameObject()->AddComponent<Confetti>();
    for (int i = 0; i < kConfettiPieces; ++i) {
        UiRect* piece = UiRect::Create("Piece", layer);
        const float x = Random::Range(-640.0f, 640.0f);
        // Pieces start spread over the whole height, so paper is already in the air on the first
        // frame instead of arriving as one front.
        const float y = Random::Range(-360.0f, 380.0f);
        piece->Place({0.5f, 0.5f}, {x, y}, {Random::Range(6.0f, 12.0f), Random::Range(10.0f, 18.0f)});
        UiImage* image = MatchScreens::Image(piece, "white");
        image->color = kColours[i % 5];
        // The layer covers the whole screen, so its pieces must not take clicks meant for the
        // buttons.
        image->raycastTarget = false;
        // The last value is the phase, up to about one full turn (2π is roughly 6.28), so
        // neighbours do not sway in step.
        confetti->pieces.push_back(
            {piece, Random::Range(60.0f, 140.0f), Random::Range(20.0f, 60.0f), Random::Range(0.0f, 6.3f)});
    }
    // It sits on the layer, which holds both the pieces and the Confetti component, so removing
    // that object ends the whole effect.
    layer->gameObject()->AddComponent<DestroyEffects>();  // the burst is over in a few seconds
}

}  // namespace

int PlayerCelebrationMenuListener::StarsFor(MenuState state) {
    switch (state) {
        case MenuState::WORLDCUP_MENU:
            // The World Cup result is read by comparing the winner's name with the user's selected
            // team, so both must use the same spelling.
            return GameConstants::winningTeamName == GameConstants::loadMySelectedTeam() ? 3 : 1;
        case MenuState::SUDDEN_DEATH_MENU:
            // A missing key reads as 1 and therefore counts as a win with three stars.
            return Prefs::GetInt(GameConstants::kIsSuddenMatchWinnerKey, 1) == 1 ? 3 : 1;
        default:
            return 3;  // the league's scene is its title
    }
}

// Everything except the dialog is built here; Start opens that separately, so the trophy, shirts
// and Back remain when no dialog exists.
void PlayerCelebrationMenuListener::Build(GameObject& root) {
    // Under the dialog, so the dialog's buttons come first; Back is what is left once the
    // dialog has gone (or when there was none).
    UiRect* rect = HomeScreens::Screen(root, MatchScreens::kScreenSortingOrder - 5);
    auto* self = root.AddComponent<PlayerCelebrationMenuListener>();

    // Left of the dialog: the trophy and its stars; right of it: the kits going round.
    UiRect* trophy = UiRect::Create("Trophy", rect);
    trophy->Place({0.0f, 0.5f}, {150.0f, 40.0f}, {200.0f, 200.0f});
    UiImage* cup = MatchScreens::Image(trophy, "icon_trophy");
    cup->color = {1.0f, 0.8f, 0.22f, 1.0f};  // gold
    cup->raycastTarget = false;
    self->stars = trophy->gameObject()->AddComponent<StarWonController>();
    for (int i = 0; i < 3; ++i) {
        UiRect* star = UiRect::Create("Star" + std::to_string(i), trophy);
        // Subtracting 1 centres the row under the trophy: i = 0, 1, 2 gives x = -62, 0, 62. At 56
        // wide, the stars are 6 units apart.
        star->Place({0.5f, 0.0f}, {(static_cast<float>(i) - 1.0f) * 62.0f, -40.0f}, {56.0f, 56.0f});
        MatchScreens::Image(star, "star")->raycastTarget = false;
        self->stars->starFX.push_back(star->gameObject());
    }
    self->stars->delay = 0.45f;
    self->stars->starsToSpawn = StarsFor(MenuManager::state);  // the state is set before the load
    UiRect* shirt = UiRect::Create("Shirt", rect);
    shirt->Place({1.0f, 0.5f}, {-150.0f, 20.0f}, {190.0f, 190.0f});
    auto* shirtImage = shirt->gameObject()->AddComponent<UiImage>();
    shirtImage->raycastTarget = false;
    // The user's current kit is shown first, so the image is not blank before the changer has
    // swapped anything.
    shirtImage->SetSprite(InstantiateMenuManager::KitPicture(GameConstants::getUniform()));
    self->shirts = shirt->gameObject()->AddComponent<SpriteChanger>();
    self->shirts->actualShirt = shirtImage;
    // Kits are numbered from 1, so the loop includes kCount; kit k ends up at index k - 1 of the
    // list.
    for (int kit = 1; kit <= Kits::kCount; ++kit) {
        self->shirts->shirtsList.push_back(InstantiateMenuManager::KitPicture(kit));
    }
    BuildConfetti(rect);

    UiButton* back = HomeScreens::WideButton(rect, "Back", "button_blue", "icon_back", "BACK",
                                             {0.5f, 0.0f}, {0.0f, 70.0f}, {240.0f, 64.0f}, 26.0f);
    back->onClick.AddListener([self] { self->backButtonClicked(); });
    back->cancelButton = true;
}

void PlayerCelebrationMenuListener::Start() {
    // Build reads the same state for the stars, so it must not change in between, or the stars and
    // the dialog would belong to different competitions.
    const std::string path(FinalDialogPath(MenuManager::state));
    if (!Resources::Exists(path)) {
        // On this path `dialog` stays null, so code using it must check first.
        Log::Warning("victory scene: no dialog at " + path + "; only Back is shown");
        return;
    }
    dialog = GameObject::Instantiate(path);
}

void PlayerCelebrationMenuListener::backButtonClicked() {
    // The menu state is left untouched here, so if it still says WORLDCUP_MENU, the menu scene
    // opens with that state and not with MAIN_MENU.
    ControllerScript::LoadMainMenuScene();
}

}  // namespace tl
