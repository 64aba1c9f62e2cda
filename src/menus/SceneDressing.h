// SceneDressing: the small components that animate the stadium, the menus and the victory
// scene, take temporary effects away again and show the frame rate. None of them changes
// the game's state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/MeshData.h"
#include "platform/Object.h"

namespace tl {

class CoreGame;
class UiImage;
class UiText;
struct Material;

// Plays a sprite sheet of tilesX x tilesY cells, spriteCount of them, on an image's UV rect.
class UVScrollForCrowd : public Component {
public:
    Ref<UiImage> spriteSheet;  // the image showing the sheet
    int spriteCount = 16;
    int uvAnimationTileX = 4;
    int uvAnimationTileY = 4;
    float framesPerSecond = 8.0f;
    double startTime = 0.0;

    // The sheet's cell at `seconds` since startTime (-1 when the sheet cannot play), and
    // the UV rect {x, y, width, height} of a cell, y from the image's top.
    int CellAt(double seconds);
    static glm::vec4 CellRect(int cell, int tilesX, int tilesY);

    void Start() override;
    void Update() override;
};

// Cycles a list of pictures on an image every DelayInSwitch seconds of game time.
class TextureSwitcher : public Component {
public:
    Ref<UiImage> CrowdMat;
    std::vector<std::shared_ptr<const ImageData>> crowd;
    float DelayInSwitch = 0.5f;
    int index = 0;

    void StartCrowd();  // a running cycle is cancelled first
    void StopCrowd();
    void Start() override;
    void OnDestroy() override;

private:
    void Next();
    uint64_t cycle_ = 0;
};

// Cycles shirts on an image while enabled.
class SpriteChanger : public Component {
public:
    std::vector<std::shared_ptr<const ImageData>> shirtsList;
    Ref<UiImage> actualShirt;
    float CelebrationSpeed = 0.5f;
    int index = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Next();
    uint64_t cycle_ = 0;
};

// Every child dances one of the "dance_1".."dance_3" animations.
class DancingGirlsManager : public Component {
public:
    int danceNumber = 0;  // the one drawn
    void Awake() override;
};

// Shows up to three stars one after the other.
class StarWonController : public Component {
public:
    std::vector<GameObject*> starFX;  // three
    int starsToSpawn = 0;             // 0..3
    float delay = 0.4f;
    float currentDelay = 0.0f;
    int currentStar = 0;
    bool isEnd = false;

    void Start() override;
    void Update() override;
};

class DestroyMe : public Component {  // gone 2.1 s of real time after it is made
public:
    static constexpr float kSeconds = 2.1f;
    void Awake() override;
};

class DestroySelf : public Component {  // hidden 4 s after it first shows
public:
    static constexpr float kSeconds = 4.0f;
    void Start() override;
};

class DestroyEffects : public Component {  // gone 5 s after it first shows
public:
    static constexpr float kSeconds = 5.0f;
    void Start() override;
};

// Points a marker where the user's stick points, in the match's frame.
class RotateSelector : public Component {
public:
    CoreGame* coreGame = nullptr;
    void Start() override;
    void FixedUpdate() override;
};

// Scales a sprite of spriteSize to cover an orthographic view of half-height cameraSize.
class AutoStretchSprite : public Component {
public:
    bool KeepAspectRatio = true;
    bool ExecuteOnUpdate = true;
    float cameraSize = 5.0f;
    glm::vec2 spriteSize{1.0f};
    glm::vec2 screenSize{1280.0f, 720.0f};

    static glm::vec2 CoverScale(float cameraSize, glm::vec2 screen, glm::vec2 sprite, bool keepAspect);
    void Start() override;
    void FixedUpdate() override;

private:
    void Stretch();
};

class MeshSelectionScript : public Component {
public:
    void SelectMesh(std::shared_ptr<const MeshData> me);
};

// "FPS = 59.94": the frame rate over the last half second, scaled by the time scale.
class FPSTest : public Component {
public:
    float updateInterval = 0.5f;
    float accum = 0.0f;
    int frames = 0;
    float fpsRate = 0.0f;
    float timeleft = 0.5f;
    Ref<UiText> label;

    static std::string Text(float fps);
    void Start() override;
    void Update() override;
};

}  // namespace tl
