#pragma once

#include "engine/core/Enum.h"
#include "engine/physics/colliders/Collider.h"

namespace Torvane {

// A solid collider around a point of its object's space. Sizes are scaled with the object.
class ConvexCollider : public Collider {
public:
    void Describe(Fields& f) override;

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value);

protected:
    Vector3 WorldCenter() const { return GetTransform()->TransformPoint(center); }
    Vector3 AbsoluteScale() const { return glm::abs(GetTransform()->WorldScale()); }

private:
    Vector3 center;
};

class BoxCollider : public ConvexCollider {
public:
    void Describe(Fields& f) override;
    WorldShape BuildShape() const override;

    Vector3 Size() const { return size; }
    void SetSize(Vector3 value);

private:
    Vector3 size{1};
};

// Grows with the largest of its object's scales.
class SphereCollider : public ConvexCollider {
public:
    void Describe(Fields& f) override;
    WorldShape BuildShape() const override;

    float Radius() const { return radius; }
    void SetRadius(float value);

private:
    float radius = 0.5f;
};

NAMED_ENUM(CapsuleAxis, int, X, Y, Z);

// Its height includes the two caps.
class CapsuleCollider : public ConvexCollider {
public:
    void Describe(Fields& f) override;
    WorldShape BuildShape() const override;

    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    CapsuleAxis Axis() const { return axis; }

protected:
    Convex CapsuleAlong(Vector3 worldAxis) const;

private:
    float radius = 0.5f, height = 2;
    CapsuleAxis axis = CapsuleAxis::Y;
};

} // namespace Torvane
