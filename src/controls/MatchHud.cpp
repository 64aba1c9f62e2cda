// MatchHud: builds the in-match controls and wires them to HudButtonListener.
#include "controls/MatchHud.h"

#include <memory>
#include <string>

#include "content/UiSprites.h"
#include "controls/HudButtonListener.h"
#include "controls/JoystickView.h"
#include "controls/ThumbHint.h"
#include "match/CoreGame.h"
#include "menus/SceneDressing.h"
#include "platform/GameObject.h"
#include "platform/InputBindings.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {

namespace {

// Used only when Build makes its own canvas. When the caller passes a parent rect, this order is
// not applied and the controls draw at whatever order the caller's canvas has.
constexpr int kControlsCanvasOrder = 20;  // over the score bar and the goal banner
const glm::vec4 kShadow(0.0f, 0.0f, 0.0f, 0.55f);

std::shared_ptr<const ImageData> Sprite(const char* name) {
    return UiSprites::Sprite(name);
}

// Puts the picture on the rect's own object and returns it, so callers can go on to set the fill,
// the slicing or the raycast flag. Pictures that must not take presses have raycastTarget turned
// off by the caller, not here.
UiImage* Image(UiRect* r, const char* sprite, const glm::vec4& colour = glm::vec4(1.0f)) {
    auto* img = r->gameObject()->AddComponent<UiImage>();
    img->SetSprite(Sprite(sprite));
    img->color = colour;
    return img;
}

// The rect is tied to a single anchor point given as a fraction of the parent: (0, 0) is the
// bottom left, (1, 1) the top right. From a right or top anchor, a negative offset therefore leads
// inwards. Callers that need a certain pivot set it after this returns.
UiRect* Rect(const char* name, UiRect* parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    UiRect* r = UiRect::Create(name, parent);
    r->Place(anchor, pos, size);
    return r;
}

// Text in a box of fixed size, wrapped inside it. Use Caption for text that should cover its whole
// parent.
UiText* Label(UiRect* parent, const char* name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
              float fontSize, const std::string& value) {
    UiRect* r = Rect(name, parent, anchor, pos, size);
    auto* t = r->gameObject()->AddComponent<UiText>();
    t->text = value;
    t->fontSize = fontSize;
    t->fontStyle = FontStyle::BOLD;
    t->alignment = UiTextAnchor::MIDDLE_CENTER;
    t->outlineWidth = 1.5f;
    t->wrap = true;
    return t;
}

UiText* Caption(UiRect* parent, const char* name, float fontSize, const std::string& value) {
    UiRect* r = UiRect::Create(name, parent);
    // The text takes its size from the parent, so resizing a button needs no change to its
    // caption. Unlike Label, wrapping is not turned on here.
    r->Stretch();
    auto* t = r->gameObject()->AddComponent<UiText>();
    t->text = value;
    t->fontSize = fontSize;
    t->fontStyle = FontStyle::BOLD;
    t->alignment = UiTextAnchor::MIDDLE_CENTER;
    t->outlineWidth = 1.5f;
    return t;
}

// A round action button centred at `pos` from the bottom-right corner.
UiButton* RoundButton(UiRect* parent, const char* name, const char* sprite, glm::vec2 pos,
                      float size) {
    UiRect* r = Rect(name, parent, glm::vec2(1.0f, 0.0f), pos, glm::vec2(size));
    // With the pivot in the middle, `pos` names the centre and not a corner. The kick button and
    // its gauge rely on this to share one position.
    r->pivot = glm::vec2(0.5f);
    Image(r, sprite);
    return r->gameObject()->AddComponent<UiButton>();
}

// A hand pointer (a bouncing arrow) over a control; shown by the first-match tutorial. It
// is the control's child, so it is never seen pointing at a control that is hidden.
GameObject* HandPointer(UiButton* control, const char* name, float above) {
    UiRect* r = Rect(name, control->GetComponent<UiRect>(), glm::vec2(0.5f),
                     glm::vec2(0.0f, above), glm::vec2(64.0f));
    r->pivot = glm::vec2(0.5f);
    r->transform().setLocalEulerAngles(Vec3(0.0f, 0.0f, -90.0f));  // the arrow points down
    UiImage* img = Image(r, "icon_play", glm::vec4(1.0f, 0.85f, 0.2f, 1.0f));
    // The arrow is only a pointer: with raycasts on, it could take presses meant for the controls
    // around it.
    img->raycastTarget = false;
    r->gameObject()->SetActive(false);
    return r->gameObject();
}

}  // namespace

