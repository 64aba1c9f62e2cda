// UniformSelectionMenu: the kit screen.
//
// Layout (1280 x 720 reference): the coins header along the top; the dark panel below it
// with the preview card on the left (flag, team, the kit large, its name and state) and
// the 4 x 3 grid of kits on the right; Back, Next and Play along the bottom. A locked kit
// shows its lock and price over the swatch; its purchase panel opens over the kit itself.
#include "economy/UniformSelectionMenu.h"

#include <string>

#include "content/Kits.h"
#include "economy/GameConstants.h"
#include "economy/LockBody.h"
#include "economy/ShopScreens.h"
#include "match/ControllerScript.h"
#include "menus/CoinCollectFx.h"
#include "menus/HeaderMenuListener.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchEndFlow.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

// With twelve kits, four columns give three rows. The row formula in Build, (1 - row), is centred
// for exactly three rows, so a change to this number or to the kit count needs a change there too.
constexpr int kColumns = 4;
constexpr glm::vec2 kCellSize{168.0f, 122.0f};
// Centre-to-centre distance of neighbouring cells. Against kCellSize it leaves a gap of 12 across
// and 10 down.
constexpr glm::vec2 kCellStep{180.0f, 132.0f};
constexpr glm::vec2 kGridCentre{185.0f, -6.0f};  // from the panel's centre
constexpr glm::vec2 kPurchasePanelSize{260.0f, 178.0f};

constexpr glm::vec4 kGold = ShopScreens::kGold;
constexpr glm::vec4 kSoft = ShopScreens::kSoft;

// The label is placed a second time after MatchScreens::Label so that it hangs from `anchor` of
// its parent. Best fit may shrink a long text, but not below 60 percent of `size`: a label of 30
// stops at 18.
UiText* Text(UiRect* parent, const char* name, const std::string& text, float size,
             glm::vec2 anchor, glm::vec2 at, glm::vec2 box) {
    UiText* label = MatchScreens::Label(parent, name, text, size, at, box);
    label->gameObject()->GetComponent<UiRect>()->Place(anchor, at, box);
    label->bestFit = true;
    label->minFontSize = size * 0.6f;
    return label;
}

// The lock over kit `n`'s swatch: darkened, a padlock, and the price on a badge.
LockBody* AddLock(UiRect* cell, int n) {
    // The object is named with the bare kit number. Apart from the price label, this name is the
    // only place where the number is written on the overlay, so keep it a plain number.
    UiRect* overlay = UiRect::Create(std::to_string(n), cell);
    overlay->Stretch();
    // The overlay catches the pointer for the kit's button under it (the press goes up to
    // the cell), so a locked kit is pressed like any other.
    MatchScreens::Image(overlay, "panel_light", 24.0f)->color = {0.02f, 0.04f, 0.08f, 0.62f};
    // The padlock and the badge image take no pointer, so that a press on them still lands on the
    // overlay below.
    UiRect* padlock = UiRect::Create("Padlock", overlay);
    padlock->Place({0.5f, 0.5f}, {0.0f, 14.0f}, {46.0f, 46.0f});
    MatchScreens::Image(padlock, "icon_lock")->raycastTarget = false;

    UiRect* badge = UiRect::Create("PriceBadge", overlay);
    badge->Place({0.5f, 0.0f}, {0.0f, 8.0f}, {104.0f, 34.0f});
    MatchScreens::Image(badge, "panel_header", 16.0f)->raycastTarget = false;
    ShopScreens::Coin(badge, {-30.0f, 0.0f}, 26.0f);
    // This text is fixed when the screen is built. The purchase panel reads its own price when it
    // opens.
    UiText* price = Text(badge, "Price", std::to_string(LockBody::KitPrice(n)), 22.0f, {0.5f, 0.5f},
                         {14.0f, 0.0f}, {60.0f, 30.0f});
    price->fontStyle = FontStyle::BOLD;
    price->color = kGold;

    auto* lock = overlay->gameObject()->AddComponent<LockBody>();
    lock->subject = std::string(GameConstants::kKitPrefix);
    return lock;
}

