// GoalFrame: the goal as the players see it: round white posts and crossbar, the thin back
// frame, and a net of see-through mesh with depth. Dimensions come from PitchGeometry; the
// colliders and triggers are the match code's. Meshes are shared by both goals.
#pragma once

#include <memory>

#include "platform/MeshData.h"

namespace tl {

class GameObject;
class Transform;

class GoalFrame {
public:
    GoalFrame() = delete;

    // In the goal's own frame: the goal mouth is centred on x = 0 on the goal line z = 0 and
    // the net runs back towards +z.
    static std::shared_ptr<const MeshData> PostsMesh();      // posts and crossbar
    static std::shared_ptr<const MeshData> BackFrameMesh();  // thin tubes holding the net
    static std::shared_ptr<const MeshData> NetMesh();        // roof, back and side nets
    static std::shared_ptr<ImageData> NetTexture();          // one net square, tiling

    // Builds the goal of `end` (0: the -z end, 1: the +z end) with its net facing out of the
    // pitch: a root "GoalFrame<end>" with children "Frame", "BackFrame" and "Net".
    static GameObject* Create(int end, Transform* parent = nullptr);
};

}  // namespace tl
