// The painted pitch and the goal frame agree with PitchGeometry, the numbers the match code
// places its triggers and colliders by.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "content/GoalFrame.h"
#include "content/Pitch.h"
#include "content/PitchGeometry.h"

namespace tl {
namespace {

using G = PitchGeometry;
constexpr float kEps = 1e-3f;

std::vector<PitchMarking> Of(PitchMarking::Kind kind) {
    std::vector<PitchMarking> out;
    for (const PitchMarking& m : Pitch::Markings()) {
        if (m.kind == kind) out.push_back(m);
    }
    return out;
}

bool HasLine(float x0, float z0, float x1, float z1) {
    for (const PitchMarking& m : Of(PitchMarking::Kind::Line)) {
        const bool same = std::abs(m.a.x - x0) < kEps && std::abs(m.a.z - z0) < kEps &&
                          std::abs(m.b.x - x1) < kEps && std::abs(m.b.z - z1) < kEps;
        const bool reversed = std::abs(m.b.x - x0) < kEps && std::abs(m.b.z - z0) < kEps &&
                              std::abs(m.a.x - x1) < kEps && std::abs(m.a.z - z1) < kEps;
        if (same || reversed) return true;
    }
    return false;
}

TEST(PitchGeometryTest, TheFieldIsThePitchFrameOfTheMatch) {
    EXPECT_FLOAT_EQ(G::kGoalLineMinZ, -43.0f);
    EXPECT_FLOAT_EQ(G::kGoalLineMaxZ, 46.0f);
    EXPECT_FLOAT_EQ(G::kCentreZ, 1.5f);
    EXPECT_FLOAT_EQ(G::kLength, 89.0f);
    // The keepers' second-half homes stand just inside their goal lines.
    EXPECT_TRUE(G::InsideField({0, 0, -42.85f}));
    EXPECT_TRUE(G::InsideField({0, 0, 45.76f}));
    EXPECT_LT(-42.85f - G::kGoalLineMinZ, 0.5f);
    EXPECT_LT(G::kGoalLineMaxZ - 45.76f, 0.5f);
}

TEST(PitchGeometryTest, BoundaryAndHalfwayLinesRunWhereTheConstantsSay) {
    const float x0 = G::kTouchLineMinX, x1 = G::kTouchLineMaxX;
    const float z0 = G::kGoalLineMinZ, z1 = G::kGoalLineMaxZ;
    EXPECT_TRUE(HasLine(x0, z0, x0, z1));
    EXPECT_TRUE(HasLine(x1, z0, x1, z1));
    EXPECT_TRUE(HasLine(x0, z0, x1, z0));
    EXPECT_TRUE(HasLine(x0, z1, x1, z1));
    EXPECT_TRUE(HasLine(x0, G::kCentreZ, x1, G::kCentreZ));
}

TEST(PitchGeometryTest, AreasSpotsAndArcsAtBothEnds) {
    for (int end = 0; end < 2; ++end) {
        SCOPED_TRACE(end);
        const float gz = G::GoalLineZ(end), in = -G::Outward(end);
        const float pz = gz + in * 16.5f, az = gz + in * 5.5f;
        EXPECT_TRUE(HasLine(-20.16f, pz, 20.16f, pz));  // 16.5 m beside each post
        EXPECT_TRUE(HasLine(-20.16f, gz, -20.16f, pz));
        EXPECT_TRUE(HasLine(-9.16f, az, 9.16f, az));
        EXPECT_TRUE(HasLine(9.16f, gz, 9.16f, az));
        const glm::vec3 spot = G::PenaltySpot(end);
        EXPECT_NEAR(std::abs(spot.z - gz), 11.0f, kEps);
        bool spotPainted = false, arcFound = false;
        for (const PitchMarking& m : Of(PitchMarking::Kind::Spot)) {
            spotPainted |= glm::length(m.centre - spot) < kEps;
        }
        for (const PitchMarking& m : Of(PitchMarking::Kind::Arc)) {
            if (glm::length(m.centre - spot) > kEps) continue;
            arcFound = true;
            EXPECT_NEAR(m.radius, 9.15f, kEps);
            // Both ends of the penalty arc meet the penalty area's front line, and the arc
            // bulges away from the goal.
            for (float a : {m.angle0, m.angle1}) {
                EXPECT_NEAR(spot.z + std::sin(a) * m.radius, pz, 0.01f);
            }
            const float mid = (m.angle0 + m.angle1) * 0.5f;
            EXPECT_GT((spot.z + std::sin(mid) * m.radius - pz) * in, 3.0f);
        }
        EXPECT_TRUE(spotPainted);
        EXPECT_TRUE(arcFound);
    }
}

TEST(PitchGeometryTest, CentreCircleAndCornerArcs) {
    int centre = 0, corners = 0;
    for (const PitchMarking& m : Of(PitchMarking::Kind::Arc)) {
        if (glm::length(m.centre - G::CentreMark()) < kEps) {
            ++centre;
            EXPECT_NEAR(m.radius, 9.15f, kEps);
            EXPECT_NEAR(m.angle1 - m.angle0, 2.0f * 3.14159265f, 1e-4f);
        }
        for (int end = 0; end < 2; ++end) {
            for (int side = -1; side <= 1; side += 2) {
                const glm::vec3 c = G::Corner(end, side);
                if (glm::length(m.centre - c) > kEps) continue;
                ++corners;
                EXPECT_NEAR(m.radius, 1.0f, kEps);
                EXPECT_NEAR(m.angle1 - m.angle0, 3.14159265f * 0.5f, 1e-4f);
                // The quarter circle lies inside the field.
                const float mid = (m.angle0 + m.angle1) * 0.5f;
                EXPECT_TRUE(G::InsideField(c + glm::vec3(std::cos(mid), 0, std::sin(mid)) * 0.9f));
            }
        }
    }
    EXPECT_EQ(centre, 1);
    EXPECT_EQ(corners, 4);
}

TEST(PitchGeometryTest, PaintedLinesStayOnTheFieldAndAboveTheGrass) {
    const auto lines = Pitch::LinesMesh();
    const float margin = G::kLineWidth;  // half a width, plus the run past the ends
    int onCircle = 0;
    for (const glm::vec3& p : lines->positions) {
        EXPECT_GE(p.x, G::kTouchLineMinX - margin);
        EXPECT_LE(p.x, G::kTouchLineMaxX + margin);
        EXPECT_GE(p.z, G::kGoalLineMinZ - margin);
        EXPECT_LE(p.z, G::kGoalLineMaxZ + margin);
        EXPECT_NEAR(p.y, G::kLineHeight, 1e-5f);
        const float r = glm::length(glm::vec2(p.x - G::kCentreX, p.z - G::kCentreZ));
        if (std::abs(r - 9.15f) <= G::kLineWidth * 0.5f + 1e-4f) ++onCircle;
    }
    EXPECT_GT(onCircle, 100);  // the centre circle's ring
}

TEST(PitchGeometryTest, GoalFrameMatchesTheGoalDimensions) {
    const auto posts = GoalFrame::PostsMesh();
    float innerX = std::numeric_limits<float>::max(), top = 0.0f, crossbarUnderside = 10.0f;
    for (const glm::vec3& p : posts->positions) {
        // Tubes have vertices only at their ends: the posts' feet below 1 m, their tops and
        // the crossbar's rings above.
        if (p.y < 1.0f) innerX = std::min(innerX, std::abs(p.x));
        if (p.y > 1.0f) crossbarUnderside = std::min(crossbarUnderside, p.y);
        top = std::max(top, p.y);
    }
    EXPECT_NEAR(innerX * 2.0f, G::kGoalWidth, 1e-3f);       // 7.32 between the posts
    EXPECT_NEAR(crossbarUnderside, G::kGoalHeight, 1e-3f);  // 2.44 under the bar
    EXPECT_NEAR(top, G::kGoalHeight + G::kPostDiameter, 1e-3f);
    // The net stays behind the goal line, within its stated depth.
    for (const glm::vec3& p : GoalFrame::NetMesh()->positions) {
        EXPECT_GE(p.z, -1e-4f);
        EXPECT_LE(p.z, G::kNetBottomDepth + 0.11f);  // plus the belly of the back net
        EXPECT_LE(std::abs(p.x), G::kPostCentreX + 1e-4f);
    }
}

}  // namespace
}  // namespace tl