// Builds the one purchase panel that all kits share. Its three text lines stay empty here;
// ShowPurchasePanel fills them and moves the panel to the kit in question, and Start hides it
// until then.
void BuildPurchasePanel(UiRect* grid, UniformSelectionMenu* self) {
    UiRect* panel = UiRect::Create("UnlockKitWithCoinsOrVideo", grid);
    // Same parent and same centre anchor as the kit cells, so that ShowPurchasePanel can copy a
    // cell's anchoredPosition and land on that cell.
    panel->Place({0.5f, 0.5f}, {0.0f, 0.0f}, kPurchasePanelSize);
    MatchScreens::Image(panel, "panel_header", 28.0f);
    self->panelTitle =
        Text(panel, "Title", "", 26.0f, {0.5f, 1.0f}, {0.0f, -12.0f}, {200.0f, 32.0f});
    self->panelTitle->fontStyle = FontStyle::BOLD;
    UiRect* price = UiRect::Create("PriceRow", panel);
    price->Place({0.5f, 1.0f}, {0.0f, -46.0f}, {200.0f, 36.0f});
    ShopScreens::Coin(price, {-70.0f, 0.0f}, 30.0f);
    self->panelPrice =
        Text(price, "Price", "", 26.0f, {0.5f, 0.5f}, {16.0f, 0.0f}, {150.0f, 34.0f});
    self->panelPrice->fontStyle = FontStyle::BOLD;
    self->panelPrice->color = kGold;
    self->panelBalance =
        Text(panel, "Balance", "", 18.0f, {0.5f, 1.0f}, {0.0f, -84.0f}, {230.0f, 24.0f});
    self->panelBalance->color = kSoft;
    MatchScreens::Button(panel, "GetCoins", "button_orange", "GET COINS", {0.0f, 14.0f},
                         [self] { self->getCoinsButtonClicked(); }, {190.0f, 52.0f});
    // Kept in a field because SetPanelTakesEscape switches its cancelButton flag with that of
    // Back.
    self->closePanelButton =
        MatchScreens::IconButton(panel, "ClosePanel", "round_red", "icon_close", {1.0f, 1.0f},
                                 {-4.0f, -4.0f}, 40.0f, [self] { self->HidePurchasePanel(); });
    self->UnlockKitWithCoinsOrVideo = panel->gameObject();
}

}  // namespace

