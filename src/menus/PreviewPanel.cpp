// PreviewPanel: the panel over the matchday preview.
#include "menus/PreviewPanel.h"

#include <string>

#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

// Builds one panel on a canvas of its own and hands the canvas object to the caller, keeping no
// reference itself. Each piece starts as a UiRect that fixes its place, and Sprite or Label then
// adds the image or text to the same object. After that only the button's listener is active; it
// captures nothing and loads the match scene by name.
constexpr const char* kMatchScene = "Football_Match";

UiImage* Sprite(UiRect* rect, const char* name, glm::vec4 border = glm::vec4(0.0f)) {
    auto* image = rect->gameObject()->AddComponent<UiImage>();
    image->SetSprite(Resources::Find<ImageData>(std::string("Sprites/") + name));
    // A non-zero border switches to nine-slice drawing, so the corners keep their shape when the
    // sprite is stretched; a zero border keeps the image's default type.
    if (border != glm::vec4(0.0f)) {
        image->type = UiImageType::SLICED;
        image->border = border;
    }
    return image;
}

UiText* Label(UiRect* parent, const char* name, const std::string& text, float size,
              glm::vec2 at, glm::vec2 box, UiTextAnchor align) {
    UiRect* rect = UiRect::Create(name, parent);
    // The anchor is the parent's top centre, so a negative y moves down: the fixture line at -72
    // sits 72 units below the panel's top edge.
    rect->Place({0.5f, 1.0f}, at, box);
    auto* label = rect->gameObject()->AddComponent<UiText>();
    label->text = text;
    label->fontSize = size;
    label->alignment = align;
    label->shadowOffset = {1.5f, -1.5f};
    return label;
}

}  // namespace

GameObject* PreviewPanel::Build(const char* homeTeam, const char* awayTeam) {
    UiCanvas* canvas = UiCanvas::Create("PreviewCanvas");
    canvas->keyboardNavigation = true;  // Enter or pass kicks off too
    UiRect* root = canvas->gameObject()->GetComponent<UiRect>();

    UiRect* panel = UiRect::Create("Panel", root);
    panel->Place({0.0f, 0.0f}, {40.0f, 40.0f}, {430.0f, 250.0f});
    // With anchor and pivot both at the bottom left, the panel's corner stays 40 units in from the
    // canvas edges at any screen size.
    panel->pivot = {0.0f, 0.0f};
    UiImage* back = Sprite(panel, "panel", glm::vec4(36.0f));
    back->color = {1.0f, 1.0f, 1.0f, 0.92f};

    Label(panel, "Title", "TOUCHLINE", 40.0f, {0.0f, -20.0f}, {390.0f, 50.0f},
          UiTextAnchor::MIDDLE_CENTER)->fontStyle = FontStyle::BOLD;
    Label(panel, "Fixture", std::string(homeTeam) + "  v  " + awayTeam, 24.0f, {0.0f, -72.0f},
          {390.0f, 32.0f}, UiTextAnchor::MIDDLE_CENTER);

    // The shot-power bar at half: what the gauge looks like mid-charge.
    Label(panel, "PowerCaption", "Power", 18.0f, {-130.0f, -118.0f}, {110.0f, 28.0f},
          UiTextAnchor::MIDDLE_LEFT);
    UiRect* bar = UiRect::Create("PowerBar", panel);
    bar->Place({0.5f, 1.0f}, {45.0f, -118.0f}, {250.0f, 28.0f});
    Sprite(bar, "bar_back");
    UiRect* fillRect = UiRect::Create("Fill", bar);
    // Anchors on opposite corners with a zero sizeDelta make the fill exactly as large as the bar;
    // fillAmount then decides how much of it is drawn.
    fillRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fillRect->sizeDelta = {0.0f, 0.0f};
    UiImage* fill = Sprite(fillRect, "bar_power");
    fill->type = UiImageType::FILLED;
    fill->fillAmount = 0.5f;
    fill->raycastTarget = false;

    UiRect* buttonRect = UiRect::Create("KickOff", panel);
    buttonRect->Place({0.5f, 0.0f}, {0.0f, 30.0f}, {220.0f, 64.0f});
    buttonRect->pivot = {0.5f, 0.0f};
    Sprite(buttonRect, "button_green", glm::vec4(28.0f));
    auto* button = buttonRect->gameObject()->AddComponent<UiButton>();
    UiText* caption = Label(buttonRect, "Caption", "KICK OFF", 26.0f, {0.0f, -32.0f},
                            {220.0f, 64.0f}, UiTextAnchor::MIDDLE_CENTER);
    caption->fontStyle = FontStyle::BOLD;
    // Label anchors to the top centre, so the caption is placed again around the button's centre,
    // in a box of the button's own 220 by 64 size.
    caption->gameObject()->GetComponent<UiRect>()->Place({0.5f, 0.5f}, {0.0f, 0.0f},
                                                         {220.0f, 64.0f});
    button->onClick.AddListener([] {
        // In a build without the match scene the button does nothing, instead of asking for a
        // scene that is not registered.
        if (SceneManager::IsRegistered(kMatchScene)) SceneManager::LoadScene(kMatchScene);
    });
    return canvas->gameObject();
}

}  // namespace tl
