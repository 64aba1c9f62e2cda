// VersusLayout: the pieces of the pre-match screens.
#include "competitions/VersusLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "competitions/ScreenFit.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MatchScreens.h"
#include "platform/GameObject.h"
#include "platform/MeshData.h"
#include "platform/Resources.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"

namespace tl {
namespace {

// Supplies the building blocks of the pre-match screens as static helpers that create objects
// under a given parent and return the part a caller will want to change. Screen comes first: it
// sets up the canvas and returns the content rect in which the other pieces are meant to be
// placed. Bar returns a PercentBar, whose Show later updates the fill and its label together. The
// pieces keep no state here; the pointers handed back refer to objects in the screen's own tree.
constexpr glm::vec2 kDesignSize{1280.0f, 720.0f};  // what the pre-match screens are laid out in

}  // namespace

void PercentBar::Show(float value) const {
    // The fill is held to 0..1 while the label prints the value as given, so 1.2 shows a full bar
    // and "120%". Either part may be null, as in a bar not yet built.
    if (fill) fill->fillAmount = std::clamp(value, 0.0f, 1.0f);
    if (label) label->SetText(VersusLayout::Percent(value));
}

std::string VersusLayout::Percent(float value) {
    // A ratio such as 0 / 0 is not a number, and rounding it to an integer has no defined result,
    // so such values and infinities read "0%". Otherwise 0.456 becomes 45.6 and then "46%"; halves
    // round away from zero, so 0.125 gives "13%".
    if (!std::isfinite(value)) value = 0.0f;
    return std::to_string(std::lround(value * 100.0f)) + "%";
}

UiRect* VersusLayout::Screen(GameObject& root) {
    UiRect* rootRect = root.AddComponent<UiRect>();
    auto* canvas = root.AddComponent<UiCanvas>();
    canvas->sortingOrder = MatchScreens::kScreenSortingOrder;
    canvas->keyboardNavigation = true;  // arrows / d-pad and Enter / pass work its buttons

    // The stadium stays in sight behind a light veil.
    UiRect* veil = UiRect::Create("Veil", rootRect);
    veil->Stretch();
    MatchScreens::Image(veil, "white")->color = {0.02f, 0.05f, 0.1f, 0.25f};

    // The veil and the header hang from the root, outside the content rect, so the ScreenFit added
    // below is not on their parent.
    GameObject::Instantiate(HeaderMenuListener::kPath, &root.transform());

    // Everything else, kept whole on windows narrower or flatter than 16:9.
    UiRect* content = UiRect::Create("Content", rootRect);
    content->Place({0.5f, 0.5f}, {0.0f, 0.0f}, kDesignSize);
    // ScreenFit has to be given the same size the rect was placed with, since positions in the
    // content are written for that size.
    content->gameObject()->AddComponent<ScreenFit>()->designSize = kDesignSize;
    // The content is returned and not the root; pieces added to the root would miss the fitting.
    return content;
}

UiRect* VersusLayout::Card(UiRect* root, const char* name, float x, float top, glm::vec2 size) {
    UiRect* card = UiRect::Create(name, root);
    // The caller gives top as a positive distance down from the parent's upper edge, and y grows
    // upwards, hence the minus: 120 becomes -120. With the pivot on the top edge, a taller card
    // grows downwards and its top stays put.
    card->Place({0.5f, 1.0f}, {x, -top}, size);
    card->pivot = {0.5f, 1.0f};
    MatchScreens::Image(card, "panel", 36.0f)->color = {1.0f, 1.0f, 1.0f, 0.93f};
    return card;
}

UiText* VersusLayout::Text(UiRect* parent, const char* name, const std::string& text, float size,
                           glm::vec2 at, glm::vec2 box, UiTextAnchor align) {
    UiText* label = MatchScreens::Label(parent, name, text, size, at, box);
    label->alignment = align;
    label->bestFit = true;  // long team names shrink rather than spill
    // The floor may not exceed the asked size. A text of 22 can shrink to 14, while one of 12
    // keeps 12 as its floor.
    label->minFontSize = std::min(size, 14.0f);
    return label;
}

UiImage* VersusLayout::Flag(UiRect* parent, const char* name, glm::vec2 at, glm::vec2 size) {
    constexpr float kFrame = 5.0f;
    // The shadow is made before the frame and is its sibling, not its child. Moving or hiding the
    // frame later leaves the shadow where it is.
    UiRect* shadow = UiRect::Create(std::string(name) + "Shadow", parent);
    shadow->Place({0.5f, 1.0f}, at + glm::vec2(6.0f, -6.0f), size + glm::vec2(2.0f * kFrame));
    MatchScreens::Image(shadow, "white")->color = {0.0f, 0.0f, 0.0f, 0.35f};
    UiRect* frame = UiRect::Create(std::string(name) + "Frame", parent);
    // The border is added on both sides: a flag of 58 by 39 gets a frame of 68 by 49.
    frame->Place({0.5f, 1.0f}, at, size + glm::vec2(2.0f * kFrame));
    MatchScreens::Image(frame, "white")->raycastTarget = false;
    UiRect* rect = UiRect::Create(name, frame);
    rect->Place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    auto* flag = rect->gameObject()->AddComponent<UiImage>();
    flag->raycastTarget = false;
    // The image has no sprite yet; ShowFlag supplies it.
    return flag;
}

void VersusLayout::ShowFlag(UiImage* flag, const std::string& team) {
    if (!flag) return;
    // An empty name clears the picture instead of looking up a bare folder. Other names must match
    // the flag's resource name exactly.
    flag->SetSprite(team.empty() ? nullptr : Resources::Find<ImageData>("Flags/" + team));
}

PercentBar VersusLayout::Bar(UiRect* parent, const char* name, const char* caption, float y,
                             const char* fillSprite) {
    PercentBar bar;
    // Caption, track and label are siblings under the parent and share y, so a bar is one line of
    // a card. Their names are built from the bar's name, which should differ between bars of one
    // parent.
    Text(parent, (std::string(name) + "Caption").c_str(), caption, 20.0f, {-128.0f, y},
         {112.0f, 28.0f}, UiTextAnchor::MIDDLE_LEFT)
        ->color = kSoft;
    UiRect* track = UiRect::Create(name, parent);
    track->Place({0.5f, 1.0f}, {30.0f, y - 3.0f}, {190.0f, 22.0f});
    MatchScreens::Image(track, "bar_back")->raycastTarget = false;
    UiRect* fillRect = UiRect::Create("Fill", track);
    fillRect->Stretch(2.0f, 2.0f, 2.0f, 2.0f);
    bar.fill = MatchScreens::Image(fillRect, fillSprite);
    // The fill amount takes effect through this type; the rect itself keeps its full width, inset
    // by 2 on each side of the track. It starts at 0 to match the "0%" label until Show is called.
    bar.fill->type = UiImageType::FILLED;
    bar.fill->fillAmount = 0.0f;
    bar.fill->raycastTarget = false;
    bar.label = Text(parent, (std::string(name) + "Label").c_str(), "0%", 22.0f, {162.0f, y},
                     {62.0f, 28.0f}, UiTextAnchor::MIDDLE_RIGHT);
    bar.label->fontStyle = FontStyle::BOLD;
    return bar;
}

UiButton* VersusLayout::Round(UiRect* parent, const char* name, const char* sprite,
                              const char* glyph, glm::vec2 anchor, glm::vec2 at, float size,
                              std::function<void()> onClick) {
    UiRect* rect = UiRect::Create(name, parent);
    rect->Place(anchor, at, glm::vec2(size));
    // The pivot is moved to the centre whatever the anchor, so `at` names the middle of the button
    // even when it is anchored to a corner.
    rect->pivot = glm::vec2(0.5f);
    MatchScreens::Image(rect, sprite);
    UiText* text =
        MatchScreens::Label(rect, "Glyph", glyph, size * 0.5f, {0.0f, 0.0f}, glm::vec2(size));
    // Placed again because the glyph must be centred on the button, whatever anchoring the label
    // helper gave it. Its box is the full button, and its font is half the button's size.
    text->gameObject()->GetComponent<UiRect>()->Place({0.5f, 0.5f}, {0.0f, 0.0f},
                                                      glm::vec2(size));
    auto* button = rect->gameObject()->AddComponent<UiButton>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

UiRect* VersusLayout::Spot(UiRect* root, const char* name, float x, float bottom,
                           glm::vec2 size) {
    UiRect* spot = UiRect::Create(name, root);
    // The mirror of Card: bottom is a distance up from the parent's lower edge, and with the pivot
    // there a taller spot grows upwards. It has no image, so it only marks a place for what the
    // caller puts in it.
    spot->Place({0.5f, 0.0f}, {x, bottom}, size);
    spot->pivot = {0.5f, 0.0f};
    return spot;
}

}  // namespace tl