// Creates the objects and stores pointers to them in the component. Whatever depends on the saved
// kit, the team or the way the screen was reached is left to Start. Creation order matters inside
// the grid: cells first, then the frame, then the purchase panel, so that later ones lie over
// earlier ones.
void UniformSelectionMenu::Build(GameObject& root) {
    UiRect* panel = ShopScreens::ChoiceFrame(root);
    auto* self = root.AddComponent<UniformSelectionMenu>();
    self->panel_ = panel;
    ShopScreens::Title(panel, "CHOOSE YOUR KIT", 40.0f, -20.0f);

    // ---- the preview card ----
    UiRect* card = UiRect::Create("Preview", panel);
    // Takes its height from kGridCentre, so the card and the grid stay level when the grid is
    // moved.
    card->Place({0.0f, 0.5f}, {40.0f, kGridCentre.y}, {330.0f, 400.0f});
    ShopScreens::Card(card, 28.0f);
    self->SelectedTeamFlag =
        MatchEndFlow::Flag(card, "SelectedTeamFlag", {-96.0f, -16.0f}, {72.0f, 48.0f});
    self->teamName =
        Text(card, "TeamName", "", 24.0f, {0.5f, 1.0f}, {40.0f, -18.0f}, {190.0f, 44.0f});
    self->teamName->fontStyle = FontStyle::BOLD;
    self->teamName->alignment = UiTextAnchor::MIDDLE_LEFT;
    self->playerMat =
        ShopScreens::Picture(card, "Kit", {0.5f, 1.0f}, {0.0f, -76.0f}, {230.0f, 230.0f});
    self->kitName = Text(card, "KitName", "", 30.0f, {0.5f, 0.0f}, {0.0f, 52.0f}, {280.0f, 38.0f});
    self->kitName->fontStyle = FontStyle::BOLD;
    self->kitState =
        Text(card, "KitState", "", 20.0f, {0.5f, 0.0f}, {0.0f, 22.0f}, {290.0f, 28.0f});
    self->kitState->color = kSoft;

    // ---- the kits ----
    UiRect* grid = UiRect::Create("Kits", panel);
    // The row count is rounded up: (12 + 3) / 4 = 3, which makes the grid 720 by 396.
    grid->Place({0.5f, 0.5f}, kGridCentre,
                {kCellStep.x * kColumns, kCellStep.y * ((Kits::kCount + kColumns - 1) / kColumns)});
    for (int n = 1; n <= Kits::kCount; ++n) {
        // Kits count from 1, columns and rows from 0. Kit 7 gets column 2 and row 1, so its cell
        // sits at x = (2 - 1.5) * 180 = 90 and y = 0; kit 1 sits at x = -270, y = 132.
        const int column = (n - 1) % kColumns;
        const int row = (n - 1) / kColumns;
        UiRect* cell = UiRect::Create("Kit" + std::to_string(n), grid);
        cell->Place({0.5f, 0.5f},
                    {(column - (kColumns - 1) * 0.5f) * kCellStep.x, (1 - row) * kCellStep.y},
                    kCellSize);
        ShopScreens::Card(cell, 24.0f);
        UiImage* swatch =
            ShopScreens::Picture(cell, "Swatch", {0.5f, 0.5f}, {0.0f, 0.0f}, {104.0f, 104.0f});
        swatch->SetSprite(InstantiateMenuManager::KitPicture(n));
        UiText* number = Text(cell, "Number", std::to_string(n), 20.0f, {0.0f, 1.0f}, {8.0f, -4.0f},
                              {36.0f, 26.0f});
        number->fontStyle = FontStyle::BOLD;
        number->alignment = UiTextAnchor::UPPER_LEFT;
        auto* button = cell->gameObject()->AddComponent<UiButton>();
        // `n` is captured by value, so each button keeps its own kit number after the loop has
        // moved on.
        button->onClick.AddListener([self, n] { self->kitButtonClicked(n); });
        // Both vectors grow by one entry per kit, in kit order, because the rest of the class
        // finds the cell and the lock of a kit at index kit - 1. Kit 1 gets a LockBody as well,
        // which keeps the indexes aligned; whether a kit is closed is asked through locked().
        self->highlight.push_back(cell);
        self->locks.push_back(AddLock(cell, n));
    }
    // The frame around the worn kit, over its cell.
    self->selected = ShopScreens::SelectionFrame(grid, kCellSize);
    BuildPurchasePanel(grid, self);

    // ---- the way on ----
    UiButton* back = MatchScreens::Button(panel, "Back", "button_grey", "BACK", {-470.0f, 24.0f},
                                          [self] { self->backuttonClicked(); });
    // Back holds the cancel key until a purchase panel opens; SetPanelTakesEscape passes it on and
    // returns it.
    back->cancelButton = true;
    self->backButton = back;
    self->NextButton =
        MatchScreens::Button(panel, "Next", "button_blue", "NEXT: BALL", {230.0f, 24.0f}, [self] {
            self->ballsButtonClicked();
        })->gameObject();
    self->PlayButton =
        MatchScreens::Button(panel, "Play", "button_green", "PLAY", {470.0f, 24.0f}, [self] {
            self->NextbuttonClicked();
        })->gameObject();

    GameObject* header = GameObject::Instantiate(HeaderMenuListener::kPath, &root.transform());
    // The price flies from the wallet to the kit just bought.
    self->ccf = root.AddComponent<CoinCollectFx>();
    self->ccf->amount = 5;
    // Without a header, or without an object named "Wallet" in it, the effect's origin is left as
    // it was. If several objects had that name, the last one found would count.
    if (header) {
        for (UiRect* r : header->GetComponentsInChildren<UiRect>(true)) {
            if (r->gameObject()->name() == "Wallet") self->ccf->origin = r->gameObject();
        }
    }
}

// Set here as well as in Start, so that code running between the two already finds the open
// screen.
void UniformSelectionMenu::Awake() {
    instance = this;
}

// Fits the panel again each frame, after the ordinary updates, instead of once at the start.
void UniformSelectionMenu::LateUpdate() {
    ShopScreens::FitBelowHeader(panel_, ShopScreens::kChoicePanelSize);
}

