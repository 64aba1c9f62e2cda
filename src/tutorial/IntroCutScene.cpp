// IntroCutScene: the intro cut scene's objects.
#include "tutorial/IntroCutScene.h"

#include <string>

#include "content/UiSprites.h"
#include "match/ControllerScript.h"
#include "match/CoreGame.h"
#include "platform/GameObject.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"
#include "tutorial/CutSceneButton.h"
#include "tutorial/CutSceneCamera.h"
#include "tutorial/IntroFlight.h"

namespace tl {

namespace {

// Assembles the intro's camera rigs and overlay and returns the Play button component wired to
// them. Build puts the rigs and the flight on the core's own object, then creates a canvas whose
// root holds the tagged letterbox scene, the objective dialog and the Play button side by side.
// Fill and Text are its helpers for pictures and captions. The finished objects are handed to
// CutSceneButton through its fields, and its Start later decides which of them show.
constexpr float kLetterbox = 96.0f;  // the black bars' height, reference pixels
const glm::vec4 kGold(1.0f, 0.85f, 0.25f, 1.0f);

UiImage* Fill(UiRect* r, const char* sprite, const glm::vec4& colour, float border = 0.0f) {
    auto* img = r->gameObject()->AddComponent<UiImage>();
    img->SetSprite(UiSprites::Sprite(sprite));
    img->color = colour;
    // Pictures made here let the pointer through by default; one that should take clicks has to
    // turn this back on afterwards.
    img->raycastTarget = false;
    // A border above 0 selects sliced drawing, which keeps the corners of a panel or button from
    // stretching with its size. Without one the image type is left as it was.
    if (border > 0.0f) {
        img->type = UiImageType::SLICED;
        img->border = glm::vec4(border);
    }
    return img;
}

UiText* Text(UiRect* parent, const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
             float fontSize, const std::string& value) {
    UiRect* r = UiRect::Create(name, parent);
    r->Place(anchor, pos, size);
    r->pivot = glm::vec2(0.5f);
    auto* t = r->gameObject()->AddComponent<UiText>();
    t->text = value;
    t->fontSize = fontSize;
    t->fontStyle = FontStyle::BOLD;
    t->alignment = UiTextAnchor::MIDDLE_CENTER;
    t->outlineWidth = 1.5f;
    t->wrap = true;
    return t;
}

}  // namespace

CutSceneButton* IntroCutScene::Build(CoreGame& core) {
    // The flight: the main camera carries the three rigs, one of them on at a time.
    GameObject* camera = core.gameObject();
    // The casts give the braced list a single element type; three different rig pointers could not
    // be deduced as one.
    for (Component* rig : {static_cast<Component*>(camera->AddComponent<CutSceneCamera1>()),
                           static_cast<Component*>(camera->AddComponent<CutSceneCamera2>()),
                           static_cast<Component*>(camera->AddComponent<CutSceneCamera0>())}) {
        rig->setEnabled(false);
    }
    // Added after the rigs because the flight finds them with GetComponent and skips those it does
    // not find. It also does the enabling, so the loop above leaves all three off.
    camera->AddComponent<IntroFlight>();

    UiCanvas* canvas = UiCanvas::Create("IntroCutScene");
    canvas->sortingOrder = kSortingOrder;
    UiRect* root = canvas->GetComponent<UiRect>();

    // The letterbox and the fixture, as television opens a match.
    UiRect* scene = UiRect::Create("CutScene", root);
    scene->Stretch();
    scene->gameObject()->setTag("CutScene");
    for (const float y : {0.0f, 1.0f}) {
        UiRect* bar = UiRect::Create(y > 0.0f ? "BarTop" : "BarBottom", scene);
        // Anchors at x 0 and 1 with a width delta of 0 make the bar as wide as its parent. The
        // pivot shares the anchor's y, so each bar grows inwards from its edge: at y 1 it hangs 96
        // down from the top.
        bar->SetAnchors(glm::vec2(0.0f, y), glm::vec2(1.0f, y));
        bar->pivot = glm::vec2(0.5f, y);
        bar->sizeDelta = glm::vec2(0.0f, kLetterbox);
        Fill(bar, "white", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    }
    // Half the letterbox down, 48 below the top edge, is the middle of the upper bar.
    UiText* fixture =
        Text(scene, "Fixture", glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -kLetterbox * 0.5f),
             glm::vec2(900.0f, 60.0f), 36.0f,
             ControllerScript::team1Name + "   v   " + ControllerScript::team2Name);
    fixture->color = kGold;

    // The career level's objective, over the pitch.
    UiRect* dialog = UiRect::Create("ChallengeInstructionDialog", root);
    dialog->Place(glm::vec2(0.5f), glm::vec2(0.0f, 40.0f), glm::vec2(700.0f, 300.0f));
    dialog->pivot = glm::vec2(0.5f);
    Fill(dialog, "panel", glm::vec4(0.06f, 0.1f, 0.22f, 0.94f),
         static_cast<float>(UiSprites::kPanelBorder));
    UiText* instruction = Text(dialog, "Instruction", glm::vec2(0.5f), glm::vec2(0.0f),
                               glm::vec2(640.0f, 260.0f), 28.0f, "");
    // Stays hidden unless CutSceneButton::Start finds world map mode and shows it.
    dialog->gameObject()->SetActive(false);

    // Play, in the bottom bar's middle.
    UiRect* play = UiRect::Create("CutSceneButton", root);
    // The centre lies 156 above the bottom edge and the button is 84 high, so its lower edge is at
    // 114, 18 clear of the bar.
    play->Place(glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, kLetterbox + 60.0f),
                glm::vec2(280.0f, 84.0f));
    play->pivot = glm::vec2(0.5f);
    UiImage* back = Fill(play, "button_green", glm::vec4(1.0f),
                         static_cast<float>(UiSprites::kButtonBorder));
    // Fill switched this off; without it the button's background would not take the click.
    back->raycastTarget = true;
    UiText* caption = Text(play, "TrainingText", glm::vec2(0.5f), glm::vec2(0.0f),
                           glm::vec2(240.0f, 70.0f), 40.0f, "Play");
    UiText* keys = Text(play, "Keys", glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, -22.0f),
                        glm::vec2(520.0f, 30.0f), 20.0f, "Enter  |  Space  |  pad A  |  click");
    keys->outlineWidth = 0.0f;
    // The first match is a training session: its badge sits over the button.
    UiRect* badge = UiRect::Create("TrainingSprite", play);
    badge->Place(glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, 34.0f), glm::vec2(320.0f, 46.0f));
    badge->pivot = glm::vec2(0.5f);
    Fill(badge, "button_orange", glm::vec4(1.0f), static_cast<float>(UiSprites::kButtonBorder));
    Text(badge, "Caption", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(300.0f, 44.0f), 22.0f,
         "FIRST MATCH TRAINING")
        ->wrap = false;
    // Hidden until CutSceneButton::Start decides whether this is a training match.
    badge->gameObject()->SetActive(false);

    auto* button = play->gameObject()->AddComponent<CutSceneButton>();
    button->TrainingText = caption;
    button->TrainingSprite = badge->gameObject();
    button->actionButtons = core.actionButtons;
    // The search by name includes inactive objects, so a pause button that is hidden at this
    // moment is found too.
    button->PauseButton = GameObject::FindIncludingInactive("PauseButton");
    button->Joystick = core.joystick;
    button->ChallengeInstructionDialog = dialog->gameObject();
    button->instruction = instruction;
    // The listener keeps a Ref and checks it on each click instead of holding the bare pointer, so
    // a click after the component is gone does nothing.
    Ref<CutSceneButton> ref(button);
    play->gameObject()->AddComponent<UiButton>()->onClick.AddListener([ref] {
        if (auto* b = ref.get()) b->disableMe();
    });
    return button;
}

}  // namespace tl