// The key and gamepad names come from InputBindings at the moment of the call. Build stores the
// result in the overlay's label, so the overlay shows the bindings as they stood when the HUD was
// built. The movement, mouse, F1 and F2 texts are literals and must be edited here if those
// controls change.
std::string MatchHud::HelpText() {
    struct Row {
        const char* action;
        VirtualButton button;
    };
    // One help line per row, in this order. With the movement line before them and two lines
    // after, the overlay shows nine lines, so a new row also needs room in the HelpText label.
    static constexpr Row kRows[] = {
        {"Pass / slide tackle", VirtualButton::Pass},
        {"Shoot (hold to charge)", VirtualButton::Shoot},
        {"Sprint", VirtualButton::Sprint},
        {"Power kick", VirtualButton::Power},
        {"Pause", VirtualButton::Pause},
        {"Camera", VirtualButton::Camera},
    };
    std::string s = "Move:  arrows or W A S D  |  left stick or d-pad  |  screen stick\n";
    for (const Row& row : kRows) {
        s += row.action;
        s += ":  ";
        s += InputBindings::KeysText(row.button);
        s += "  |  ";
        s += InputBindings::GamepadText(row.button);
        s += '\n';
    }
    s += "Mouse: drag the stick, press the buttons\nF1: show or hide this help    F2: frame rate";
    return s;
}

