// The footballer mesh: well-formed skinned geometry of the right size, painted from the
// kit (patterns included), ten distinct hair styles on the head, the goalkeeper's gloves
// and sleeves, shared meshes per kit, the coarse stand-ins drawn far away, and dressing an
// object.
#include <cmath>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "content/HumanoidModel.h"
#include "content/HumanoidSkeleton.h"
#include "platform/MeshRenderer.h"
#include "support/TestRuntime.h"

namespace tl {
namespace {

// Checks the generated footballer meshes as plain data: arrays, weights, winding, sizes and vertex
// colours, in metres with the feet near height 0. Kit supplies a palette, HumanoidModel turns it
// into a mesh, and the helpers then search that mesh by height and distance from the middle. The
// coarse meshes go through the same helpers as the fine ones, so both are held to the same rules.
// Meshes are also compared by pointer, because equal requests must return the same shared object.
// Only the last test creates game objects and needs a runtime.
KitColors Kit(KitPattern pattern) {
    KitColors k;
    // The four colours set here lie far apart compared with the 0.001 tolerance of HasColor, so a
    // match names one part of the kit. Boots and skin keep their defaults.
    k.shirt = {0.9f, 0.1f, 0.1f};
    k.shirtTrim = {0.1f, 0.1f, 0.9f};
    k.shorts = {0.95f, 0.95f, 0.95f};
    k.socks = {0.1f, 0.6f, 0.1f};
    k.pattern = pattern;
    return k;
}

// Returns nothing because the ASSERT macros need a void function. A failed one leaves this helper
// only, and the calling test goes on.
void ExpectWellFormed(const MeshData& m, size_t minTriangles = 100) {
    const size_t n = m.vertexCount();
    ASSERT_GT(n, 0u);
    // The vertex arrays run in parallel, so one index must be valid in all of them.
    ASSERT_EQ(m.normals.size(), n);
    ASSERT_EQ(m.colors.size(), n);
    ASSERT_EQ(m.joints.size(), n);
    ASSERT_EQ(m.weights.size(), n);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Has to hold before the winding check below, which uses these indices to read positions and
    // normals.
    for (uint32_t i : m.indices) ASSERT_LT(i, n);
    for (size_t v = 0; v < n; ++v) {
        const glm::vec4& w = m.weights[v];
        // Weights that do not add up to 1 would scale the vertex towards or away from the origin
        // when it is skinned.
        ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-5f);
        for (int j = 0; j < 4; ++j) {
            // Checked for all four slots, even those of zero weight, since a skinning loop may
            // still look up their matrix.
            ASSERT_LT(m.joints[v][j], kHumanoidBoneCount);
            ASSERT_GE(w[j], 0.0f);
        }
        ASSERT_NEAR(glm::length(m.normals[v]), 1.0f, 1e-4f);
    }
    // Triangles face the way their vertex normals say (what back-face culling relies on).
    size_t facing = 0, tris = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                   c = m.positions[m.indices[i + 2]];
        const Vec3 face = glm::cross(b - a, c - a);
        // The cross product is twice the triangle's area, so this skips slivers with no usable
        // direction. They do not count towards the minimum either.
        if (glm::length(face) < 1e-10f) continue;
        ++tris;
        const Vec3 n3 =
            m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        // The sum of the three normals stands for the outward side; a positive product means the
        // corners are wound to face that way.
        if (glm::dot(face, n3) > 0.0f) ++facing;
    }
    EXPECT_GT(tris, minTriangles);
    EXPECT_EQ(facing, tris);
}

// Whether colour c appears between the heights (and at least xMin out from the middle).
bool HasColor(const MeshData& m, const glm::vec3& c, float yMin, float yMax, float xMin = 0.0f) {
    for (size_t v = 0; v < m.vertexCount(); ++v) {
        const float y = m.positions[v].y;
        // The height limits are inclusive, and the sideways distance ignores its sign, so a match
        // on either side of the body counts.
        if (y < yMin || y > yMax || std::fabs(m.positions[v].x) < xMin) continue;
        if (glm::length(glm::vec3(m.colors[v]) - c) < 1e-3f) return true;
    }
    return false;
}

