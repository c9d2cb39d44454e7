/*
 * Finds the point nearest to the origin on a simplex of up to four corners, as weights that blend
 * those corners. Each added corner picks the case for an edge, a face or a tetrahedron, where the
 * larger cases fall back on the smaller ones. The same weights applied to the obstacle's points
 * give the matching place on the obstacle, so both arrays must stay in step.
 */
#include "engine/physics/geometry/Simplex.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

glm::dvec3 Simplex::Add(const glm::dvec3& corner, const glm::dvec3& onObstacle) {
    corners[count] = corner;
    obstaclePoints[count] = onObstacle;
    const Weights found = count == 0   ? Weights(1, 0, 0, 0)
                          : count == 1 ? NearestOnEdge(0, 1)
                          : count == 2 ? NearestOnFace(0, 1, 2)
                                       : NearestOnTetrahedron();
    const int last = count;
    count = 0;
    weights = Weights(0);
    for (int i = 0; i <= last; ++i) {
        // Dropping corners without weight leaves at most three, which makes room for the next.
        // Copying forwards is safe, as `count` never passes `i`.
        if (found[i] <= 0) continue;
        corners[count] = corners[i];
        obstaclePoints[count] = obstaclePoints[i];
        weights[count++] = found[i];
    }
    return corners * weights;
}

glm::dvec3 Simplex::NearestOnObstacle() const { return obstaclePoints * weights; }

double Simplex::SquaredDistance(const Weights& of) const {
    const glm::dvec3 point = corners * of;
    return glm::dot(point, point);
}

Simplex::Weights Simplex::NearestOnEdge(int a, int b) const {
    const glm::dvec3 edge = corners[b] - corners[a];
    const double squared = glm::dot(edge, edge);
    Weights found(0);
    // Corners at -1 and 3 on one axis give 4 / 16 = 0.25 for `b`, which lands on the origin. If
    // both corners coincide, `a` takes all the weight.
    found[b] = squared > 0 ? std::clamp(-glm::dot(corners[a], edge) / squared, 0.0, 1.0) : 0;
    found[a] = 1 - found[b];
    return found;
}

Simplex::Weights Simplex::NearestOnFace(int a, int b, int c) const {
    const int face[] = {a, b, c, a, b};
    const glm::dvec3 normal = glm::cross(corners[b] - corners[a], corners[c] - corners[a]);
    const double squared = glm::dot(normal, normal);
    const bool flat = squared < 1e-18;

    Weights inside(0), outside(0);
    double best = INFINITY;
    for (int i = 0; i < 3; ++i) {
        const int from = face[i + 1], to = face[i + 2];
        // A negative share means that the origin projects beyond the edge opposite this corner, so
        // that edge is tried. A flat face has no usable normal and tries all three.
        inside[face[i]] = flat ? -1 : glm::dot(normal, glm::cross(corners[from], corners[to])) / squared;
        if (inside[face[i]] >= 0) continue;
        const Weights onEdge = NearestOnEdge(from, to);
        if (const double distance = SquaredDistance(onEdge); distance < best) {
            best = distance;
            outside = onEdge;
        }
    }
    return std::isinf(best) ? inside : outside;
}

// If the origin is enclosed, all weights are zero, which also gives the origin.
Simplex::Weights Simplex::NearestOnTetrahedron() const {
    Weights found(0);
    double best = INFINITY;
    for (int apex = 0; apex < 4; ++apex) {
        const int a = (apex + 1) % 4, b = (apex + 2) % 4, c = (apex + 3) % 4;
        const glm::dvec3 normal = glm::cross(corners[b] - corners[a], corners[c] - corners[a]);
        const double apexSide = glm::dot(normal, corners[apex] - corners[a]);
        // Skips a face when the origin lies on the same side as the apex: 2 for the apex and -3
        // for the corner give -6. A nearly flat tetrahedron can't tell sides, so its faces are
        // tried regardless.
        if (std::abs(apexSide) > 1e-12 && apexSide * glm::dot(normal, corners[a]) < 0) continue;
        const Weights onFace = NearestOnFace(a, b, c);
        if (const double distance = SquaredDistance(onFace); distance < best) {
            best = distance;
            found = onFace;
        }
    }
    return found;
}

} // namespace Torvane
