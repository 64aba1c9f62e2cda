// InGameCameraScript: the view-preset camera that places the main camera during a match.
// It follows the ball from one of three views ("TV", "Goal-Goal", "Side-Line") placed by
// marker objects, and moves to fixed markers for the kick-off, corners, the goal framing
// and the celebration. The camera button (or the "Camera" key) cycles the views.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace tl {

class Ball;
class Camera;
class CoreGame;
class GameObject;
class UiText;

class InGameCameraScript : public Component {
public:
    // View numbers (`playingCondition`), which are also the markers they move.
    static constexpr int kSideLine = 1;
    static constexpr int kTV = 7;
    static constexpr int kGoalGoal = 8;
    static constexpr int kMarkerCount = 10;
    static constexpr float kZoomedIn = 40.0f;   // field of view in play, degrees
    static constexpr float kZoomedOut = 50.0f;  // at corners, and to find the user's man
    // How far inside the picture's edge the user's footballer stands (viewport units,
    // negative outside it or behind the camera).
    float UserFootballerEdge() const;

    CoreGame* core = nullptr;                 // the match controller
    std::vector<Transform*> camPositions;     // markers 0..9 (made when the scene has none)
    Transform* myTransform = nullptr;         // the camera object
    Transform* target = nullptr;              // followed: the ball's shadow, the scorer
    int playingCondition = kTV;               // the view in force
    UiText* playingConditionLabel = nullptr;  // names the view in force
    bool isImediateLerp = false;              // jump straight to the goal framing
    float tIme = 0.0f;                        // this frame's share of the way to a marker

    // The view button: 1 -> 7 "TV", 7 -> 8 "Goal-Goal", 8 -> 1 "Side-Line".
    void changeCameraState();
    // The name of the view in force ("TV" from the start).
    const std::string& playingConditionText() const { return label_; }
    static const char* ViewName(int playingCondition);

    // Builds the ten default markers of the match pitch under a "CameraPositions" object.
    static std::vector<Transform*> MakeDefaultMarkers();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Playing(float tvOffset, bool onlyLook);
    void MoveTowards(const Vec3& point, float t);
    void TurnTowards(const Quat& rotation, float t);
    void LookAtPlay();
    Transform* Marker(int index) const;
    void SetLabel(int playingCondition);

    Camera* camera_ = nullptr;
    Ball* ball_ = nullptr;
    std::string label_ = "TV";
};

}  // namespace tl