TEST(HumanoidModel, BodyIsAWellFormedSkinnedFootballer) {
    const auto body = HumanoidModel::Body(Kit(KitPattern::Plain));
    ExpectWellFormed(*body);
    float top = -1.0f, bottom = 1.0f, width = 0.0f;
    for (const Vec3& p : body->positions) {
        top = std::fmax(top, p.y);
        bottom = std::fmin(bottom, p.y);
        // Half the width, measured from the middle: staying under 0.3 m means the arms hang down
        // in this pose instead of reaching out.
        width = std::fmax(width, std::fabs(p.x));
    }
    EXPECT_NEAR(top, 1.8f, 0.03f);
    EXPECT_NEAR(bottom, 0.0f, 0.02f);
    EXPECT_LT(width, 0.3f);
    // Every bone carries some of the body, so every skin matrix is used.
    std::set<int> used;
    for (size_t v = 0; v < body->vertexCount(); ++v) {
        for (int j = 0; j < 4; ++j) {
            // Slots of zero weight still hold a joint number, so counting them would credit bones
            // that move nothing.
            if (body->weights[v][j] > 0.0f) used.insert(body->joints[v][j]);
        }
    }
    EXPECT_EQ(used.size(), static_cast<size_t>(kHumanoidBoneCount));
}

TEST(HumanoidModel, KitColoursLandWhereTheyBelong) {
    const KitColors k = Kit(KitPattern::Plain);
    const auto body = HumanoidModel::Body(k);
    EXPECT_TRUE(HasColor(*body, k.shirt, 1.1f, 1.4f));
    EXPECT_TRUE(HasColor(*body, k.shorts, 0.75f, 0.9f));
    EXPECT_TRUE(HasColor(*body, k.socks, 0.15f, 0.45f));
    EXPECT_TRUE(HasColor(*body, k.boots, 0.0f, 0.08f));
    EXPECT_TRUE(HasColor(*body, k.skin, 1.6f, 1.75f));       // face
    EXPECT_FALSE(HasColor(*body, k.shirt, 0.0f, 0.9f));      // no shirt on the legs
    EXPECT_FALSE(HasColor(*body, k.shirtTrim, 1.1f, 1.4f));  // plain: no trim on the chest
}

TEST(HumanoidModel, PatternsPutTheTrimColourOnTheShirt) {
    for (KitPattern p :
         {KitPattern::VerticalStripes, KitPattern::Hoops, KitPattern::Sash, KitPattern::Halves}) {
        const KitColors k = Kit(p);
        const auto body = HumanoidModel::Body(k);
        EXPECT_TRUE(HasColor(*body, k.shirt, 1.05f, 1.4f)) << static_cast<int>(p);
        EXPECT_TRUE(HasColor(*body, k.shirtTrim, 1.05f, 1.4f)) << static_cast<int>(p);
    }
    // Halves: the wearer's right half in trim, the left in the shirt colour.
    const KitColors k = Kit(KitPattern::Halves);
    const auto body = HumanoidModel::Body(k);
    for (size_t v = 0; v < body->vertexCount(); ++v) {
        const Vec3& q = body->positions[v];
        // Looks at the chest from 3 to 12 cm out on either side. A vertex at x = 0.05 must have
        // the trim colour and one at -0.05 the shirt colour, while those at 0.02, beside the seam,
        // or at 0.15 are passed over.
        if (q.y < 1.05f || q.y > 1.4f || std::fabs(q.x) > 0.12f || std::fabs(q.x) < 0.03f) continue;
        const glm::vec3 c(body->colors[v]);
        EXPECT_LT(glm::length(c - (q.x > 0.0f ? k.shirtTrim : k.shirt)), 1e-3f);
    }
}

