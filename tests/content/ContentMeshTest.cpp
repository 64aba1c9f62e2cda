// Every mesh the content builds must be drawable: indices in range, unit normals, no NaN,
// no zero-area or back-wound triangles. Also the builder's own primitives under transforms.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "content/Balls.h"
#include "content/Crowd.h"
#include "content/GoalFrame.h"
#include "content/Kits.h"
#include "content/MeshBuilder.h"
#include "content/Pitch.h"
#include "content/Stadium.h"
#include "content/Weather.h"

namespace tl {
namespace {

// The ASSERT returns from this helper only, before the null mesh is dereferenced, so the calling
// test carries on with its next mesh. An empty mesh counts as a failure, so callers that allow one
// must skip it first.
void ExpectValid(const std::shared_ptr<const MeshData>& mesh, const std::string& what) {
    ASSERT_NE(mesh, nullptr) << what;
    EXPECT_GT(mesh->indices.size(), 0u) << what;
    std::string why;
    EXPECT_TRUE(MeshBuilder::Validate(*mesh, &why)) << what << ": " << why;
}

TEST(ContentMeshTest, BuilderPrimitivesAreValidUnderAnyTransform) {
    // The last transform has determinant -1 * 2 * 0.5 = -1, which turns triangles inside out
    // unless their index order is reversed. Its uneven scale also bends and stretches normals, so
    // they need correcting and renormalising to stay unit length.
    const glm::mat4 transforms[] = {
        glm::mat4(1.0f),
        glm::rotate(glm::translate(glm::mat4(1.0f), {3, 1, -2}), 0.7f, glm::vec3(0.3f, 1, 0.2f)),
        glm::scale(glm::mat4(1.0f), {-1.0f, 2.0f, 0.5f}),  // mirrored and squashed
    };
    for (size_t i = 0; i < std::size(transforms); ++i) {
        MeshBuilder mb;
        mb.transform = transforms[i];
        mb.Box({0, 0, 0}, {1, 2, 3});
        mb.Cylinder({0, 0, 0}, {0, 2, 1}, 0.5f, 0.2f, 12, true);
        mb.Capsule({1, 0, 0}, {1, 1.5f, 0}, 0.3f, 12);
        mb.Sphere({0, 3, 0}, 0.7f, 16, 8);
        mb.Plane(-1, -1, 1, 1, 0, 4, 3);
        // An open stepped profile along an L-shaped path with both flags off, then a square
        // profile round a square loop with both on. The loop's first point is not repeated at its
        // end.
        mb.Sweep({{0, 0}, {0, 1}, {1, 1}, {1, 2}}, {{0, 0, 0}, {5, 0, 0}, {5, 0, 5}}, false, false);
        mb.Sweep({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}},
                 true, true);
        mb.Extrude({{0, 0}, {1, 0}, {1.2f, 1}, {0, 1.4f}}, 0.5f);
        ExpectValid(mb.Build(), "primitives, transform " + std::to_string(i));
    }
}

TEST(ContentMeshTest, ValidateCatchesBrokenMeshes) {
    MeshBuilder mb;
    mb.Box({0, 0, 0}, {1, 1, 1});
    // Each case below damages its own copy in one way, so a rejection can be traced to that
    // defect.
    MeshData good = mb.data();
    std::string why;

    MeshData outOfRange = good;
    // With n positions the valid indices are 0 to n - 1, so n is the smallest bad value and
    // catches an off-by-one in the range check.
    outOfRange.indices[4] = static_cast<uint32_t>(good.positions.size());
    EXPECT_FALSE(MeshBuilder::Validate(outOfRange, &why));
    EXPECT_NE(why.find("range"), std::string::npos);

    MeshData nan = good;
    // Comparisons with NaN are false, so a test such as area < limit would let it through; it has
    // to be looked for explicitly.
    nan.positions[2].y = std::nanf("");
    EXPECT_FALSE(MeshBuilder::Validate(nan, &why));

    MeshData longNormal = good;
    longNormal.normals[0] *= 2.0f;
    EXPECT_FALSE(MeshBuilder::Validate(longNormal, &why));

    MeshData backwards = good;
    // Swapping two corners reverses the first triangle but leaves its area and stored normals
    // alone, so only comparing winding with normals can reveal it.
    std::swap(backwards.indices[1], backwards.indices[2]);
    EXPECT_FALSE(MeshBuilder::Validate(backwards, &why));
    EXPECT_NE(why.find("back-wound"), std::string::npos);
}

TEST(ContentMeshTest, PitchGoalsAndBallsAreValid) {
    // Grounds are numbered from 1 to kGroundCount inclusive, while stadiums below count from 0.
    for (int g = 1; g <= Pitch::kGroundCount; ++g) {
        ExpectValid(Pitch::GrassMesh(g), "grass " + std::to_string(g));
    }
    ExpectValid(Pitch::LinesMesh(), "lines");
    ExpectValid(Pitch::CornerFlagsMesh(), "corner flags");
    ExpectValid(GoalFrame::PostsMesh(), "posts");
    ExpectValid(GoalFrame::BackFrameMesh(), "back frame");
    ExpectValid(GoalFrame::NetMesh(), "net");
    ExpectValid(Balls::Mesh(), "ball");
}

TEST(ContentMeshTest, EveryStadiumAndItsCrowdAreValid) {
    for (int v = 0; v < Stadium::kCount; ++v) {
        const Stadium::Parts& p = Stadium::Geometry(v);
        const std::string name = "stadium " + std::to_string(v);
        ExpectValid(p.stands, name + " stands");
        ExpectValid(p.roofs, name + " roofs");
        ExpectValid(p.lamps, name + " lamps");
        ExpectValid(p.boards, name + " boards");
        ExpectValid(p.boardFrames, name + " board frames");
        ExpectValid(p.surround, name + " surround");
        // The crowd is seated on these rows, so without them the test stops here.
        ASSERT_FALSE(p.rows.empty()) << name;
        const auto crowd = Crowd::Build(p.rows, p.crowdDensity, Kits::Kit(1), Kits::Kit(2));
        ASSERT_EQ(crowd.size(), size_t(Crowd::kQuarters));
        for (size_t q = 0; q < crowd.size(); ++q) {
            if (crowd[q]->indices.empty()) continue;  // a stadium may leave an end empty
            ExpectValid(crowd[q], name + " crowd quarter " + std::to_string(q));
        }
    }
}

TEST(ContentMeshTest, TheSnowAndRainAreValid) {
    for (Weather::Kind kind : {Weather::Kind::SNOW, Weather::Kind::RAIN}) {
        const auto mesh = Weather::Mesh(kind);
        ExpectValid(mesh, kind == Weather::Kind::SNOW ? "snow" : "rain");
        // This compares pointers, not contents, so an identical mesh built afresh would fail.
        EXPECT_EQ(mesh, Weather::Mesh(kind));  // built once, shared
    }
}

}  // namespace
}  // namespace tl
