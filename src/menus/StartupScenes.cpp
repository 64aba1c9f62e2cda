// StartupScenes: the splash screen's layout and the plugin scene.
#include "menus/StartupScenes.h"

#include <memory>

#include "content/Sounds.h"
#include "content/SplashLogo.h"
#include "menus/InstantiateMenuManager.h"
#include "menus/MatchScreens.h"
#include "menus/PluginSceneLoader.h"
#include "menus/SplashScreenPlay.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/ObjectTemplate.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/Tween.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiCanvasGroup.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"
#include "platform/VideoPlayer.h"

namespace tl {

namespace {

constexpr int kSplashSortingOrder = 90;  // over everything, the loading overlay included
const glm::vec4 kBackdrop{0.015f, 0.03f, 0.06f, 1.0f};  // the film's own dark

UiImage* Picture(UiRect* parent, const char* name) {
    UiRect* rect = UiRect::Create(name, parent);
    rect->Stretch();
    auto* image = rect->gameObject()->AddComponent<UiImage>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

}  // namespace

void StartupScenes::Register() {
    SceneManager::Register(kSplashScene, [] { BuildSplash(); }, kSplashIndex);
    SceneManager::Register(kPluginScene, [] { BuildPlugin(); }, kPluginIndex);
    PluginSceneLoader::Listen();
}

void StartupScenes::BuildSplash() {
    Runtime::Current().BeginBuild();
    GameObject* root = GameObject::Create(kSplashRoot);
    root->AddComponent<UiRect>();
    auto* canvas = root->AddComponent<UiCanvas>();
    canvas->sortingOrder = kSplashSortingOrder;
    UiRect* rootRect = root->GetComponent<UiRect>();

    UiRect* back = UiRect::Create("Backdrop", rootRect);
    back->Stretch();
    back->gameObject()->AddComponent<UiImage>()->color = kBackdrop;

    // The logo: the film's finished mark, up from the first frame.
    UiImage* logo = Picture(rootRect, "Logo");
    logo->SetSprite(std::make_shared<ImageData>(SplashLogo::Still()));
    // The film's surface, shown once the film runs.
    UiImage* raw = Picture(rootRect, "RawImage");
    raw->gameObject()->SetActive(false);

    UiText* title = MatchScreens::Label(rootRect, "Title", "TOUCHLINE", 64.0f, {0.0f, -596.0f},
                                        {900.0f, 80.0f});
    title->fontStyle = FontStyle::BOLD;
    title->color = {0.96f, 0.97f, 0.94f, 1.0f};
    UiText* line = MatchScreens::Label(rootRect, "Subtitle", "FOOTBALL", 24.0f, {0.0f, -662.0f},
                                       {600.0f, 36.0f});
    line->color = {0.55f, 0.8f, 0.6f, 1.0f};
    // The word mark comes up as the ring settles in the film.
    for (UiText* t : {title, line}) {
        t->gameObject()->AddComponent<UiCanvasGroup>()->alpha = 0.0f;
        Tween::Alpha(t->gameObject(), 1.0f, 0.5f)
            .From(0.0f)
            .Delay(SplashLogo::kBallLands + 0.4f)
            .IgnoreTimeScale();
    }

    // The whole screen is one button: a click or a tap goes straight on (keys too).
    UiRect* skip = UiRect::Create("Skip", rootRect);
    skip->Stretch();
    skip->gameObject()->AddComponent<UiImage>()->color = glm::vec4(0.0f);

    auto* video = root->AddComponent<VideoPlayer>();
    video->frameRate = SplashLogo::kFrameRate;
    video->frameCount = SplashLogo::kFrames;
    video->frameSize = {SplashLogo::kWidth, SplashLogo::kHeight};
    video->generator = [](int frame, ImageData& out) { SplashLogo::Paint(frame, out); };

    auto* sound = root->AddComponent<AudioSource>();
    sound->setClip(Resources::Find<AudioClip>(Sounds::kSplashIntro));

    auto* play = root->AddComponent<SplashScreenPlay>();
    play->logo = logo;
    play->rawImage = raw;
    play->videoPlayer = video;
    play->audioSource = sound;
    skip->gameObject()->AddComponent<UiButton>()->onClick.AddListener([play] { play->bye(); });
    Runtime::Current().EndBuild();
}

void StartupScenes::BuildPlugin() {
    Runtime::Current().BeginBuild();
    // The loading overlay covers the moment this scene lasts (until the advertising layer
    // has started).
    if (auto loading = InstantiateMenuManager::Template("loadingMenu")) {
        GameObject::Instantiate(*loading);
    }
    GameObject::Create(kPluginScene)->AddComponent<PluginSceneLoader>();
    Runtime::Current().EndBuild();
}

}  // namespace tl