TEST(HumanoidModel, TenDistinctHairStylesOnTheHead) {
    std::set<size_t> shapes;
    for (int i = 0; i < HumanoidModel::kHairStyles; ++i) {
        SCOPED_TRACE(i);
        const auto hair = HumanoidModel::Hair(i, glm::vec3(0.2f, 0.1f, 0.05f));
        ExpectWellFormed(*hair);
        float top = 0.0f;
        for (size_t v = 0; v < hair->vertexCount(); ++v) {
            ASSERT_EQ(hair->joints[v][0], kHead);
            // Exactly 1 on the first slot: the hair follows the head rigidly and does not stretch
            // with the neck.
            ASSERT_EQ(hair->weights[v][0], 1.0f);
            top = std::fmax(top, hair->positions[v].y);
        }
        EXPECT_GT(top, 1.8f);  // it covers the crown
        EXPECT_LT(top, 2.0f);
        // Packs vertex count and height in millimetres into one key: 500 vertices with the top at
        // 1.85 m give 501850. Styles that agree in both would share a key and make the set too
        // small.
        shapes.insert(hair->vertexCount() * 1000 + static_cast<size_t>(top * 1000.0f));
    }
    EXPECT_EQ(shapes.size(), static_cast<size_t>(HumanoidModel::kHairStyles));
    // Style numbers wrap round, so 12 is style 2 of the ten, and the same shared mesh must come
    // back.
    EXPECT_EQ(HumanoidModel::Hair(12, glm::vec3(0.1f)), HumanoidModel::Hair(2, glm::vec3(0.1f)));
}

TEST(HumanoidModel, GoalkeeperHasGlovesAndLongSleeves) {
    const KitColors k = Kit(KitPattern::Plain);
    const auto keeper = HumanoidModel::Body(k, true);
    const auto outfield = HumanoidModel::Body(k, false);
    ExpectWellFormed(*keeper);
    // The 0.17 m limit leaves out the trunk, which has shirt colour at this height whatever the
    // sleeves are like.
    EXPECT_TRUE(HasColor(*keeper, k.shirt, 1.0f, 1.1f, 0.17f));     // sleeves down the forearm
    EXPECT_FALSE(HasColor(*outfield, k.shirt, 1.0f, 1.1f, 0.17f));  // bare forearms
    auto handWidth = [](const MeshData& m) {
        float w = 0.0f;
        for (size_t v = 0; v < m.vertexCount(); ++v) {
            // Takes only vertices bound wholly to the hand, so the blended ones at the wrist do
            // not affect the measure.
            if (m.joints[v][0] == kRightHand && m.weights[v][0] == 1.0f) {
                w = std::fmax(w, m.positions[v].z);
            }
        }
        return w;
    };
    EXPECT_GT(handWidth(*keeper), handWidth(*outfield) * 1.2f);
}

size_t Triangles(const MeshData& m) { return m.indices.size() / 3; }

// Height of the mesh's highest and lowest points.
std::pair<float, float> Heights(const MeshData& m) {
    // Starting values outside the figure's range, so the first vertex replaces both.
    float top = -10.0f, bottom = 10.0f;
    for (const Vec3& p : m.positions) {
        top = std::fmax(top, p.y);
        bottom = std::fmin(bottom, p.y);
    }
    return {top, bottom};
}

