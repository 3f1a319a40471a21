/*
 * Builds each primitive at both levels of detail and checks its geometry without a renderer:
 * bounds, unit normals, winding and, for some solids, volume. It also checks that the names of
 * primitives and surface textures are looked up regardless of case.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/PrimitiveMesh.h"
#include "platform/render/SurfaceTexture.h"

namespace qh {
namespace {

// Expected bounds of the unit mesh. The capsule is twice as tall as it is wide, and the quad is
// flat at z = 0.
struct Case {
    Primitive primitive;
    Vec3 min, max;
};

TEST(PrimitiveMeshTest, UnitSizedClosedAndWoundOutward) {
    const Case cases[] = {
        {Primitive::Box, Vec3(-0.5f), Vec3(0.5f)},
        {Primitive::Cylinder, Vec3(-0.5f), Vec3(0.5f)},
        {Primitive::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {Primitive::Sphere, Vec3(-0.5f), Vec3(0.5f)},
        {Primitive::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases)
        for (const MeshDetail detail : {kFullDetail, kCoarseDetail}) {
            SCOPED_TRACE(std::string(PrimitiveName(c.primitive)) +
                         (detail.segments == kCoarseDetail.segments ? " coarse" : ""));
            const MeshData m = BuildPrimitiveMesh(c.primitive, detail);
            ASSERT_FALSE(m.indices.empty());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            // Starts inside out, so the first vertex replaces both corners.
            Vec3 lo(1e9f), hi(-1e9f);
            for (const MeshVertex& v : m.vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            }
            EXPECT_LT(glm::distance(lo, c.min), 1e-4f);
            EXPECT_LT(glm::distance(hi, c.max), 1e-4f);

            // Every face points away from the centre (the quad: towards -z); the signed
            // volume of a closed solid is its volume, which is positive only if all wind alike.
            float volume = 0;
            for (size_t i = 0; i < m.indices.size(); i += 3) {
                const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                           d = m.vertices[m.indices[i + 2]].position;
                // The cross product follows the winding order, not the stored normals. The solids
                // are convex around the origin, so a face is outward when this vector points the
                // same way as its centroid.
                const Vec3 n = glm::cross(b - a, d - a);
                const Vec3 centroid = (a + b + d) / 3.0f;
                if (c.primitive == Primitive::Quad)
                    EXPECT_LT(n.z, 0.0f);
                else
                    EXPECT_GT(glm::dot(n, centroid), 0.0f);
                // Signed volume of the tetrahedron between the face and the origin; the sum over a
                // closed mesh is the volume it encloses.
                volume += glm::dot(a, glm::cross(b, d)) / 6.0f;
            }
            // A cut of fewer facets holds a little less of the round solid.
            const float slack = detail.segments == kCoarseDetail.segments ? 0.05f : 0.02f;
            // Exact volumes at diameter and height 1: the box has 1, the sphere π / 6 = 0.5236 and
            // the cylinder π / 4 = 0.7854. Flat facets cut inside the curve, so only the box gets
            // the tight tolerance.
            if (c.primitive == Primitive::Box) {
                EXPECT_NEAR(volume, 1.0f, 1e-4f);
            }
            if (c.primitive == Primitive::Sphere) {
                EXPECT_NEAR(volume, 0.5236f, slack);
            }
            if (c.primitive == Primitive::Cylinder) {
                EXPECT_NEAR(volume, 0.7854f, slack);
            }
        }
}

TEST(PrimitiveMeshTest, NamesRoundTripCaseInsensitively) {
    EXPECT_EQ(PrimitiveFromName("capsule"), Primitive::Capsule);
    EXPECT_EQ(PrimitiveFromName("QUAD"), Primitive::Quad);
    EXPECT_EQ(PrimitiveFromName("Cone"), std::nullopt);
    EXPECT_EQ(SurfaceTextureFromName("brick"), SurfaceTexture::Brick);
    EXPECT_EQ(SurfaceTextureFromName(""), std::nullopt);
    // Counts through the enum by number, so its values must run from 0 to kPrimitiveCount - 1
    // without gaps.
    for (int i = 0; i < kPrimitiveCount; ++i)
        EXPECT_EQ(PrimitiveFromName(PrimitiveName(static_cast<Primitive>(i))), static_cast<Primitive>(i));
}

}  // namespace
}  // namespace qh
