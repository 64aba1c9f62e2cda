// BallSelectionMenu: the ball screen.
//
// Layout (1280 x 720 reference): the coins header along the top; the dark panel with the
// preview card on the left (the ball large and its name) and the 3 x 2 grid of balls on
// the right; Back, Next and Play along the bottom.
#include "economy/BallSelectionMenu.h"

#include <string>

#include "content/Balls.h"
#include "economy/GameConstants.h"
#include "economy/ShopScreens.h"
#include "menus/CoinCollectFx.h"
#include "menus/HeaderMenuListener.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

constexpr int kColumns = 3;
constexpr glm::vec2 kCellSize{216.0f, 176.0f};
// The distance between cell centres, not a gap: against a 216 x 176 cell it leaves 16 units
// between columns and 14 between rows.
constexpr glm::vec2 kCellStep{232.0f, 190.0f};
constexpr glm::vec2 kGridCentre{185.0f, -6.0f};  // from the panel's centre

constexpr glm::vec4 kGold = ShopScreens::kGold;
constexpr glm::vec4 kSoft = ShopScreens::kSoft;

// Re-places the label after creating it, so `at` counts from the parent's bottom centre and a
// positive y moves the caption up. Text too long for its box may shrink to 60 % of `size`: 32 goes
// down to 19.2 at the least.
UiText* Caption(UiRect* parent, const char* name, const std::string& text, float size, glm::vec2 at,
                glm::vec2 box) {
    UiText* label = MatchScreens::Label(parent, name, text, size, at, box);
    label->gameObject()->GetComponent<UiRect>()->Place({0.5f, 0.0f}, at, box);
    label->bestFit = true;
    label->minFontSize = size * 0.6f;
    return label;
}

}  // namespace

// Fills the component's pointers as the tree is built; the picture and name in the preview stay
// blank until Start calls Show. The button callbacks hold `self`, so they rely on the component
// living as long as the buttons.
void BallSelectionMenu::Build(GameObject& root) {
    UiRect* panel = ShopScreens::ChoiceFrame(root);
    auto* self = root.AddComponent<BallSelectionMenu>();
    self->panel_ = panel;
    ShopScreens::Title(panel, "CHOOSE YOUR BALL", 40.0f, -20.0f);

    UiRect* card = UiRect::Create("Preview", panel);
    card->Place({0.0f, 0.5f}, {40.0f, kGridCentre.y}, {330.0f, 400.0f});
    ShopScreens::Card(card, 28.0f);
    self->ball = ShopScreens::Picture(card, "Ball", {0.5f, 1.0f}, {0.0f, -40.0f}, {240.0f, 240.0f});
    self->ballName = Caption(card, "BallName", "", 32.0f, {0.0f, 60.0f}, {280.0f, 42.0f});
    self->ballName->fontStyle = FontStyle::BOLD;
    Caption(card, "Hint", "The ball of your next match", 20.0f, {0.0f, 26.0f}, {290.0f, 28.0f})
        ->color = kSoft;

    UiRect* grid = UiRect::Create("Balls", panel);
    // Division rounded up, so a part-filled last row still gets its space: six balls give (6 + 2)
    // / 3 = 2 rows, seven would give 3.
    const int rows = (Balls::kCount + kColumns - 1) / kColumns;
    grid->Place({0.5f, 0.5f}, kGridCentre, {kCellStep.x * kColumns, kCellStep.y * rows});
    for (int n = 0; n < Balls::kCount; ++n) {
        const int column = n % kColumns;
        const int row = n / kColumns;
        UiRect* cell = UiRect::Create("Ball" + std::to_string(n), grid);
        // Centres the cells on the grid's middle, with row 0 at the top. With two rows, ball 0
        // sits at (-232, 95) and ball 5 at (232, -95).
        cell->Place({0.5f, 0.5f},
                    {(column - (kColumns - 1) * 0.5f) * kCellStep.x,
                     ((rows - 1) * 0.5f - row) * kCellStep.y},
                    kCellSize);
        ShopScreens::Card(cell, 24.0f);
        ShopScreens::Picture(cell, "Picture", {0.5f, 1.0f}, {0.0f, -12.0f}, {112.0f, 112.0f})
            ->SetSprite(InstantiateMenuManager::BallPicture(n));
        Caption(cell, "Name", std::string(Balls::Name(n)), 22.0f, {0.0f, 10.0f}, {190.0f, 30.0f});
        // `n` is captured by value, so each cell keeps its own ball number after the loop moves
        // on.
        cell->gameObject()->AddComponent<UiButton>()->onClick.AddListener(
            [self, n] { self->setBall(n); });
        // Pushed in ball order: Show uses the ball number as the index into this list.
        self->highlight.push_back(cell);
    }
    // A child of the grid like the cells, which lets Show copy a cell's anchoredPosition to it
    // unchanged.
    self->selected = ShopScreens::SelectionFrame(grid, kCellSize);

    MatchScreens::Button(panel, "Back", "button_grey", "BACK", {-470.0f, 24.0f}, [self] {
        self->backuttonClicked();
    })->cancelButton = true;
    MatchScreens::Button(panel, "Next", "button_blue", "NEXT: STADIUM", {230.0f, 24.0f},
                         [self] { self->NextbuttonClicked(); }, {240.0f, 60.0f})
        ->defaultFocus = true;
    self->PlayButton =
        MatchScreens::Button(panel, "Play", "button_green", "PLAY", {470.0f, 24.0f}, [self] {
            self->playButtonClicked();
        })->gameObject();

    GameObject::Instantiate(HeaderMenuListener::kPath, &root.transform());
    self->ccf = root.AddComponent<CoinCollectFx>();
}