// Fills the built objects from the stored kit and team. The frame and the preview both start on
// the stored kit, and the purchase panel, which was built visible, is hidden.
void UniformSelectionMenu::Start() {
    instance = this;
    ControllerScript::playedFirstTime();
    const int kit = GameConstants::getUniform();
    const std::string team = GameConstants::loadMySelectedTeam();
    MatchEndFlow::SetFlag(SelectedTeamFlag, team);
    if (teamName) teamName->SetText(ControllerScript::displayName(team));
    ShowPreview(kit);
    MoveFrameTo(kit);
    if (UnlockKitWithCoinsOrVideo) UnlockKitWithCoinsOrVideo->SetActive(false);
    // One flag decides both buttons: outside the match set-up neither Next nor Play shows, which
    // leaves Back as the way out.
    const bool setUp = GameConstants::TeamMenu;
    if (NextButton) NextButton->SetActive(setUp);
    if (PlayButton) PlayButton->SetActive(setUp);
    // Keys start on the way on in the match set-up, else on the worn kit.
    if (setUp && NextButton) {
        NextButton->GetComponent<UiButton>()->defaultFocus = true;
    } else if (kit >= 1 && kit <= static_cast<int>(highlight.size())) {
        highlight[static_cast<size_t>(kit - 1)]
            ->gameObject()
            ->GetComponent<UiButton>()
            ->defaultFocus = true;
    }
}

void UniformSelectionMenu::OnDestroy() {
    // The screen registers no dialog handlers; it only stops being the open kit screen.
    if (instance == this) instance = nullptr;
}

// A locked kit is handed to its lock and nothing is stored. That path returns before
// HidePurchasePanel, so a panel already open is not closed here. An entry without a lock counts as
// owned.
void UniformSelectionMenu::kitButtonClicked(int Number) {
    if (Number < 1 || Number > static_cast<int>(locks.size())) return;
    LockBody* lock = locks[static_cast<size_t>(Number - 1)];
    if (lock && lock->locked()) {
        lock->unlockThisMode(lock->gameObject());
        return;
    }
    // Closing the panel may first bring the preview back to the stored kit; setShirt then replaces
    // it with the pressed one.
    HidePurchasePanel();
    setShirt(Number);
}

// Does not ask whether the kit is locked; kitButtonClicked checks that before it calls, and any
// other caller has to do the same.
void UniformSelectionMenu::setShirt(int Number) {
    if (Number < 1 || Number > Kits::kCount) return;
    // Stored before the preview is drawn, because ShowPreview compares with the stored kit. In the
    // other order the newly worn kit would be labelled "Owned" instead of "Your kit".
    GameConstants::setUniform(Number);
    ShowPreview(Number);
    MoveFrameTo(Number);
    MatchEndFlow::Report("Shirt", "ShirtNumber_" + std::to_string(Number));
}

// Neither the stored kit nor the frame changes. HidePurchasePanel ends the trial by comparing
// shownKit_ with the stored kit.
void UniformSelectionMenu::WearInPreview(int Number) {
    ShowPreview(Number);
}

void UniformSelectionMenu::ShowPreview(int Number) {
    // A number outside 1 to kCount shows the default kit. The correction comes before shownKit_ is
    // set, so that field holds the kit really on display.
    if (Number < 1 || Number > Kits::kCount) Number = GameConstants::kDefaultKit;
    shownKit_ = Number;
    if (playerMat) playerMat->SetSprite(InstantiateMenuManager::KitPicture(Number));
    if (kitName) kitName->SetText("Kit " + std::to_string(Number));
    if (!kitState) return;
    const LockBody* lock =
        Number <= static_cast<int>(locks.size()) ? locks[static_cast<size_t>(Number - 1)] : nullptr;
    if (lock && lock->locked()) {
        kitState->SetText("Locked: " + ShopScreens::Coins(LockBody::KitPrice(Number)));
        kitState->color = kGold;
    } else {
        kitState->SetText(Number == GameConstants::getUniform() ? "Your kit" : "Owned");
        kitState->color = kSoft;
    }
}

