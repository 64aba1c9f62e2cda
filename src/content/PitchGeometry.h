// PitchGeometry: where the match pitch, its markings and its goals are, in the pitch frame
// (metres; y up, ground y = 0, goal to goal along z, touch lines parallel to z). The match
// code places its triggers, spots and colliders from these numbers and the art is drawn
// from them, so the two never disagree.
//
// The goals stand at z = -43 and z = +46: the pitch is 89 m long between the goal lines and
// its centre mark sits at the midpoint, z = +1.5, not at the origin. Every line position
// below is the centre of the painted line (lines are kLineWidth wide); the goal posts stand
// centred on the goal line, as wide as it.
#pragma once

#include <glm/glm.hpp>

namespace tl {

struct PitchGeometry {
    // ---- field ---------------------------------------------------------------------------
    static constexpr float kGoalLineMinZ = -43.0f;                   // the goal line at the -z end
    static constexpr float kGoalLineMaxZ = 46.0f;                    // the goal line at the +z end
    static constexpr float kLength = kGoalLineMaxZ - kGoalLineMinZ;  // 89
    static constexpr float kCentreX = 0.0f;
    static constexpr float kCentreZ = (kGoalLineMinZ + kGoalLineMaxZ) * 0.5f;  // 1.5
    static constexpr float kWidth = 58.0f;
    static constexpr float kHalfWidth = kWidth * 0.5f;
    static constexpr float kTouchLineMinX = kCentreX - kHalfWidth;  // -29
    static constexpr float kTouchLineMaxX = kCentreX + kHalfWidth;  // +29
    static constexpr float kLineWidth = 0.12f;
    static constexpr float kLineHeight = 0.012f;  // paint sits this far above the grass

    // ---- markings ------------------------------------------------------------------------
    static constexpr float kCentreCircleRadius = 9.15f;
    static constexpr float kSpotRadius = 0.15f;             // centre and penalty spots
    static constexpr float kPenaltyAreaDepth = 16.5f;       // from the goal line
    static constexpr float kPenaltyAreaHalfWidth = 20.16f;  // 16.5 m beside each post
    static constexpr float kGoalAreaDepth = 5.5f;
    static constexpr float kGoalAreaHalfWidth = 9.16f;    // 5.5 m beside each post
    static constexpr float kPenaltySpotDistance = 11.0f;  // from the goal line
    static constexpr float kPenaltyArcRadius = 9.15f;     // about the penalty spot
    static constexpr float kCornerArcRadius = 1.0f;
    static constexpr float kCornerFlagHeight = 1.5f;

    // ---- goals ---------------------------------------------------------------------------
    static constexpr float kGoalWidth = 7.32f;     // between the inner faces of the posts
    static constexpr float kGoalHeight = 2.44f;    // ground to the underside of the crossbar
    static constexpr float kPostDiameter = 0.12f;  // posts and crossbar are round
    static constexpr float kPostRadius = kPostDiameter * 0.5f;
    static constexpr float kPostCentreX = kGoalWidth * 0.5f + kPostRadius;  // |x| of posts: 3.72
    static constexpr float kCrossbarCentreY = kGoalHeight + kPostRadius;    // 2.50
    static constexpr float kGoalTopY = kGoalHeight + kPostDiameter;         // 2.56
    // The net: from the crossbar it runs back level to kNetTopDepth behind the goal line, then
    // slopes down to the ground kNetBottomDepth behind it; side nets close both ends. A thin
    // frame of tubes (kNetFrameRadius) holds its back edges.
    static constexpr float kNetTopDepth = 1.0f;
    static constexpr float kNetBottomDepth = 2.0f;
    static constexpr float kNetFrameRadius = 0.025f;
    static constexpr float kNetMeshSize = 0.12f;  // one square of the net

    // ---- the two ends --------------------------------------------------------------------
    // end 0 is the -z end, end 1 the +z end.
    static constexpr float GoalLineZ(int end) { return end == 0 ? kGoalLineMinZ : kGoalLineMaxZ; }
    // +1 or -1: the direction from the pitch out through this end's goal line.
    static constexpr float Outward(int end) { return end == 0 ? -1.0f : 1.0f; }
    // The end (0: -z, 1: +z) whose half of the pitch holds `z`.
    static constexpr int EndAt(float z) { return z > kCentreZ ? 1 : 0; }
    static glm::vec3 CentreMark() { return {kCentreX, 0.0f, kCentreZ}; }
    static glm::vec3 PenaltySpot(int end) {
        return {kCentreX, 0.0f, GoalLineZ(end) - Outward(end) * kPenaltySpotDistance};
    }
    // The middle of the goal mouth on the goal line.
    static glm::vec3 GoalCentre(int end) { return {kCentreX, 0.0f, GoalLineZ(end)}; }
    // Corners: side -1 is the -x touch line, +1 the +x touch line.
    static glm::vec3 Corner(int end, int side) {
        return {side < 0 ? kTouchLineMinX : kTouchLineMaxX, 0.0f, GoalLineZ(end)};
    }
    // Goal-kick spot: on the front line of the goal area, level with the goal.
    static glm::vec3 GoalKickSpot(int end) {
        return {kCentreX, 0.0f, GoalLineZ(end) - Outward(end) * kGoalAreaDepth};
    }
    static bool InsideField(const glm::vec3& p) {
        return p.x >= kTouchLineMinX && p.x <= kTouchLineMaxX && p.z >= kGoalLineMinZ &&
               p.z <= kGoalLineMaxZ;
    }
};

}  // namespace tl