void BallSelectionMenu::LateUpdate() {
    ShopScreens::FitBelowHeader(panel_, ShopScreens::kChoicePanelSize);
}

// Brings the preview and the frame in line with the current choice without saving or reporting it,
// which setBall would do. Play appears only while TeamMenu is set.
void BallSelectionMenu::Start() {
    Show(GameConstants::selectedBall());
    if (PlayButton) PlayButton->SetActive(GameConstants::TeamMenu);
}

void BallSelectionMenu::setBall(int Number) {
    // A bad number is dropped before it can reach the stored choice; Show, by contrast, replaces
    // one with the default ball.
    if (Number < 0 || Number >= Balls::kCount) return;
    GameConstants::updateSelectedBall(Number);
    Show(Number);
    MatchEndFlow::Report("Ball", "BallType" + std::to_string(Number));
}

void BallSelectionMenu::Show(int Number) {
    if (Number < 0 || Number >= static_cast<int>(highlight.size())) {
        Number = GameConstants::kDefaultSelectedBall;
    }
    if (ball) ball->SetSprite(InstantiateMenuManager::BallPicture(Number));
    if (ballName) ballName->SetText(std::string(Balls::Name(Number)));
    // The range is tested again because the default may not fit either: with an empty list, every
    // number falls back to it and there is no cell to read.
    if (selected && Number < static_cast<int>(highlight.size())) {
        selected->anchoredPosition = highlight[static_cast<size_t>(Number)]->anchoredPosition;
    }
}

void BallSelectionMenu::playVfx() {
    // Balls cost nothing: the burst only plays where a screen gave it both ends.
    if (ccf && ccf->origin && ccf->destination) ccf->ButtonPressed();
}

void BallSelectionMenu::backuttonClicked() {
    // The screen removes itself only once the other one has opened, so a failed opening leaves the
    // user here with working buttons.
    if (TL_OPEN_SCREEN(uniformSelection)) GameObject::Destroy(gameObject());
}

void BallSelectionMenu::NextbuttonClicked() {
    if (TL_OPEN_SCREEN(StadiumSelectionMenu)) GameObject::Destroy(gameObject());
}

void BallSelectionMenu::playButtonClicked() {
    // Nothing to save first: setBall stored the choice when the cell was pressed.
    ShopScreens::StartMatch();
}

}  // namespace tl
