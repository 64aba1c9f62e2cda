// EntranceScene: the scene's objects. Sections: the stadium and the camera, the figures,
// the banner screen.
#include "menus/EntranceScene.h"

#include <array>
#include <memory>
#include <string>

#include "content/Flags.h"
#include "content/GoalFrame.h"
#include "content/HumanoidClips.h"
#include "content/HumanoidModel.h"
#include "content/HumanoidSkeleton.h"
#include "content/Kits.h"
#include "content/Pitch.h"
#include "content/PitchGeometry.h"
#include "content/Stadium.h"
#include "content/Weather.h"
#include "economy/GameConstants.h"
#include "economy/StadiumManager.h"
#include "match/ControllerScript.h"
#include "menus/EntrancePlayerManager.h"
#include "menus/EntranceSceneManager.h"
#include "menus/MatchScreens.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

namespace tl {

namespace {

using G = PitchGeometry;

// The walk-out's animations: the walk-out walks chosen by "Celeb" while "Celebrations"
// holds, then one of four resting poses chosen by "Blend" once "Rest" is set.
std::shared_ptr<const AnimatorController> EntranceController() {
    // Built on the first call and then shared by the figures of both teams; it is const, so what
    // differs from one figure to the next is held in its own Animator.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("Entrance");
        c->AddBool("walk");
        c->AddBool("Celebrations");
        c->AddBool("Rest");
        c->AddFloat("Celeb");
        c->AddFloat("Blend");
        auto clips = [](std::array<const char*, 4> names) {
            std::vector<AnimatorBlendChild> children;
            for (size_t i = 0; i < names.size(); ++i) {
                // A clip's position in the list is its place on the blend axis, 0 to 3. The walker
                // draws whole numbers from that same range, so a draw lands on one clip and not
                // between two.
                children.push_back({static_cast<float>(i), HumanoidClips::Get(names[i])});
            }
            return children;
        };
        const int walkOut = c->AddBlendState(
            "WalkOut", "Celeb",
            clips({"EntranceWave", "EntranceClap", "EntranceArmsUp", "EntranceFistPump"}));
        const int rest = c->AddBlendState(
            "Rest", "Blend",
            clips({"IdleRelaxed", "IdleHandsBehind", "IdleHandsOnHips", "IdleLookAround"}));
        c->SetDefaultState(walkOut);
        // Rest is the one condition tested, and no transition leads back, so a figure that has
        // stopped keeps its resting pose.
        c->AddTransition(walkOut, rest, 0.4f).If("Rest");
        return c;
    }();
    return controller;
}

GameObject* Point(const char* name, Transform* parent, const Vec3& at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().setLocalPosition(at);
    return go;
}

// Makes one footballer, complete with model, animator and walker. The position is local to root,
// and the walker compares valZ with that same local z.
void Figure(Transform* root, const char* tag, int n, const Vec3& at, float valZ,
            GameObject* gate2, GameObject* gate3) {
    GameObject* go = GameObject::Create(std::string(tag) + std::to_string(n), root);
    // The tag does more than name the team: the walker reads it to choose its turn, and
    // EntranceSceneManager finds the figures by it to put on their kits.
    go->setTag(tag);
    go->transform().setLocalPosition(at);
    // Already facing +x, the way the first leg of the walk goes, so there is no turn on the first
    // frame.
    go->transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // Dressed in a plain kit here; the manager puts on the real ones as it starts.
    std::vector<GameObject*> hairs = HumanoidModel::Dress(*go, Kits::Kit(1), false);
    // The style follows from the number, not from chance, so a figure looks the same on each
    // visit. With four styles, figure 0 takes 1, figure 1 takes 0 and figure 2 takes 3; the
    // remainder keeps the index inside the list.
    if (!hairs.empty()) hairs[static_cast<size_t>(n * 3 + 1) % hairs.size()]->SetActive(true);
    auto* anim = go->AddComponent<Animator>();
    anim->setSkeleton(HumanoidSkeleton::Get());
    anim->setController(EntranceController());
    auto* walker = go->AddComponent<EntrancePlayerManager>();
    walker->valZ = valZ;
    // Both gates go to each figure; its tag decides which of the two it faces.
    walker->gate2 = gate2;
    walker->gate3 = gate3;
}

UiText* Text(UiRect* parent, const char* name, const std::string& text, float size,
             glm::vec2 anchor, glm::vec2 at, glm::vec2 box) {
    UiRect* rect = UiRect::Create(name, parent);
    rect->Place(anchor, at, box);
    auto* label = rect->gameObject()->AddComponent<UiText>();
    label->text = text;
    label->fontSize = size;
    label->alignment = UiTextAnchor::MIDDLE_CENTER;
    label->shadowOffset = {1.5f, -1.5f};
    // Plain text takes no presses, so it cannot cover the button beneath it.
    label->raycastTarget = false;
    return label;
}

UiImage* Picture(UiRect* parent, const char* name, glm::vec2 anchor, glm::vec2 at,
                 glm::vec2 size, std::shared_ptr<ImageData> sprite) {
    UiRect* rect = UiRect::Create(name, parent);
    rect->Place(anchor, at, size);
    auto* image = rect->gameObject()->AddComponent<UiImage>();
    // A null sprite leaves the image without a picture for the moment; the two shirt badges start
    // this way and are filled in later.
    if (sprite) image->SetSprite(std::move(sprite));
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

}  // namespace

void EntranceScene::Register() {
    SceneManager::Register(kName, [] { Build(); });
}

void EntranceScene::Build() {
    // Paired with the EndBuild at the end of this function. Nothing in between returns early, and
    // an added early return would have to keep the pair.
    Runtime::Current().BeginBuild();
    const int stadium = StadiumManager::matchStadium();
    const StadiumLighting light = Stadium::Lighting(stadium);

    // ---- the stadium and the camera ----------------------------------------------------------
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().setEulerAngles(light.sunEuler);
    auto* l = sun->AddComponent<Light>();
    l->color = light.sunColor;
    l->intensity = light.sunIntensity;
    l->ambient = light.ambient;
    l->castsShadows = true;
    Stadium::Create(stadium, Kits::Kit(GameConstants::getUniform()),
                    Kits::Kit(GameConstants::getUniformOpponent()));
    Pitch::Create(StadiumManager::matchGround());
    // The weather of the stadium screen, as the match will have it.
    if (StadiumManager::isSnow) Weather::Create(Weather::Kind::SNOW);
    // Tested apart from snow, so with both flags set both kinds of weather are created.
    if (StadiumManager::isRaining) Weather::Create(Weather::Kind::RAIN);
    GoalFrame::Create(0);
    GoalFrame::Create(1);

    GameObject* root = GameObject::Create("EntranceRoot");
    // Figures, gates and camera are children of this root, so their local coordinates count from
    // the centre mark. EntranceSceneManager also removes them together by destroying it.
    root->transform().setPosition(G::CentreMark());
    Transform* r = &root->transform();
    // Behind and above the tunnel mouth, looking down the walk to the centre spot, wide
    // enough for both lines.
    GameObject* cam = GameObject::Create("Main Camera", r);
    cam->setTag("MainCamera");
    cam->transform().setLocalPosition({-27.0f, 5.5f, 0.0f});
    // LookAt takes a world point, unlike the local position above, so the centre mark is added
    // here. The camera has to be in its place first, since the direction is worked out from where
    // it stands.
    cam->transform().LookAt(G::CentreMark() + Vec3(-7.0f, 0.8f, 0.0f));
    auto* c = cam->AddComponent<Camera>();
    c->fieldOfView = 45.0f;
    c->nearClip = 0.3f;
    c->farClip = 1200.0f;
    c->clearColor = light.sky;
    c->skyGradient = light.skyGradient;

    // ---- the figures ----------------------------------------------------------------------------
    // Two files side by side out of the tunnel (-x); at x = -7 the user's team turns to -z
    // and the opponents to +z, each footballer stopping a pace short of the one ahead.
    GameObject* gate2 = Point("Gate2", r, {-7.0f, 0.0f, -40.0f});
    GameObject* gate3 = Point("Gate3", r, {-7.0f, 0.0f, 40.0f});
    const float pace = 1.25f;
    for (int i = 0; i < kTeamSize; ++i) {
        // Figure 0 starts at x = -9, 2 m short of the turn, and figure 10 at -21.5.
        const float x = EntrancePlayerManager::kTurnX - 2.0f - pace * static_cast<float>(i);
        // The first one out walks furthest: figure 0 stops at |z| = 14.1 and figure 10 at 1.6, so
        // nobody has to pass a teammate. Each path adds up to the same length: 2 + 13.4 m for
        // figure 0 and 14.5 + 0.9 m for figure 10. At 1 m/s they all arrive after about 15.4 s,
        // well inside the 30 s timer. A change to pace, the start or kSpeed should keep that
        // margin.
        const float valZ = 1.6f + pace * static_cast<float>(kTeamSize - 1 - i);
        // The files start 0.7 m either side of the middle, which must stay below the smallest valZ
        // of 1.6, or a figure would count as arrived before taking a step.
        Figure(r, "PlayerTeam1", i, {x, 0.0f, -0.7f}, valZ, gate2, gate3);
        Figure(r, "OponentTeam", i, {x, 0.0f, 0.7f}, valZ, gate2, gate3);
    }

    // ---- the banner screen ------------------------------------------------------------------------
    GameObject* menu = GameObject::Create(kSkipMenu);
    menu->AddComponent<UiRect>();
    auto* canvas = menu->AddComponent<UiCanvas>();
    canvas->sortingOrder = MatchScreens::kScreenSortingOrder;
    canvas->keyboardNavigation = true;
    UiRect* m = menu->GetComponent<UiRect>();
    UiRect* banner = UiRect::Create("Banner", m);
    banner->Place({0.5f, 1.0f}, {0.0f, -24.0f}, {820.0f, 110.0f});
    // The pivot is on the top edge, so the offset of -24 is the gap between the banner and the top
    // of the screen.
    banner->pivot = {0.5f, 1.0f};
    MatchScreens::Image(banner, "panel", 36.0f);
    // Started straight into this scene (--scene), the match is the main menu's quick match.
    if (ControllerScript::team1Name.empty()) GameConstants::loadMySelectedTeam();
    if (ControllerScript::team2Name.empty()) ControllerScript::drawQuickMatchOpponent();
    // The banner shows the display names, while the flags below are looked up by the stored ones.
    // Both need the two names filled in by the lines above.
    const std::string home = ControllerScript::displayName(ControllerScript::team1Name);
    const std::string away = ControllerScript::displayName(ControllerScript::team2Name);
    Picture(banner, "Team1Flag", {0.0f, 0.5f}, {70.0f, 0.0f}, {72.0f, 48.0f},
            Flags::Flag(ControllerScript::team1Name));
    Picture(banner, "Team2Flag", {1.0f, 0.5f}, {-70.0f, 0.0f}, {72.0f, 48.0f},
            Flags::Flag(ControllerScript::team2Name));
    // No picture yet: the opponents' shirt is not drawn until the manager starts, which then sets
    // both badges.
    UiImage* ownShirt = Picture(banner, "Team1Kit", {0.0f, 0.5f}, {140.0f, 0.0f},
                                {60.0f, 60.0f}, nullptr);
    UiImage* otherShirt = Picture(banner, "Team2Kit", {1.0f, 0.5f}, {-140.0f, 0.0f},
                                  {60.0f, 60.0f}, nullptr);
    UiText* vs = Text(banner, "Teams", home + "   v   " + away, 34.0f, {0.5f, 0.5f},
                      {0.0f, 8.0f}, {480.0f, 50.0f});
    vs->fontStyle = FontStyle::BOLD;
    Text(banner, "Title", "THE TEAMS WALK OUT", 18.0f, {0.5f, 0.5f}, {0.0f, -30.0f},
         {480.0f, 26.0f})
        ->color = {0.8f, 0.9f, 0.8f, 1.0f};

    // On an object of its own, because loading the match destroys both the root and the menu; the
    // manager must not go with them while it is still working through that call.
    GameObject* director = GameObject::Create("EntranceSceneManager");
    auto* manager = director->AddComponent<EntranceSceneManager>();
    // These references have to be in place before the manager's Start, which fills the badges
    // through them.
    manager->root = root;
    manager->skipMenu = menu;
    manager->playerBadge = ownShirt;
    manager->opponentBadge = otherShirt;
    // The button calls the same function as a key press, and the manager's loading flag turns a
    // second call in the same frame into no second load.
    UiButton* go = MatchScreens::Button(m, "Continue", "button_green", "CONTINUE",
                                        {500.0f, 30.0f}, [manager] { manager->continueToMatch(); });
    // Focused from the start, so the keyboard or a pad can press it without first moving to it.
    go->defaultFocus = true;
    Text(m, "Hint", "Press any key to skip", 18.0f, {0.5f, 0.0f}, {500.0f, 100.0f},
         {300.0f, 24.0f})
        ->color = {1.0f, 1.0f, 1.0f, 0.7f};
    Runtime::Current().EndBuild();
}

}  // namespace tl