TEST(HumanoidModel, CoarseStandInsKeepShapeKitAndSkinWithFarFewerTriangles) {
    struct Case {
        KitPattern pattern;
        bool goalkeeper;
    };
    const Case cases[] = {{KitPattern::Plain, false},         {KitPattern::VerticalStripes, false},
                          {KitPattern::Hoops, false},         {KitPattern::Sash, false},
                          {KitPattern::Halves, false},        {KitPattern::Plain, true}};
    for (const Case& c : cases) {
        // The last digit of the trace is 1 for the goalkeeper, and the digits before it are the
        // pattern.
        SCOPED_TRACE(static_cast<int>(c.pattern) * 10 + (c.goalkeeper ? 1 : 0));
        const KitColors k = Kit(c.pattern);
        const auto fine = HumanoidModel::Body(k, c.goalkeeper);
        // `coarse` is a callable that may be unset, so it is tested before it is called.
        ASSERT_TRUE(fine->coarse);
        const auto coarse = fine->coarse();
        ASSERT_TRUE(coarse);
        // Asking for the coarse body directly and going through the fine one must lead to the same
        // object, or the mesh would be stored twice.
        EXPECT_EQ(coarse, HumanoidModel::Body(k, c.goalkeeper, true));  // made once
        EXPECT_EQ(coarse, fine->coarse());
        EXPECT_FALSE(coarse->coarse);  // no stand-in of a stand-in
        ExpectWellFormed(*coarse);
        // Multiplies before dividing to stay in whole numbers: a fine body of 1000 triangles
        // allows at most 599 here.
        EXPECT_LT(Triangles(*coarse), Triangles(*fine) * 6 / 10);
        // The same figure: height and feet where the fine one has them.
        const auto [fineTop, fineBottom] = Heights(*fine);
        const auto [top, bottom] = Heights(*coarse);
        EXPECT_NEAR(top, fineTop, 0.02f);
        EXPECT_NEAR(bottom, fineBottom, 0.02f);
        // Posed by the same skeleton: every bone still carries some of it.
        std::set<int> used;
        for (size_t v = 0; v < coarse->vertexCount(); ++v) {
            for (int j = 0; j < 4; ++j) {
                if (coarse->weights[v][j] > 0.0f) used.insert(coarse->joints[v][j]);
            }
        }
        EXPECT_EQ(used.size(), static_cast<size_t>(kHumanoidBoneCount));
        // The kit reads the same from the stands, patterns included.
        EXPECT_TRUE(HasColor(*coarse, k.shirt, 1.05f, 1.4f));
        // Compared with the fine mesh rather than with true, because the plain kit shows no trim
        // on the chest.
        EXPECT_EQ(HasColor(*coarse, k.shirtTrim, 1.05f, 1.4f),
                  HasColor(*fine, k.shirtTrim, 1.05f, 1.4f));
        EXPECT_TRUE(HasColor(*coarse, k.shorts, 0.75f, 0.9f));
        EXPECT_TRUE(HasColor(*coarse, k.socks, 0.15f, 0.45f));
        EXPECT_TRUE(HasColor(*coarse, k.skin, 1.6f, 1.75f));
        if (c.goalkeeper) {
            EXPECT_TRUE(HasColor(*coarse, k.shirt, 1.0f, 1.1f, 0.17f));
        }
    }
    for (int i = 0; i < HumanoidModel::kHairStyles; ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 color(0.2f, 0.1f, 0.05f);
        const auto fine = HumanoidModel::Hair(i, color);
        ASSERT_TRUE(fine->coarse);
        const auto coarse = fine->coarse();
        // Hair has far fewer triangles than a body, so the minimum drops from 100 to 40.
        ExpectWellFormed(*coarse, 40);
        EXPECT_LT(Triangles(*coarse), Triangles(*fine));
        EXPECT_NEAR(Heights(*coarse).first, Heights(*fine).first, 0.02f);  // still on the crown
        for (size_t v = 0; v < coarse->vertexCount(); ++v) ASSERT_EQ(coarse->joints[v][0], kHead);
    }
}

TEST(HumanoidModel, MeshesAreSharedPerKitAndDressingAddsRenderers) {
    const KitColors a = Kit(KitPattern::Hoops);
    KitColors b = a;
    // One changed colour must be enough for a separate mesh; otherwise two teams could end up
    // sharing a shirt.
    b.shirt = {0.2f, 0.2f, 0.2f};
    EXPECT_EQ(HumanoidModel::Body(a), HumanoidModel::Body(a));
    EXPECT_NE(HumanoidModel::Body(a), HumanoidModel::Body(b));
    EXPECT_NE(HumanoidModel::Body(a), HumanoidModel::Body(a, true));

    // Created before the first game object, which the mesh checks above do not need.
    test::TestRuntime t;
    GameObject* root = GameObject::Create("Footballer");
    const std::vector<GameObject*> hair = HumanoidModel::Dress(*root, a);
    ASSERT_EQ(hair.size(), 10u);
    EXPECT_EQ(root->GetComponent<SkinnedMeshRenderer>()->mesh, HumanoidModel::Body(a));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(hair[static_cast<size_t>(i)]->name(), "Hair" + std::to_string(i));
        // Dressing leaves all ten styles hidden, so none shows until one is activated.
        EXPECT_FALSE(hair[static_cast<size_t>(i)]->activeSelf());
        EXPECT_EQ(hair[static_cast<size_t>(i)]->transform().parent(), &root->transform());
        EXPECT_NE(hair[static_cast<size_t>(i)]->GetComponent<SkinnedMeshRenderer>(), nullptr);
    }
}

}  // namespace
}  // namespace tl
