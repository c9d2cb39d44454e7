#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Vector.h"

#include <cstdint>
#include <vector>

namespace Torvane {

class SceneObject;
class Transform;

// Hears of a change to an object's world pose: once, and not again until somebody has read that pose.
// The call comes in the middle of the change, so it should only take a note.
class TransformObserver {
public:
    virtual void WhenMoved() = 0;

protected:
    ~TransformObserver() = default;
};

// Has local poses ready for some transforms, and works them out only if one of them is used.
class PoseSource {
public:
    // Poses at least the transform that is used, and first calls `AwaitPose(nullptr)` on each that it poses.
    virtual void ApplyPose(const Transform& used) = 0;

protected:
    ~PoseSource() = default;
};

// An object's pose relative to its parent. The world pose is worked out when it is read.
class Transform : public Object {
public:
    explicit Transform(SceneObject& host) : host(host) {}
    Transform(const Transform&) = delete;

    Ref<SceneObject> Host() const;
    Ref<Transform> Parent() const;

    const Vector3& LocalPosition() const { return Posed().localPosition; }
    const Quaternion& LocalRotation() const { return Posed().localRotation; }
    const Vector3& LocalScale() const { return Posed().localScale; }
    Vector3 LocalEulerAngles() const;
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    Quaternion Rotation() const;
    Vector3 EulerAngles() const;
    // The product of the scales down the hierarchy, which ignores skew.
    Vector3 WorldScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetEulerAngles(const Vector3& degrees);
    void SetPose(const Vector3& position, const Quaternion& rotation);

    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    void LookAt(const Vector3& point, const Vector3& up = {0, 1, 0});
    // About the object's own axes.
    void Rotate(const Vector3& degrees);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);

    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;

    // Differs after every change of the world pose, for those who would rather ask than be told.
    uint32_t Version() const;
    void AddObserver(Ref<TransformObserver> observer);
    void RemoveObserver(Ref<TransformObserver> observer);
    // The source is called before this transform, or the world pose of one below it, is next read or written.
    void AwaitPose(Ref<PoseSource> source);

private:
    friend class SceneObject;

    const Transform& Posed() const {
        if (PoseSource* source = awaited.Get()) source->ApplyPose(*this);
        return *this;
    }
    const Transform* ParentTransform() const;
    void Invalidate();
    void Refresh() const;

    SceneObject& host;
    Vector3 localPosition{0}, localScale{1};
    Quaternion localRotation{1, 0, 0, 0};
    std::vector<Ref<TransformObserver>> observers;
    Ref<PoseSource> awaited;

    // If an object is stale, so are all below it.
    mutable bool stale = true;
    mutable uint32_t version = 0;
    // How many of the children are not stale: a move passes by the others, which have not been read since the last.
    mutable uint32_t freshChildren = 0;
    mutable Matrix4 localToWorld{1};
    mutable Quaternion worldRotation{1, 0, 0, 0};
};

} // namespace Torvane
