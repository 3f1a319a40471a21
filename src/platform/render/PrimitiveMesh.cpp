/*
 * Builds the vertex and index lists of the unit shapes on the CPU, without touching GL.
 * BuildPrimitiveMesh picks the shape and drives one Builder, whose flat faces, caps and surfaces
 * of revolution append vertices and then join them by index. Each triangle passes through one
 * function that settles its winding from the vertex normals, so normals must be right before
 * indices are added. Shapes made of several parts simply append one after another to the same
 * mesh.
 */
#include "platform/render/PrimitiveMesh.h"

#include <cmath>
#include <numbers>

namespace qh {
namespace {

struct Builder {
    MeshData mesh;
    int segments;

    std::uint32_t Vertex(Vec3 p, Vec3 n) {
        mesh.vertices.push_back({p, n});
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    }
    // Keeps the outward winding whatever order the caller lists the corners in.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& v = mesh.vertices;
        // Only the sign of the dot product with this sum matters, so it is not normalised.
        const Vec3 n = v[a].normal + v[b].normal + v[c].normal;
        const Vec3 cross = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        // Compares a squared length, so the cutoff is a cross product about 1e-7 long. Testing for
        // exact zero would miss the top pole, where the float sine of pi is tiny but not 0.
        if (glm::dot(cross, cross) < 1e-14f) return;  // degenerate (at a pole)
        if (glm::dot(cross, n) < 0.0f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    void Face(Vec3 normal, Vec3 u, Vec3 v) {
        const Vec3 c = normal * 0.5f;
        // C++ may evaluate these four calls in any order, so the vertices may be stored in any
        // order; the returned indices still tie each corner to its place in the quad.
        Quad(Vertex(c - u - v, normal), Vertex(c + u - v, normal), Vertex(c + u + v, normal),
             Vertex(c - u + v, normal));
    }
    // A ring-by-ring surface of revolution: profile(t) gives (radius, y, normal radial, normal y).
    template <class Profile>
    void Revolve(int rings, Profile profile) {
        const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int r = 0; r <= rings; ++r) {
            const glm::vec4 p = profile(static_cast<float>(r) / rings);
            // The seam column is stored twice, at angle 0 and at a full turn, so the index step s
            // + 1 never has to wrap: 24 segments give 25 vertices a ring.
            for (int s = 0; s <= segments; ++s) {
                const float a = 2.0f * std::numbers::pi_v<float> * s / segments;
                const float ca = std::cos(a), sa = std::sin(a);
                Vertex({p.x * ca, p.y, p.x * sa}, glm::normalize(Vec3(p.z * ca, p.w, p.z * sa)));
            }
        }
        const std::uint32_t stride = segments + 1;
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < segments; ++s) {
                // Starting from `first` lets several surfaces share a mesh. With 24 segments and
                // first = 0, r = 1, s = 0 gives the quad 25, 26, 51, 50.
                const std::uint32_t i = first + r * stride + s;
                Quad(i, i + 1, i + stride + 1, i + stride);
            }
    }
    void Cap(float y, float radius) {
        const Vec3 n{0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f};
        const std::uint32_t centre = Vertex({0.0f, y, 0.0f}, n);
        const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
        // The rim gets vertices of its own because its normals point along y, while those of the
        // side point outwards.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * std::numbers::pi_v<float> * s / segments;
            Vertex({radius * std::cos(a), y, radius * std::sin(a)}, n);
        }
        for (int s = 0; s < segments; ++s) Triangle(centre, first + s, first + s + 1);
    }
};

constexpr float kPi = std::numbers::pi_v<float>;

glm::vec4 SpherePoint(float t, float radius, float yOffset) {
    const float polar = kPi * t;  // 0 at the bottom pole
    const float r = std::sin(polar), y = -std::cos(polar);
    return {radius * r, radius * y + yOffset, r, y};
}

}  // namespace

MeshData BuildPrimitiveMesh(Primitive primitive, MeshDetail detail) {
    Builder b{{}, detail.segments};
    const int rings = detail.rings;
    const Vec3 x{0.5f, 0, 0}, y{0, 0.5f, 0}, z{0, 0, 0.5f};
    switch (primitive) {
        case Primitive::Box:
            b.Face(kRight, z, y);
            b.Face(-kRight, z, y);
            b.Face(kUp, x, z);
            b.Face(-kUp, x, z);
            b.Face(kForward, x, y);
            b.Face(-kForward, x, y);
            break;
        case Primitive::Quad:
            b.Face(-kForward, x, y);
            // Face() puts the quad at normal*0.5; the quad lies in the xy plane itself.
            for (auto& v : b.mesh.vertices) v.position.z = 0.0f;
            break;
        case Primitive::Sphere:
            b.Revolve(rings, [](float t) { return SpherePoint(t, 0.5f, 0.0f); });
            break;
        case Primitive::Cylinder:
            b.Revolve(1, [](float t) { return glm::vec4(0.5f, t - 0.5f, 1.0f, 0.0f); });
            b.Cap(0.5f, 0.5f);
            b.Cap(-0.5f, 0.5f);
            break;
        case Primitive::Capsule:
            // Each half sphere sweeps half the polar range, centred at y = -0.5 and 0.5, with the
            // tube between them, so the capsule runs from y = -1 to 1.
            b.Revolve(rings / 2, [](float t) { return SpherePoint(t * 0.5f, 0.5f, -0.5f); });
            b.Revolve(1, [](float t) { return glm::vec4(0.5f, t - 0.5f, 1.0f, 0.0f); });
            b.Revolve(rings / 2, [](float t) { return SpherePoint(0.5f + t * 0.5f, 0.5f, 0.5f); });
            break;
    }
    // A member of a local is not moved implicitly on return; without std::move both vectors would
    // be copied.
    return std::move(b.mesh);
}

}  // namespace qh
