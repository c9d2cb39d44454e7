#pragma once

#include <glm/glm.hpp>

namespace Torvane {

// Up to four corners of the difference of two convex volumes, closing in on the origin. It works in doubles,
// because floats tilt the normal between a small capsule and a large floor enough to make the capsule stumble.
class Simplex {
public:
    // Returns the point nearest to the origin, and forgets the corners that have no share in it.
    glm::dvec3 Add(const glm::dvec3& corner, const glm::dvec3& onObstacle);
    glm::dvec3 NearestOnObstacle() const;

private:
    using Weights = glm::dvec4;

    Weights NearestOnEdge(int a, int b) const;
    Weights NearestOnFace(int a, int b, int c) const;
    Weights NearestOnTetrahedron() const;
    double SquaredDistance(const Weights& of) const;

    glm::dmat4x3 corners{0}, obstaclePoints{0};
    Weights weights;
    int count = 0;
};

} // namespace Torvane
