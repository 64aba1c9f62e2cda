// Crowd: fills the seats it is asked to, in the right colours at the right ends, the same
// way every time.
#include <gtest/gtest.h>

#include "content/Crowd.h"
#include "content/Kits.h"
#include "content/Stadium.h"

namespace tl {
namespace {

// Vertices whose colour is within `tol` of `c`, ignoring brightness jitter by comparing
// hue-ish direction.
int NearColour(const MeshData& m, const glm::vec3& c, float tol) {
    int n = 0;
    const glm::vec3 want = glm::normalize(c);
    for (const glm::vec4& v : m.colors) {
        const glm::vec3 got(v);
        if (glm::length(got) < 1e-3f) continue;
        if (glm::length(glm::normalize(got) - want) < tol) ++n;
    }
    return n;
}

TEST(CrowdTest, HomeFansFillTheirEndAndVisitorsTheOther) {
    const Stadium::Parts& p = Stadium::Geometry(1);
    const KitColors& red = Kits::Kit(2);
    const KitColors& blue = Kits::Kit(3);
    const auto crowd = Crowd::Build(p.rows, p.crowdDensity, red, blue);
    // Quarter 1 is behind the +z goal (home), quarter 3 behind the -z goal (visitors).
    const MeshData& home = *crowd[1];
    const MeshData& away = *crowd[3];
    EXPECT_GT(NearColour(home, red.shirt, 0.15f), 5 * NearColour(home, blue.shirt, 0.15f));
    EXPECT_GT(NearColour(away, blue.shirt, 0.15f), 5 * NearColour(away, red.shirt, 0.15f));
}

TEST(CrowdTest, DensityDecidesHowManySeatsAreTaken) {
    const Stadium::Parts& p = Stadium::Geometry(0);
    size_t seats = 0;
    for (const SeatRow& r : p.rows) {
        float len = 0.0f;
        for (size_t i = 0; i + 1 < r.points.size(); ++i)
            len += glm::length(r.points[i + 1] - r.points[i]);
        seats += static_cast<size_t>(len / r.spacing);
    }
    EXPECT_EQ(Crowd::Count(p.rows, 0.0f), 0);
    const int full = Crowd::Count(p.rows, 1.0f);
    EXPECT_NEAR(full, static_cast<double>(seats), seats * 0.01 + p.rows.size());
    const int half = Crowd::Count(p.rows, 0.5f);
    EXPECT_GT(half, full / 4);
    EXPECT_LT(half, full * 3 / 4);
    EXPECT_LT(Crowd::Count(p.rows, 0.5f), Crowd::Count(p.rows, 0.8f));
}

TEST(CrowdTest, TheSameMatchGetsTheSameCrowd) {
    const Stadium::Parts& p = Stadium::Geometry(2);
    const auto a = Crowd::Build(p.rows, p.crowdDensity, Kits::Kit(4), Kits::Kit(7));
    const auto b = Crowd::Build(p.rows, p.crowdDensity, Kits::Kit(4), Kits::Kit(7));
    for (size_t q = 0; q < a.size(); ++q) {
        EXPECT_EQ(a[q]->positions, b[q]->positions);
        EXPECT_EQ(a[q]->colors, b[q]->colors);
    }
}

}  // namespace
}  // namespace tl