void UniformSelectionMenu::MoveFrameTo(int Number) {
    // The frame is a child of the grid like the cells, so a cell's anchoredPosition can be copied
    // as it is. An invalid number leaves the frame where it was.
    if (!selected || Number < 1 || Number > static_cast<int>(highlight.size())) return;
    selected->anchoredPosition = highlight[static_cast<size_t>(Number - 1)]->anchoredPosition;
}

// Opens the shared panel over one kit, or moves it there if it is already open. An invalid number
// changes nothing, not even panelLock_. `lock` may be null: the price then comes from the table,
// and GET COINS merely closes the panel.
void UniformSelectionMenu::ShowPurchasePanel(int Number, LockBody* lock) {
    if (!UnlockKitWithCoinsOrVideo || Number < 1 || Number > static_cast<int>(highlight.size())) {
        return;
    }
    panelLock_ = lock;
    auto* rect = UnlockKitWithCoinsOrVideo->GetComponent<UiRect>();
    rect->anchoredPosition = highlight[static_cast<size_t>(Number - 1)]->anchoredPosition;
    rect->SetAsLastSibling();  // over the kits and the frame
    const int price = lock ? lock->price : LockBody::KitPrice(Number);
    const int balance = GameConstants::getCoins();
    if (panelTitle) panelTitle->SetText("Kit " + std::to_string(Number));
    if (panelPrice) panelPrice->SetText(ShopScreens::Coins(price));
    if (panelBalance) {
        // With a price of 300 and 120 coins this reads "You have 120, need 180 more".
        panelBalance->SetText("You have " + std::to_string(balance) + ", need " +
                              std::to_string(price - balance) + " more");
    }
    UnlockKitWithCoinsOrVideo->SetActive(true);
    SetPanelTakesEscape(true);
}

// The two flags are written as opposites, so that a single press of Escape does not close both the
// panel and the screen.
void UniformSelectionMenu::SetPanelTakesEscape(bool panel) {
    // Escape closes the open panel first, the screen after.
    if (backButton) backButton->cancelButton = !panel;
    if (closePanelButton) closePanelButton->cancelButton = panel;
}

// May be called with no panel open, as kitButtonClicked and NextbuttonClicked do. The preview is
// redrawn only if it shows another kit than the stored one.
void UniformSelectionMenu::HidePurchasePanel() {
    if (UnlockKitWithCoinsOrVideo) UnlockKitWithCoinsOrVideo->SetActive(false);
    SetPanelTakesEscape(false);
    panelLock_ = nullptr;
    if (shownKit_ != GameConstants::getUniform()) ShowPreview(GameConstants::getUniform());
}

void UniformSelectionMenu::getCoinsButtonClicked() {
    // The panel stays open while its lock takes over; it is closed here only if it has no lock.
    if (panelLock_) {
        panelLock_->UnlockPlayerKit();
        return;
    }
    HidePurchasePanel();
}

void UniformSelectionMenu::playVfx() {
    if (!ccf) return;
    // The coins fly to the stored kit, not to the one on the preview, so a bought kit has to be
    // stored before this is called. An invalid number keeps the previous destination.
    const int kit = GameConstants::getUniform();
    if (kit >= 1 && kit <= static_cast<int>(highlight.size())) {
        ccf->destination = highlight[static_cast<size_t>(kit - 1)]->gameObject();
    }
    ccf->ButtonPressed();
}

void UniformSelectionMenu::backuttonClicked() {
    GameObject* next =
        GameConstants::TeamMenu ? TL_OPEN_SCREEN(PlayerLineUpMenu3d) : TL_OPEN_SCREEN(welcomeMenu);
    // The screen is destroyed only if the next one did open; otherwise the user would be left with
    // no screen at all.
    if (next) GameObject::Destroy(gameObject());
}

void UniformSelectionMenu::ballsButtonClicked() {
    if (TL_OPEN_SCREEN(ballSelectionMenu)) GameObject::Destroy(gameObject());
}

void UniformSelectionMenu::NextbuttonClicked() {
    // The screen goes with the scene; a kit on trial is not what the match is played in.
    HidePurchasePanel();
    ShopScreens::StartMatch();
}

}  // namespace tl
