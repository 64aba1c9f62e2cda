// MatchScreens: the templates of the screens that interrupt or close a match and their kit.
#include "menus/MatchScreens.h"
#include <string>
#include "platform/Log.h"

#include <utility>

#include "menus/MatchEndMenuScript.h"
#include "menus/PauseMenuListener.h"
#include "menus/RoundUpMenuListener.h"
#include "platform/GameObject.h"
#include "platform/MeshData.h"
#include "platform/ObjectTemplate.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {
namespace {

constexpr int kScreenSortingOrder = 50;  // above the match HUD and its notifications

UiImage* Sprite(UiRect* rect, const char* name, float border) {
    auto* image = rect->gameObject()->AddComponent<UiImage>();
    image->SetSprite(Resources::Find<ImageData>(std::string("Sprites/") + name));
    if (border > 0.0f) {
        image->type = UiImageType::SLICED;
        image->border = glm::vec4(border);
    }
    return image;
}

template <typename T>
void RegisterScreen(const char* path, const char* name) {
    Resources::Register<ObjectTemplate>(
        path, ObjectTemplate::Make(name, [](GameObject& root) { T::Build(root); }));
}

}  // namespace

void MatchScreens::Register() {
    RegisterScreen<PauseMenuListener>(kPauseMenu, "pauseMenu");
    RegisterScreen<RoundUpMenuListener>(kSummaryMenu, "summaryMenu");
    RegisterScreen<MatchEndMenuScript>(kMatchEndQuick, "matchendQuick");
}

UiRect* MatchScreens::Frame(GameObject& root, glm::vec2 size) {
    root.AddComponent<UiRect>();
    auto* canvas = root.AddComponent<UiCanvas>();
    canvas->sortingOrder = kScreenSortingOrder;
    UiRect* rootRect = root.GetComponent<UiRect>();

    // A dim veil over the frozen match that also keeps touches off the HUD beneath.
    UiRect* veil = UiRect::Create("Veil", rootRect);
    veil->Stretch();
    Sprite(veil, "white", 0.0f)->color = {0.0f, 0.0f, 0.0f, 0.55f};

    UiRect* panel = UiRect::Create("Panel", rootRect);
    panel->Place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Sprite(panel, "panel", 36.0f);
    return panel;
}

UiText* MatchScreens::Label(UiRect* parent, const char* name, const std::string& text, float size,
                            glm::vec2 at, glm::vec2 box) {
    UiRect* rect = UiRect::Create(name, parent);
    rect->Place({0.5f, 1.0f}, at, box);
    auto* label = rect->gameObject()->AddComponent<UiText>();
    label->text = text;
    label->fontSize = size;
    label->alignment = UiTextAnchor::MIDDLE_CENTER;
    label->shadowOffset = {1.5f, -1.5f};
    label->raycastTarget = false;
    return label;
}

UiButton* MatchScreens::Button(UiRect* parent, const char* name, const char* sprite,
                               const std::string& caption, glm::vec2 at,
                               std::function<void()> onClick) {
    UiRect* rect = UiRect::Create(name, parent);
    rect->Place({0.5f, 0.0f}, at, {220.0f, 60.0f});
    rect->pivot = {0.5f, 0.0f};
    Sprite(rect, sprite, 28.0f);
    auto* button = rect->gameObject()->AddComponent<UiButton>();
    UiText* text = Label(rect, "Caption", caption, 24.0f, {0.0f, 0.0f}, {220.0f, 60.0f});
    text->gameObject()->GetComponent<UiRect>()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 60.0f});
    text->fontStyle = FontStyle::BOLD;
    button->onClick.AddListener(std::move(onClick));
    return button;
}

void MatchScreens::OpenQuickMatchEnd(const char* caller) {
    if (Resources::Exists(kMatchEndQuick)) {
        GameObject::Instantiate(kMatchEndQuick);
        return;
    }
    Log::Warning(std::string(caller) + ": no end screen; back to the main menu");
    LoadMainMenuScene();
}

void MatchScreens::LoadMainMenuScene() {
    Time::setTimeScale(1.0f);
    SceneManager::LoadScene(kMainMenuScene);
}

void RegisterMatchScreens() {
    MatchScreens::Register();
}

}  // namespace tl
