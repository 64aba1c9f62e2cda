// StadiumManager: the stadium and pitch screen, its rules and its layout.
//
// Sections: the stadium table | class-level choice | browsing | weather | buying | leaving |
// layout
#include "economy/StadiumManager.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "content/Pitch.h"
#include "content/Stadium.h"
#include "content/Weather.h"
#include "economy/GameConstants.h"
#include "economy/StadiumSelectionMenuListener.h"
#include "match/ControllerScript.h"
#include "match/GameModeManager.h"
#include "menus/HeaderMenuListener.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"
#include "platform/UiToggle.h"

namespace tl {
namespace {

// ---- the stadium table ----------------------------------------------------------------------

struct StadiumRow {
    // Must not be null, because stadiumText turns it into a string_view.
    const char* text;  // second line blank; U+00B0 the degree sign
    bool snow;
    bool rain;
};

// The position in the table is the stadium number, the same index that selectedStadium, the
// ownership keys and the preview pictures use, so rows must not be reordered alone. When
// Stadium::kCount grows, add a row too: a missing one still compiles, but is filled with a null
// text.
constexpr std::array<StadiumRow, Stadium::kCount> kStadiums = {{
    {"OVAL STADIUM\n\nWeather: Cold\nTemperature: 2\u00B0 C/ 35.7\u00B0F\nWind:  4km/h North", true,
     false},
    {"PRO SOCCER STADIUM\n\nWeather: Mild Cold\nTemperature: 3\u00B0 C/ 37.4\u00B0F\nWind:  "
     "7km/h South East",
     false, false},
    {"STREET STADIUM\n\nWeather: Normal\nTemperature: 4\u00B0 C/ 39.2\u00B0F\nWind:  7km/h South",
     false, true},
    {"PRO SOCCER STADIUM\n\nWeather: Extreme Cold\nTemperature: 0\u00B0 C/ 32\u00B0F\nWind:  "
     "10km/h North West",
     true, false},
}};

// The one guarded way into the table. A number below 0 or from kCount up gives the free stadium's
// row, so the text and weather lookups never read outside the array.
const StadiumRow& RowOf(int n) {
    return kStadiums[(n >= 0 && n < Stadium::kCount) ? n : StadiumManager::kFreeStadium];
}

const glm::vec4 kGold(1.0f, 0.86f, 0.3f, 1.0f);
const glm::vec4 kSoft(0.78f, 0.84f, 0.92f, 1.0f);

// Used both to build the panel and to work out its scale in LateUpdate, so the two cannot drift
// apart.
constexpr glm::vec2 kPanelSize{1180.0f, 600.0f};
constexpr float kHeaderRoom = 76.0f;  // the coins header across the top
constexpr float kFitMargin = 16.0f;   // kept free round the panel when it must shrink

}  // namespace

// ---- class-level choice ---------------------------------------------------------------------

int StadiumManager::stadiumCount() {
    return Stadium::kCount;
}

// The free stadium is answered first and needs no stored unlock. A number outside the table counts
// as not owned, which lets FallBackWhenNotOwned repair a bad choice as well as an unbought one.
bool StadiumManager::isOwned(int n) {
    if (n == kFreeStadium) return true;
    if (n < 0 || n >= stadiumCount()) return false;
    return GameConstants::isItemUnlocked(GameConstants::stadiumKey(n));
}

std::string_view StadiumManager::stadiumText(int n) {
    return RowOf(n).text;
}

bool StadiumManager::stadiumSnows(int n) {
    return RowOf(n).snow;
}

bool StadiumManager::stadiumRains(int n) {
    return RowOf(n).rain;
}

// Only reads the choice and leaves selectedStadium as it is; Start writes the corrected value
// back.
int StadiumManager::matchStadium() {
    return (selectedStadium >= 0 && selectedStadium < stadiumCount()) ? selectedStadium
                                                                      : kFreeStadium;
}

int StadiumManager::matchGround() {
    return StadiumSelectionMenuListener::storedGround();
}

// Browsing moves selectedStadium onto stadiums that are not bought, so each way out of the screen
// has to pass through here before the choice counts. Calling it twice does no harm.
void StadiumManager::FallBackWhenNotOwned() {
    if (!isOwned(selectedStadium)) selectedStadium = kFreeStadium;
}

// ---- browsing -------------------------------------------------------------------------------

void StadiumManager::Start() {
    // A choice left out of range by anything reads as the free stadium.
    selectedStadium = matchStadium();
    // Both effects must exist before stadiumDetailsFunction runs below, since that call switches
    // them on or off to suit the stadium.
    snow = Weather::Create(Weather::Kind::SNOW);
    rain = Weather::Create(Weather::Kind::RAIN);
    ShowSelected();
    stadiumDetailsFunction();
}

void StadiumManager::selectStadiumUp() {
    Step(1);
}

void StadiumManager::selectStadiumDown() {
    Step(-1);
}

// Shared by both arrows. It moves the class-level choice itself, not a copy, and then refreshes
// the picture, the buttons, the text and the weather.
void StadiumManager::Step(int by) {
    const int count = static_cast<int>(stadiumNumber.size());
    if (count <= 0) return;
    // A choice that has no picture counts as the first one, so the index below stays valid.
    const int at = (selectedStadium >= 0 && selectedStadium < count) ? selectedStadium : 0;
    if (GameObject* current = stadiumNumber[static_cast<size_t>(at)]) current->SetActive(false);
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. With four stadiums, down from 0 gives -1, then 3; up from 3 gives 4, then 0.
    selectedStadium = ((at + by) % count + count) % count;
    ShowSelected();
    stadiumDetailsFunction();
}

// Brings everything that depends on the choice or its ownership up to date: one picture visible,
// then either the pitch choice or the buy button with the lock. It is called again after a
// purchase, which is how the lock goes away without reopening the screen.
void StadiumManager::ShowSelected() {
    for (size_t i = 0; i < stadiumNumber.size(); ++i) {
        if (stadiumNumber[i]) stadiumNumber[i]->SetActive(static_cast<int>(i) == selectedStadium);
    }
    const bool owned = isOwned(selectedStadium);
    if (buyButton) buyButton->SetActive(!owned);
    if (textureChange) textureChange->SetActive(owned);
    if (lockedBadge) lockedBadge->SetActive(!owned);
    if (stadiumCounter) {
        // Stadium numbers start at 0 and the counter at 1, so stadium 0 of four reads "1 / 4".
        stadiumCounter->SetText(std::to_string(selectedStadium + 1) + " / " +
                                std::to_string(stadiumNumber.size()));
    }
}

// ---- weather --------------------------------------------------------------------------------

void StadiumManager::stadiumDetailsFunction() {
    if (!stadiumDetails) return;
    isSnow = stadiumSnows(selectedStadium);
    isRaining = stadiumRains(selectedStadium);
    if (GameObject* s = snow.get()) s->SetActive(isSnow);
    if (GameObject* r = rain.get()) r->SetActive(isRaining);
    // Set without notice, so that showing the stadium's default does not run turnOnSnow as if the
    // user had pressed the switch.
    if (snowToggle) snowToggle->SetIsOnWithoutNotify(isSnow);
    if (rainToggle) rainToggle->SetIsOnWithoutNotify(isRaining);
    // SetText gets a string of its own, built from the view into the table.
    stadiumDetails->SetText(std::string(stadiumText(selectedStadium)));
}

// Runs when the user flips the switch and takes the state from the toggle. Snow and rain are
// independent: turning one on leaves the other as it was.
void StadiumManager::turnOnSnow() {
    if (!snowToggle) return;
    isSnow = snowToggle->isOn();
    if (GameObject* s = snow.get()) s->SetActive(isSnow);
}

void StadiumManager::turnOnRain() {
    if (!rainToggle) return;
    isRaining = rainToggle->isOn();
    if (GameObject* r = rain.get()) r->SetActive(isRaining);
}

// ---- buying ---------------------------------------------------------------------------------

void StadiumManager::buyButtonPressed() {
    if (isOwned(selectedStadium)) return;  // never charged twice
    const int balance = GameConstants::getCoins();
    if (balance < kStadiumPrice) {
        difference = kStadiumPrice - balance;
        // Set before the dialog opens, because the dialog shows this figure. A balance 30 short of
        // the price stores 30.
        GameConstants::neededCoins = difference;
        // The insufficient-coins dialog shows neededCoins and offers the ways to earn them.
        TL_OPEN_SCREEN(insufficientMenu);
        return;
    }
    // The price and the key to unlock go in together. When the call fails, the buy button and the
    // lock stay as they are.
    if (!GameConstants::spendCoins(kStadiumPrice, {GameConstants::stadiumKey(selectedStadium)})) {
        return;
    }
    ShowSelected();
    // The header shows the coin balance on its own, so it has to be told that coins were spent.
    HeaderMenuListener::RefreshHeader();
}

// ---- leaving --------------------------------------------------------------------------------

void StadiumManager::CloseFor(GameObject* next) {
    // A null next means the other screen did not open, and this one then stays.
    if (next) GameObject::Destroy(gameObject());  // never leave the user on a bare backdrop
}

void StadiumManager::backButton() {
    // Done before the next screen opens, so an unbought stadium is no longer the choice by then.
    FallBackWhenNotOwned();
    // Reached from the quick-match set-up the way back is the ball screen; opened from the
    // welcome screen, back there.
    GameObject* next =
        GameConstants::TeamMenu ? TL_OPEN_SCREEN(ballSelectionMenu) : TL_OPEN_SCREEN(welcomeMenu);
    CloseFor(next);
}

void StadiumManager::nextButton() {
    // Has to come before KickOff, or the match would be started with a stadium that was only being
    // looked at.
    FallBackWhenNotOwned();
    KickOff();
    GameObject::Destroy(gameObject());  // the loading overlay is up
}

void StadiumManager::KickOff() {
    // The advertising layer's "playing" turn is asked on the way (without a walk-out).
    ControllerScript::LoadNewMatchScene();
}

void StadiumManager::LateUpdate() {
    // The panel is laid out for 1280 x 720; a window of another shape (4:3, ultra-wide)
    // gives the canvas less room one way, and the panel shrinks to fit under the header.
    if (!panel || !panel->canvas()) return;
    // The margin is taken off once per axis, so 8 stays free on each side. A 1280 x 720 canvas
    // leaves 1264 x 628, enough for the full 1180 x 600 panel.
    const glm::vec2 room =
        panel->canvas()->size() - glm::vec2(kFitMargin, kHeaderRoom + kFitMargin);
    // One factor for both axes keeps the proportions, and 1 is the ceiling. A 960 x 720 canvas
    // leaves 944 across, and 944 / 1180 gives 0.8.
    const float scale = std::min({1.0f, room.x / kPanelSize.x, room.y / kPanelSize.y});
    // With no room at all the last good scale stays, as zero or less would collapse or mirror the
    // panel.
    if (scale > 0.0f) panel->transform().setLocalScale(Vec3(scale, scale, 1.0f));
}

void StadiumManager::OnDestroy() {
    // However the screen goes (home button, scene load), an unbought stadium is not played.
    FallBackWhenNotOwned();
    // The effects were made in Start without a parent from this screen, so they are removed here
    // by hand. Either may be null when Start never ran.
    if (GameObject* s = snow.get()) GameObject::Destroy(s);
    if (GameObject* r = rain.get()) GameObject::Destroy(r);
}

// ---- layout ---------------------------------------------------------------------------------

namespace {

constexpr float kPanelBelowMiddle = kHeaderRoom * 0.5f;  // centred under the header
constexpr glm::vec2 kCardAt{-285.0f, -250.0f};           // from the panel's top centre
// Both sides are scaled by 1.875, so the previews are not distorted.
constexpr glm::vec2 kCardSize{480.0f, 300.0f};           // the previews' 256 x 160, scaled
constexpr float kRightColumnX = 300.0f;

// Every position below is the centre of the element, from `anchor` of its parent (the
// panel's top centre unless said otherwise), y up.
void Centred(UiRect* rect, glm::vec2 anchor, glm::vec2 centre, glm::vec2 size) {
    rect->Place(anchor, centre, size);
    // Set after Place, so that the position means the centre whatever pivot the rect had before.
    rect->pivot = glm::vec2(0.5f);
}

UiRect* Box(UiRect* parent, const std::string& name, glm::vec2 anchor, glm::vec2 centre,
            glm::vec2 size) {
    UiRect* rect = UiRect::Create(name, parent);
    Centred(rect, anchor, centre, size);
    return rect;
}

// Label puts the text at a position of its own, which Centred then replaces with the given anchor
// and centre. The alignment is set last for the same reason.
UiText* Text(UiRect* parent, const char* name, const std::string& text, float size,
             glm::vec2 anchor, glm::vec2 centre, glm::vec2 box,
             UiTextAnchor align = UiTextAnchor::MIDDLE_CENTER) {
    UiText* label = MatchScreens::Label(parent, name, text, size, {0.0f, 0.0f}, box);
    Centred(label->gameObject()->GetComponent<UiRect>(), anchor, centre, box);
    label->alignment = align;
    return label;
}

// A gold frame just outside `rect`: the marker of a chosen swatch.
GameObject* Marker(UiRect* rect) {
    UiRect* marker = UiRect::Create("Selected", rect);
    // Negative insets push the marker 5 past each edge: a swatch of 84 x 60 gets a marker of 94 x
    // 70. With bars 4 thick, a gap of 1 is left round the swatch.
    marker->Stretch(-5.0f, -5.0f, -5.0f, -5.0f);
    constexpr float w = 4.0f;
    const std::array<std::pair<glm::vec2, glm::vec2>, 4> bars = {{
        {{0.0f, 0.0f}, {1.0f, 0.0f}},  // bottom
        {{0.0f, 1.0f}, {1.0f, 1.0f}},  // top
        {{0.0f, 0.0f}, {0.0f, 1.0f}},  // left
        {{1.0f, 0.0f}, {1.0f, 1.0f}},  // right
    }};
    for (const auto& [lo, hi] : bars) {
        UiRect* bar = UiRect::Create("Bar", marker);
        bar->SetAnchors(lo, hi);
        bar->pivot = lo;
        // Where both anchors agree the bar needs a thickness of its own; along the other axis it
        // stretches with the marker and adds nothing. The bottom bar gets {0, 4}, the left one {4,
        // 0}.
        bar->sizeDelta = {lo.x == hi.x ? w : 0.0f, lo.y == hi.y ? w : 0.0f};
        bar->anchoredPosition = {0.0f, 0.0f};  // the pivot sits on its own edge
        auto* image = MatchScreens::Image(bar, "white");
        image->color = kGold;
        image->raycastTarget = false;
    }
    return marker->gameObject();
}

// A weather switch: a box with a tick, the weather's icon and its name, all one button.
UiToggle* WeatherToggle(UiRect* panel, const char* name, const char* icon, const char* caption,
                        glm::vec2 at, std::function<void()> changed) {
    UiRect* rect = Box(panel, name, {0.5f, 1.0f}, at, {220.0f, 60.0f});
    MatchScreens::Image(rect, "button_grey", 28.0f);
    auto* button = rect->gameObject()->AddComponent<UiButton>();

    UiRect* box = Box(rect, "Box", {0.0f, 0.5f}, {36.0f, 2.0f}, {34.0f, 34.0f});
    auto* boxImage = MatchScreens::Image(box, "white");
    boxImage->color = {0.07f, 0.11f, 0.19f, 1.0f};
    // The box and the tick let clicks through to the strip, so pressing the box itself works like
    // pressing the caption.
    boxImage->raycastTarget = false;
    UiRect* tick = Box(box, "Check", {0.5f, 0.5f}, {0.0f, 0.0f}, {30.0f, 30.0f});
    auto* tickImage = MatchScreens::Image(tick, "icon_check");
    tickImage->color = kGold;
    tickImage->raycastTarget = false;
    auto* toggle = box->gameObject()->AddComponent<UiToggle>();
    toggle->graphic = tick->gameObject();
    // The new value is dropped because the handlers read it from the toggle themselves.
    toggle->onValueChanged.AddListener([changed = std::move(changed)](bool) { changed(); });

    UiRect* iconRect = Box(rect, "Icon", {0.0f, 0.5f}, {84.0f, 2.0f}, {36.0f, 36.0f});
    MatchScreens::Image(iconRect, icon)->raycastTarget = false;
    UiText* text =
        Text(rect, "Caption", caption, 24.0f, {0.0f, 0.5f}, {156.0f, 2.0f}, {104.0f, 44.0f});
    text->fontStyle = FontStyle::BOLD;
    // SetIsOn is the notifying call, unlike the one in stadiumDetailsFunction, and that notice is
    // what makes the weather follow the click.
    button->onClick.AddListener([toggle] { toggle->SetIsOn(!toggle->isOn()); });
    return toggle;
}

}  // namespace

// Puts the screen together under the root and hands the parts to the two components on it, the
// manager and the pitch chooser. Nothing is selected here: the pictures start hidden and the
// details text empty, and Start fills them in. The button handlers keep plain pointers to these
// components, which works because the buttons live under the same root and go with it.
void StadiumManager::Build(GameObject& root) {
    UiRect* panel = MatchScreens::Frame(root, kPanelSize);
    // Frame has already placed the panel; this moves it down by half the header, to the middle of
    // the remaining space.
    panel->Place({0.5f, 0.5f}, {0.0f, -kPanelBelowMiddle}, kPanelSize);
    // Over the menu scene the stadium stays in view behind a light veil.
    if (root.transform().childCount() > 0) {
        if (auto* veil = root.transform().GetChild(0)->gameObject()->GetComponent<UiImage>()) {
            veil->color = {0.02f, 0.05f, 0.1f, 0.3f};
        }
    }
    auto* self = root.AddComponent<StadiumManager>();
    self->panel = panel;
    auto* pitch = root.AddComponent<StadiumSelectionMenuListener>();

    UiText* title = Text(panel, "Title", "STADIUM & PITCH", 36.0f, {0.5f, 1.0f}, {0.0f, -50.0f},
                         {600.0f, 50.0f});
    title->fontStyle = FontStyle::BOLD;
    title->color = kGold;

    // ---- the preview: the chosen pitch under the stadium's picture ----
    UiRect* frame = Box(panel, "PreviewFrame", {0.5f, 1.0f}, kCardAt, kCardSize + glm::vec2(12.0f));
    MatchScreens::Image(frame, "white")->color = {0.55f, 0.64f, 0.78f, 1.0f};
    UiRect* card = Box(panel, "Preview", {0.5f, 1.0f}, kCardAt, kCardSize);
    MatchScreens::Image(card, "white")->color = {0.05f, 0.08f, 0.12f, 1.0f};
    const glm::vec4 area = Stadium::PreviewGrassArea();
    // Created before the stadium pictures, so that it lies beneath them.
    UiRect* field = UiRect::Create("Field", card);
    // The area is given as left, top, width and height in fractions with y down, while anchors
    // count y up. An area of 0.1, 0.2, 0.8, 0.5 becomes the anchors {0.1, 0.3} to {0.9, 0.8}.
    field->SetAnchors({area.x, 1.0f - area.y - area.w}, {area.x + area.z, 1.0f - area.y});
    // With no extra size the field fills exactly the span between its anchors and scales with the
    // card.
    field->sizeDelta = {0.0f, 0.0f};
    pitch->fieldTexture = field->gameObject()->AddComponent<UiImage>();
    pitch->fieldTexture->raycastTarget = false;
    for (int n = 0; n < Stadium::kCount; ++n) {
        UiRect* picture = UiRect::Create("Stadium" + std::to_string(n), card);
        picture->Stretch();
        auto* image = picture->gameObject()->AddComponent<UiImage>();
        image->SetSprite(Stadium::Preview(n, false));
        image->raycastTarget = false;
        picture->gameObject()->SetActive(false);
        // Pushed in stadium order, because ShowSelected compares the position in this list with
        // selectedStadium.
        self->stadiumNumber.push_back(picture->gameObject());
    }
    // Not bought yet: the picture stays readable under a light veil and a lock badge.
    UiRect* locked = UiRect::Create("Locked", card);
    locked->Stretch();
    MatchScreens::Image(locked, "white")->color = {0.0f, 0.0f, 0.0f, 0.22f};
    UiRect* badge = Box(locked, "Badge", {0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 132.0f});
    MatchScreens::Image(badge, "panel", 36.0f)->color = {1.0f, 1.0f, 1.0f, 0.88f};
    UiRect* lock = Box(badge, "Lock", {0.5f, 0.5f}, {0.0f, 18.0f}, {64.0f, 64.0f});
    MatchScreens::Image(lock, "icon_lock")->raycastTarget = false;
    UiText* lockText =
        Text(badge, "LockedText", "LOCKED", 26.0f, {0.5f, 0.5f}, {0.0f, -36.0f}, {170.0f, 36.0f});
    lockText->fontStyle = FontStyle::BOLD;
    self->lockedBadge = locked->gameObject();

    // ---- up and down, with where the user is ----
    MatchScreens::IconButton(panel, "Up", "round_blue", "icon_up", {0.5f, 1.0f}, {-2.0f, -190.0f},
                             64.0f, [self] { self->selectStadiumUp(); });
    // The text is a placeholder until ShowSelected writes the real position and count.
    self->stadiumCounter =
        Text(panel, "Counter", "1 / 4", 24.0f, {0.5f, 1.0f}, {-2.0f, -250.0f}, {90.0f, 36.0f});
    self->stadiumCounter->fontStyle = FontStyle::BOLD;
    MatchScreens::IconButton(panel, "Down", "round_blue", "icon_down", {0.5f, 1.0f},
                             {-2.0f, -310.0f}, 64.0f, [self] { self->selectStadiumDown(); });

    // ---- weather ----
    self->snowToggle = WeatherToggle(panel, "Snow", "icon_snow", "SNOW", {-405.0f, -452.0f},
                                     [self] { self->turnOnSnow(); });
    self->rainToggle = WeatherToggle(panel, "Rain", "icon_rain", "RAIN", {-165.0f, -452.0f},
                                     [self] { self->turnOnRain(); });

    // ---- the stadium's description ----
    UiRect* details =
        Box(panel, "Details", {0.5f, 1.0f}, {kRightColumnX, -200.0f}, {500.0f, 200.0f});
    MatchScreens::Image(details, "white")->color = {0.02f, 0.05f, 0.1f, 0.55f};
    // Left empty for stadiumDetailsFunction, which does nothing at all unless this label is set.
    self->stadiumDetails = Text(details, "StadiumDetails", "", 24.0f, {0.5f, 0.5f}, {0.0f, 0.0f},
                                {452.0f, 180.0f}, UiTextAnchor::MIDDLE_LEFT);
    self->stadiumDetails->shadowOffset = {1.5f, -1.5f};

    // ---- owned: the pitch choice; not owned: the purchase ----
    UiRect* pitches =
        Box(panel, "TextureChange", {0.5f, 1.0f}, {kRightColumnX, -362.0f}, {500.0f, 104.0f});
    UiText* pitchTitle = Text(pitches, "PitchTitle", "PITCH", 24.0f, {0.5f, 0.5f}, {-200.0f, 10.0f},
                              {100.0f, 40.0f});
    pitchTitle->fontStyle = FontStyle::BOLD;
    // Grounds count from 1, unlike stadiums. Swatch centres run -86, 10, 106, 202; the fourth ends
    // at 244, just inside the row's half width of 250, so a fifth would need a new spacing.
    for (int n = 1; n <= Pitch::kGroundCount; ++n) {
        UiRect* swatch = Box(pitches, std::to_string(n), {0.5f, 0.5f},
                             {-86.0f + 96.0f * static_cast<float>(n - 1), 12.0f}, {84.0f, 60.0f});
        swatch->gameObject()->AddComponent<UiImage>()->SetSprite(Pitch::Swatch(n));
        auto* button = swatch->gameObject()->AddComponent<UiButton>();
        // The handler gets the pressed object, whose name is the ground's number, so the names
        // given above must stay plain numbers.
        GameObject* pressed = swatch->gameObject();
        button->onClick.AddListener([pitch, pressed] { pitch->GroundTextureChange(pressed); });
        // One marker per swatch in ground order, so ground n has its marker at n - 1.
        pitch->selectedButtons.push_back(Marker(swatch));
        UiText* name =
            Text(pitches, "PitchName", std::string(Pitch::PatternName(n)), 16.0f, {0.5f, 0.5f},
                 {-86.0f + 96.0f * static_cast<float>(n - 1), -34.0f}, {94.0f, 22.0f});
        name->color = kSoft;
    }
    self->textureChange = pitches->gameObject();
    self->buyButton = MatchScreens::Button(panel, "Buy", "button_orange",
                                           "BUY FOR " + std::to_string(kStadiumPrice) + " COINS",
                                           {kRightColumnX, 204.0f},
                                           [self] { self->buyButtonPressed(); }, {340.0f, 68.0f})
                          ->gameObject();
    UiRect* buyRect = self->buyButton->GetComponent<UiRect>();
    // Hangs under the buy button, so it appears and disappears with it.
    UiText* hint = Text(buyRect, "Hint", "Own it to play here and pick its pitch", 18.0f,
                        {0.5f, 0.0f}, {0.0f, -30.0f}, {480.0f, 28.0f});
    hint->color = kSoft;

    // ---- on and back ----
    UiButton* back = MatchScreens::Button(panel, "Back", "button_blue", "BACK", {-440.0f, 28.0f},
                                          [self] { self->backButton(); }, {220.0f, 64.0f});
    back->cancelButton = true;
    MatchScreens::Button(panel, "Next", "button_green", "NEXT", {440.0f, 28.0f},
                         [self] { self->nextButton(); }, {220.0f, 64.0f})
        ->defaultFocus = true;

    // Added last, so the coins header comes after the panel among the root's children.
    GameObject::Instantiate(HeaderMenuListener::kPath, &root.transform());
}

void StadiumManager::Register() {
    // Passes Build on as a function; no part of the screen is created at this point.
    MatchScreens::RegisterField("StadiumSelectionMenu", Build);
}

}  // namespace tl
