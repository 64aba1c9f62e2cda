// MatchScreens: the templates of the screens that interrupt or close a match and their kit.
#include "menus/MatchScreens.h"

#include <string>
#include <utility>

#include "competitions/CompetitionScreens.h"
#include "economy/ShopScreens.h"
#include "economy/StadiumManager.h"
#include "match/ControllerScript.h"
#include "match/MatchFormations.h"
#include "menus/HomeScreens.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchEndMenuScript.h"
#include "menus/MatchEndScreens.h"
#include "menus/MenuScreens.h"
#include "menus/PauseMenuListener.h"
#include "menus/RoundUpMenuListener.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshData.h"
#include "platform/ObjectTemplate.h"
#include "platform/Resources.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiSlider.h"
#include "platform/UiText.h"

namespace tl {

// One string serves as both catalogue path and root name: "pauseMenu" is stored at
// "Screens/pauseMenu" with a root called "pauseMenu". Code that opens the screen must use exactly
// the same spelling, as OpenQuickMatchEnd does with "matchendQuick".
void MatchScreens::RegisterField(const char* field, std::function<void(GameObject&)> build) {
    Resources::Register<ObjectTemplate>(InstantiateMenuManager::ScreenPath(field),
                                        ObjectTemplate::Make(field, std::move(build)));
}

void MatchScreens::Register() {
    RegisterField("pauseMenu", PauseMenuListener::Build);
    RegisterField("summaryMenu", RoundUpMenuListener::Build);
    RegisterField("matchendQuick", MatchEndMenuScript::Build);
}

UiImage* MatchScreens::Image(UiRect* rect, const char* sprite, float border) {
    auto* image = rect->gameObject()->AddComponent<UiImage>();
    // The caller passes the bare name, so "panel" is looked up as "Sprites/panel".
    image->SetSprite(Resources::Find<ImageData>(std::string("Sprites/") + sprite));
    // One width serves all four sides: the 36 that Frame passes keeps a 36-unit edge unstretched
    // all round. With 0 the image keeps its default type.
    if (border > 0.0f) {
        image->type = UiImageType::SLICED;
        image->border = glm::vec4(border);
    }
    return image;
}

UiButton* MatchScreens::IconButton(UiRect* parent, const char* name, const char* back,
                                   const char* icon, glm::vec2 anchor, glm::vec2 at, float size,
                                   std::function<void()> onClick) {
    UiRect* rect = UiRect::Create(name, parent);
    rect->Place(anchor, at, glm::vec2(size));
    // Set after Place so that the centred pivot is the one that stands, and `at` means the middle
    // of the button.
    rect->pivot = glm::vec2(0.5f);
    Image(rect, back);
    UiRect* iconRect = UiRect::Create("Icon", rect);
    // The icon takes 60% of the side, so a button of size 100 carries a 60 by 60 icon in its
    // centre.
    iconRect->Place({0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(size * 0.6f));
    // The button component sits on the outer rect, so the icon must not catch the touch in its
    // place.
    Image(iconRect, icon)->raycastTarget = false;
    auto* button = rect->gameObject()->AddComponent<UiButton>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

UiRect* MatchScreens::Frame(GameObject& root, glm::vec2 size) {
    // The root needs its own rect first, because the veil and the panel are created as children of
    // it.
    root.AddComponent<UiRect>();
    auto* canvas = root.AddComponent<UiCanvas>();
    // At 50 the screen stays under dialogs, which use 60.
    canvas->sortingOrder = kScreenSortingOrder;
    canvas->keyboardNavigation = true;  // arrows / d-pad and Enter / pass work its buttons
    UiRect* rootRect = root.GetComponent<UiRect>();

    // A dim veil over the frozen match that also keeps touches off the HUD beneath.
    UiRect* veil = UiRect::Create("Veil", rootRect);
    veil->Stretch();
    // Black at 0.55 opacity leaves the match visible at 45% of its brightness.
    Image(veil, "white")->color = {0.0f, 0.0f, 0.0f, 0.55f};

    UiRect* panel = UiRect::Create("Panel", rootRect);
    panel->Place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Image(panel, "panel", 36.0f);
    return panel;
}

UiText* MatchScreens::Label(UiRect* parent, const char* name, const std::string& text, float size,
                            glm::vec2 at, glm::vec2 box) {
    UiRect* rect = UiRect::Create(name, parent);
    // Anchored to the parent's top centre, which suits panels; Button has to move its caption
    // afterwards.
    rect->Place({0.5f, 1.0f}, at, box);
    auto* label = rect->gameObject()->AddComponent<UiText>();
    label->text = text;
    label->fontSize = size;
    label->alignment = UiTextAnchor::MIDDLE_CENTER;
    label->shadowOffset = {1.5f, -1.5f};
    // Text lying over a button would otherwise take the press meant for it.
    label->raycastTarget = false;
    return label;
}

UiButton* MatchScreens::Button(UiRect* parent, const char* name, const char* sprite,
                               const std::string& caption, glm::vec2 at,
                               std::function<void()> onClick, glm::vec2 size) {
    UiRect* rect = UiRect::Create(name, parent);
    rect->Place({0.5f, 0.0f}, at, size);
    rect->pivot = {0.5f, 0.0f};
    Image(rect, sprite, 28.0f);
    auto* button = rect->gameObject()->AddComponent<UiButton>();
    // The caption grows with the button's height: 60 gives font size 24, and 90 gives 36.
    UiText* text = Label(rect, "Caption", caption, 24.0f * size.y / 60.0f, {0.0f, 0.0f}, size);
    // Label has just hung the text from the top edge. Centring a box as large as the button puts
    // the caption in its middle.
    text->gameObject()->GetComponent<UiRect>()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    text->fontStyle = FontStyle::BOLD;
    button->onClick.AddListener(std::move(onClick));
    return button;
}

UiSlider* MatchScreens::Bar(UiRect* parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 at, glm::vec2 size, const char* fill) {
    UiRect* track = UiRect::Create(name, parent);
    track->Place(anchor, at, size);
    Image(track, "bar_back");
    UiRect* fillRect = UiRect::Create("Fill", track);
    // Both anchors lie on the track's left edge and span its full height, so with a zero sizeDelta
    // the fill starts with no width.
    fillRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect->sizeDelta = {0.0f, 0.0f};
    Image(fillRect, fill)->raycastTarget = false;
    auto* slider = track->gameObject()->AddComponent<UiSlider>();
    // The bar is display only; the player must not be able to drag it.
    slider->interactable = false;
    slider->fillRect = fillRect;
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

void MatchScreens::OpenQuickMatchEnd(const char* caller) {
    // The template is checked before opening, so a missing end screen still leaves the player a
    // way out of the match through the main menu.
    if (InstantiateMenuManager::Template("matchendQuick")) {
        TL_OPEN_SCREEN(matchendQuick);
        return;
    }
    Log::Warning(std::string(caller) + ": no end screen; back to the main menu");
    LoadMainMenuScene();
}

void MatchScreens::LoadMainMenuScene() {
    ControllerScript::LoadMainMenuScene();
}

// Run this before any screen is opened; until then OpenQuickMatchEnd finds no template and falls
// back to the main menu.
void RegisterMatchScreens() {
    MatchFormations::RegisterAll();  // the catalogue carries the formation templates too
    MatchScreens::Register();
    RegisterMatchEndScreens();
    ShopScreens::Register();
    RegisterCompetitionScreens();
    HomeScreens::Register();
    StadiumManager::Register();
    // Keep this last and add new registrations above it, since it fills only the gaps left when it
    // runs.
    MenuScreens::Register();
}

}  // namespace tl