// Creates the listener first, then the widgets, then fills the listener's fields, hooks up the
// button events and last hands the shared pieces to `core`. Each of the three arguments may be
// null. The listener's widget fields are still null when its component is added and are set only
// in the wiring section. The result is the listener's object, not the controls group.
GameObject* MatchHud::Build(UiRect* controlsParent, Transform* listenerParent, CoreGame* core) {
    if (!controlsParent) {
        UiCanvas* canvas = UiCanvas::Create("MatchControls");
        canvas->sortingOrder = kControlsCanvasOrder;
        controlsParent = canvas->GetComponent<UiRect>();
    }
    // Must follow the block above, which guarantees that controlsParent is set before it is
    // dereferenced here.
    if (!listenerParent) listenerParent = &controlsParent->transform();

    // The listener is created outside the Controls group, so switching that group off does not
    // switch off the listener with it.
    GameObject* listenerObject = GameObject::Create("HudButtonListener", listenerParent);
    listenerObject->setTag("HudButtonListener");
    auto* hbl = listenerObject->AddComponent<HudButtonListener>();
    Ref<HudButtonListener> ref(hbl);

    UiRect* controls = UiRect::Create("Controls", controlsParent);
    controls->Stretch();

    // ---- joystick, bottom left ----
    UiRect* stick =
        Rect("Joystick", controls, glm::vec2(0.0f), glm::vec2(60.0f), glm::vec2(240.0f));
    // The pivot at the bottom left makes the position a corner: the stick covers 60 to 300 on both
    // axes.
    stick->pivot = glm::vec2(0.0f);
    Image(stick, "joystick_base", glm::vec4(1.0f, 1.0f, 1.0f, 0.8f))->raycastTarget = false;
    UiRect* knob = Rect("Knob", stick, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(110.0f));
    Image(knob, "joystick_knob")->raycastTarget = false;
    // The view sits on the same object that `core` receives as its joystick, so deactivating that
    // one object hides the picture and disables the view together.
    stick->gameObject()->AddComponent<JoystickView>()->knob = knob;

    // The position 180 is the stick's centre, 60 + 240 / 2. If the stick is moved or resized, this
    // has to change with it.
    UiRect* hint =
        Rect("JoystickAnimation", controls, glm::vec2(0.0f), glm::vec2(180.0f), glm::vec2(90.0f));
    UiRect* ghost = Rect("Thumb", hint, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(90.0f));
    Image(ghost, "joystick_knob", glm::vec4(1.0f, 1.0f, 1.0f, 0.55f))->raycastTarget = false;
    ghost->gameObject()->AddComponent<ThumbHint>();
    hint->gameObject()->SetActive(false);

    // ---- action buttons, bottom right ----
    // Kick, with the shot-power gauge as a ring around it.
    UiRect* gaugeRect = Rect("ShootPower", controls, glm::vec2(1.0f, 0.0f),
                             glm::vec2(-130.0f, 130.0f), glm::vec2(178.0f));
    // Same centre as the kick button below. The gauge is 178 wide and the button 150, so (178 -
    // 150) / 2 = 14 units show all round as the ring.
    gaugeRect->pivot = glm::vec2(0.5f);
    UiImage* gauge = Image(gaugeRect, "round_yellow");
    gauge->type = UiImageType::FILLED;
    gauge->fillMethod = UiFillMethod::RADIAL_360;
    gauge->fillOrigin = UiFillOrigin::BOTTOM;
    // Empty at first, so no ring shows until a shot is charged. The fill runs round from the
    // bottom: 0.5 would show half the ring.
    gauge->fillAmount = 0.0f;
    // The gauge reaches past the button's edge, so with raycasts on, the ring would catch pointer
    // presses of its own.
    gauge->raycastTarget = false;
    UiButton* kick = RoundButton(controls, "Kick", "round_red", glm::vec2(-130.0f, 130.0f), 150.0f);
    Caption(kick->GetComponent<UiRect>(), "Caption", 30.0f, "SHOOT");

    UiButton* pass = RoundButton(controls, "Pass", "round_blue", glm::vec2(-300.0f, 90.0f), 120.0f);
    UiRect* passRect = pass->GetComponent<UiRect>();
    UiRect* passIconRect =
        Rect("PassIcon", passRect, glm::vec2(0.5f), glm::vec2(0.0f, 18.0f), glm::vec2(44.0f));
    // Added directly and not through Image because there is no sprite to set yet.
    auto* passIcon = passIconRect->gameObject()->AddComponent<UiImage>();
    passIcon->preserveAspect = true;
    passIcon->raycastTarget = false;
    // Alpha 0 keeps the picture invisible while it has no sprite. Code that sets the sprite
    // through core's passButtonHUDSprite must raise the alpha too, or the icon stays unseen.
    passIcon->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);  // until the caption sprites exist
    UiText* passLabel = Label(passRect, "PassLabel", glm::vec2(0.5f), glm::vec2(0.0f, -4.0f),
                              glm::vec2(110.0f, 40.0f), 26.0f, "PASS");

    UiButton* sprint =
        RoundButton(controls, "Sprint", "round_green", glm::vec2(-110.0f, 310.0f), 100.0f);
    Caption(sprint->GetComponent<UiRect>(), "Caption", 20.0f, "SPRINT");
    UiRect* meterRect = Rect("SprintBarBack", controls, glm::vec2(1.0f, 0.0f),
                             glm::vec2(-110.0f, 246.0f), glm::vec2(120.0f, 16.0f));
    // Centred under the sprint button: the button's lower edge is at 310 - 50 = 260 and the
    // meter's top at 246 + 8 = 254, which leaves a gap of 6.
    meterRect->pivot = glm::vec2(0.5f);
    UiImage* meterBack = Image(meterRect, "bar_back");
    meterBack->raycastTarget = false;
    UiRect* fillRect = UiRect::Create("SprintBar", meterRect);
    // An inset of 2 on every side leaves a 116 by 12 fill inside the 120 by 16 back, so the back
    // shows as a frame.
    fillRect->Stretch(2.0f, 2.0f, 2.0f, 2.0f);
    UiImage* meter = Image(fillRect, "bar_sprint");
    meter->type = UiImageType::FILLED;
    // Agrees with the listener's starting sprintCounter of 100, which equals sprintDuration and so
    // means an empty meter. The counter runs opposite to the fill: 0 there is a full bar here.
    meter->fillAmount = 0.0f;
    meter->raycastTarget = false;

    UiButton* power =
        RoundButton(controls, "PowerButton", "round_yellow", glm::vec2(-270.0f, 250.0f), 92.0f);
    UiRect* powerRect = power->GetComponent<UiRect>();
    Caption(powerRect, "Caption", 18.0f, "POWER");
    UiRect* badge =
        Rect("PowerKickBadge", powerRect, glm::vec2(1.0f), glm::vec2(-4.0f), glm::vec2(38.0f));
    Image(badge, "round_grey")->raycastTarget = false;
    // The "0" is a placeholder for the listener's PowerKickRemaining field, through which the real
    // count is written.
    UiText* kicksLeft = Caption(badge, "PowerKickRemaining", 20.0f, "0");

    UiRect* powerBanner = Rect("PowerSlider", controls, glm::vec2(0.5f, 1.0f),
                               glm::vec2(0.0f, -96.0f), glm::vec2(300.0f, 44.0f));
    Image(powerBanner, "button_orange")->raycastTarget = false;
    Caption(powerBanner, "Caption", 26.0f, "POWER SHOT");
    powerBanner->gameObject()->SetActive(false);

    // ---- top right: pause and the help hint ----
    UiRect* pauseRect =
        Rect("PauseButton", controls, glm::vec2(1.0f), glm::vec2(-24.0f), glm::vec2(64.0f));
    // The pivot at the top right puts the 64-unit button between 24 and 88 units from both edges.
    // The help hint starts 96 units down, 8 below it.
    pauseRect->pivot = glm::vec2(1.0f);
    Image(pauseRect, "round_grey");
    UiRect* pauseIcon = UiRect::Create("Icon", pauseRect);
    pauseIcon->Stretch(14.0f, 14.0f, 14.0f, 14.0f);
    Image(pauseIcon, "icon_pause")->raycastTarget = false;
    auto* pause = pauseRect->gameObject()->AddComponent<UiButton>();
    UiText* helpHint = Label(controls, "HelpHint", glm::vec2(1.0f), glm::vec2(-24.0f, -96.0f),
                             glm::vec2(200.0f, 28.0f), 18.0f, "F1  controls");
    helpHint->GetComponent<UiRect>()->pivot = glm::vec2(1.0f);
    // Replaces the centring that Label sets, so the text ends in line with the pause button's
    // right edge.
    helpHint->alignment = UiTextAnchor::MIDDLE_RIGHT;

    // ---- notices and the tutorial ----
    UiText* notice = Label(controls, "NotificationLabel", glm::vec2(0.5f, 1.0f),
                           glm::vec2(0.0f, -150.0f), glm::vec2(640.0f, 60.0f), 40.0f, "");
    notice->color = glm::vec4(1.0f, 0.92f, 0.35f, 1.0f);
    notice->gameObject()->SetActive(false);

    // The tutorial's captions, in a group the listener hides while the tutorial dialog is
    // up: a caption under the dialog only repeated it or said something else.
    UiRect* captions = UiRect::Create("TutorialCaptions", controls);
    // The group must fill the controls area because its captions are anchored to fractions of it.
    // Left at a default size, the captions would be placed against the wrong rectangle.
    captions->Stretch();
    UiText* startText = Label(captions, "StartTutorialText", glm::vec2(0.5f, 0.5f),
                              glm::vec2(0.0f, 205.0f), glm::vec2(760.0f, 60.0f), 34.0f, "");
    startText->gameObject()->SetActive(false);
    UiText* instruction = Label(captions, "ShootButtonInstruction", glm::vec2(0.5f, 0.0f),
                                glm::vec2(0.0f, 200.0f), glm::vec2(680.0f, 60.0f), 30.0f, "");
    instruction->gameObject()->SetActive(false);
    UiText* complete = Label(captions, "CompleteTutorialText", glm::vec2(0.5f, 0.5f),
                             glm::vec2(0.0f, 60.0f), glm::vec2(760.0f, 70.0f), 40.0f, "");
    complete->color = glm::vec4(1.0f, 0.9f, 0.3f, 1.0f);
    complete->gameObject()->SetActive(false);
    // What to press for the step, in the keys or buttons of the device in use.
    UiText* captionHint = Label(captions, "TutorialHint", glm::vec2(0.5f, 0.0f),
                                glm::vec2(0.0f, 158.0f), glm::vec2(680.0f, 36.0f), 24.0f, "");
    captionHint->color = glm::vec4(1.0f, 0.92f, 0.35f, 1.0f);
    captionHint->gameObject()->SetActive(false);

    // A kick-off, corner or throw-in the user's side has to take: what to press, until it
    // is taken.
    UiText* restartPrompt = Label(controls, "RestartPrompt", glm::vec2(0.5f, 0.0f),
                                  glm::vec2(0.0f, 250.0f), glm::vec2(680.0f, 50.0f), 34.0f, "");
    // This prompt hangs on the controls and not on the captions group, so hiding the tutorial
    // captions leaves it alone.
    restartPrompt->color = glm::vec4(1.0f, 0.92f, 0.35f, 1.0f);
    restartPrompt->gameObject()->SetActive(false);

    // The last argument is measured from the button's centre, so it grows with the button. For the
    // pass button, 100 less its radius of 60 and half the arrow, 32, leaves a gap of 8. The kick
    // button gets 18 and the sprint button 8.
    GameObject* handPass = HandPointer(pass, "HandPointerOnPassButton", 100.0f);
    GameObject* handKick = HandPointer(kick, "HandPointerOnKickButton", 125.0f);
    GameObject* handSprint = HandPointer(sprint, "HandPointerOnSprintButton", 90.0f);

    UiRect* dialog = Rect("TutorialDialog", controls, glm::vec2(0.5f), glm::vec2(0.0f, 40.0f),
                          glm::vec2(620.0f, 280.0f));
    UiImage* dialogBack = Image(dialog, "panel", glm::vec4(0.08f, 0.12f, 0.25f, 0.94f));
    dialogBack->type = UiImageType::SLICED;
    // The border must match the panel sprite's own corner size, which is why it comes from
    // UiSprites. Slicing keeps the corners unstretched while the middle grows to the dialog's
    // size.
    dialogBack->border = glm::vec4(static_cast<float>(UiSprites::kPanelBorder));
    UiText* dialogText = Label(dialog, "TutorialDialogText", glm::vec2(0.5f, 1.0f),
                               glm::vec2(0.0f, -34.0f), glm::vec2(560.0f, 110.0f), 30.0f, "");
    // Two wrapped lines of text fit between the top and the hint over the OK button.
    UiText* dialogHint = Label(dialog, "TutorialDialogHint", glm::vec2(0.5f, 0.0f),
                               glm::vec2(0.0f, 112.0f), glm::vec2(560.0f, 34.0f), 24.0f, "");
    dialogHint->color = glm::vec4(1.0f, 0.92f, 0.35f, 1.0f);
    UiRect* okRect = Rect("OkButton", dialog, glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 30.0f),
                          glm::vec2(220.0f, 60.0f));
    UiImage* okBack = Image(okRect, "button_green");
    okBack->type = UiImageType::SLICED;
    okBack->border = glm::vec4(static_cast<float>(UiSprites::kButtonBorder));
    UiText* okCaption = Caption(okRect, "Caption", 28.0f, "OK");
    auto* ok = okRect->gameObject()->AddComponent<UiButton>();
    // Hidden only as a whole: the text, hint and button inside stay active, so activating the
    // dialog object alone brings them all up.
    dialog->gameObject()->SetActive(false);

    // ---- help overlay (F1) ----
    UiRect* help =
        Rect("HelpOverlay", controls, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(820.0f, 420.0f));
    UiImage* helpBack = Image(help, "panel", glm::vec4(0.05f, 0.08f, 0.16f, 0.94f));
    helpBack->type = UiImageType::SLICED;
    helpBack->border = glm::vec4(static_cast<float>(UiSprites::kPanelBorder));
    Label(help, "Title", glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, -40.0f), glm::vec2(700.0f, 50.0f),
          34.0f, "CONTROLS");
    UiText* helpText = Label(help, "HelpText", glm::vec2(0.5f), glm::vec2(0.0f, -36.0f),
                             glm::vec2(760.0f, 300.0f), 21.0f, HelpText());
    helpText->alignment = UiTextAnchor::MIDDLE_LEFT;
    helpText->lineSpacing = 1.15f;
    help->gameObject()->SetActive(false);

    // ---- frame rate (F2), hidden until asked for ----
    UiText* fps = Label(controls, "FpsLabel", glm::vec2(0.0f, 0.0f), glm::vec2(100.0f, 24.0f),
                        glm::vec2(180.0f, 30.0f), 20.0f, "");
    // The counter sits on the very label it writes to, so showing or hiding that one object covers
    // both.
    fps->gameObject()->AddComponent<FPSTest>()->label = fps;
    fps->gameObject()->SetActive(false);

    // ---- wiring ----
    hbl->shootPower = gauge;
    // These fields are plain pointers into the tree built above. The listener does not own the
    // widgets, so the pointers are good only as long as the controls exist. Fields not assigned
    // here, such as team1flag, ppgLabel and joystickDummyButton, keep their null default after
    // Build.
    hbl->sprintBar = meter;
    hbl->notificationLabel = notice;
    hbl->PowerKickRemaining = kicksLeft;
    hbl->powerSlider = powerBanner->gameObject();
    hbl->powerButton = power->gameObject();
    // The same object as the Sprint field below; a change to the button must keep both fields in
    // step.
    hbl->sprintButton = sprint->gameObject();
    hbl->Pass = pass->gameObject();
    hbl->Kick = kick->gameObject();
    hbl->Sprint = sprint->gameObject();
    hbl->StartTutorialText = startText;
    hbl->ShootButtonInstruction = instruction;
    hbl->CompleteTutorialText = complete;
    hbl->HandPointerOnPassButton = handPass;
    hbl->HandPointerOnKickButton = handKick;
    hbl->HandPointerOnSprintButton = handSprint;
    hbl->TutorialDialog = dialog->gameObject();
    hbl->TutorialDialogText = dialogText;
    hbl->tutorialCaptions = captions->gameObject();
    hbl->tutorialHint = captionHint;
    hbl->tutorialDialogHint = dialogHint;
    hbl->tutorialDialogOk = okCaption;
    hbl->restartPrompt = restartPrompt;
    hbl->helpOverlay = help->gameObject();
    hbl->fpsLabel = fps->gameObject();
    // The search includes inactive objects because the score bar may be hidden at this moment. If
    // there is none, ScorerBarAndTime stays null.
    if (GameObject* bar = GameObject::FindIncludingInactive("ScorerBarAndTime")) {
        hbl->ScorerBarAndTime = bar;
    }

    // Every handler goes through the weak reference, in case the listener is gone first.
    auto call = [ref](void (HudButtonListener::*f)()) {
        // The weak reference and the method pointer are captured by copy because the button keeps
        // this callback long after Build's locals are gone. Once the listener is destroyed, a
        // press does nothing.
        return [ref, f] {
            if (auto* h = ref.get()) (h->*f)();
        };
    };
    // A held control: down on press; up on release and on a hold called off.
    auto held = [ref](UiButton* b, void (HudButtonListener::*f)(bool)) {
        b->onPress.AddListener([ref, f] {
            if (auto* h = ref.get()) (h->*f)(true);
        });
        // Release and cancel both end the hold. Without the cancel event, a hold that is called
        // off would never report false, and the listener would go on treating the on-screen button
        // as held.
        for (UiEvent<>* up : {&b->onRelease, &b->onCancel}) {
            up->AddListener([ref, f] {
                if (auto* h = ref.get()) (h->*f)(false);
            });
        }
    };
    held(pass, &HudButtonListener::ScreenPass);
    held(kick, &HudButtonListener::ScreenKick);
    // Only the press is wired: it arms the sprint for kSprintArmSeconds, so letting go of the
    // button has no handler to call.
    sprint->onPress.AddListener(call(&HudButtonListener::ScreenSprint));
    power->onPress.AddListener(call(&HudButtonListener::powerButtonPressed));
    power->onRelease.AddListener(call(&HudButtonListener::powerButtonReleased));
    pause->onClick.AddListener(call(&HudButtonListener::pauseButtonClicked));
    ok->onClick.AddListener(call(&HudButtonListener::TutorialDialogDisable));

    // Without a core the HUD is still built and wired, but the listener's coreGame is left null
    // here.
    if (core) {
        core->joystick = stick->gameObject();
        core->joystickAnimation = hint->gameObject();
        // Despite the name, this is the whole Controls group. Switching it off also hides the
        // joystick, notices, captions, tutorial dialog, help overlay and frame-rate label.
        core->actionButtons = controls->gameObject();
        core->passButtonHUDLabel = passLabel;
        core->passButtonHUDSprite = passIcon;
        hbl->coreGame = core;
    }
    return listenerObject;
}

GameObject* BuildMatchHud(UiRect* controlsParent, Transform* listenerParent, CoreGame* core) {
    return MatchHud::Build(controlsParent, listenerParent, core);
}

}  // namespace tl
