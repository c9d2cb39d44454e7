/*
 * Keeps an object's local pose and works out its world pose only when somebody reads it. A setter
 * goes through `Invalidate`, which marks this transform and those below it as stale and tells
 * their observers. A reader goes through `Refresh`, which brings the parent up to date first and
 * then composes the matrix, the rotation and a new version. World-space setters convert into the
 * parent's space and end in the local setters, so every move takes the same path.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

namespace Torvane {

Ref<SceneObject> Transform::Host() const { return &host; }

Ref<Transform> Transform::Parent() const { return host.Parent() ? host.Parent()->GetTransform() : nullptr; }

// Null for an object without a parent, and also when the parent has its `scene` set: such a parent
// adds nothing to the world pose.
const Transform* Transform::ParentTransform() const {
    return host.parent && !host.parent->scene ? &host.parent->transform : nullptr;
}

Vector3 Transform::LocalEulerAngles() const { return Torvane::EulerAngles(LocalRotation()); }

void Transform::SetLocalPosition(const Vector3& position) {
    // Reading through `LocalPosition` first lets an awaited source apply its pose. Were the field
    // written directly, that pose would come later and overwrite the new position.
    if (position == LocalPosition()) return;
    localPosition = position;
    Invalidate();
}

// A rotation is kept normalised, and normalising can move its last bits: the one that was set last, set again, is no
// move, nor is one that normalises to the rotation kept.
void Transform::SetLocalRotation(const Quaternion& rotation) {
    if (rotation == LocalRotation()) return;
    const Quaternion normalized = Normalized(rotation);
    if (normalized == LocalRotation()) return;
    localRotation = normalized;
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (scale == LocalScale()) return;
    localScale = scale;
    Invalidate();
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }

Quaternion Transform::Rotation() const {
    Refresh();
    return worldRotation;
}

Vector3 Transform::EulerAngles() const { return Torvane::EulerAngles(Rotation()); }

Vector3 Transform::WorldScale() const {
    // Multiplied anew on each call and not cached. Under a parent scaled by 2, a local scale of 3
    // gives 6.
    return ParentTransform() ? ParentTransform()->WorldScale() * LocalScale() : LocalScale();
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(ParentTransform() ? ParentTransform()->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is the parent's times the local one, so the parent's is taken off from the
    // left. With the parent at 90 degrees about an axis, a wanted 120 about the same axis leaves
    // 30.
    SetLocalRotation(ParentTransform() ? Inverse(ParentTransform()->Rotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }

void Transform::SetPose(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(const Vector3& point, const Vector3& up) {
    if (!Approximately(point, Position())) SetRotation(LookRotation(point - Position(), up));
}

void Transform::Rotate(const Vector3& degrees) { SetLocalRotation(LocalRotation() * Euler(degrees)); }

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = AngleAxis(degrees, axis);
    // Both arguments are worked out from the old pose before either is set. A half turn about Y
    // around (1, 0, 0) takes (3, 0, 0) to (-1, 0, 0).
    SetPose(point + turn * (Position() - point), turn * Rotation());
}

const Matrix4& Transform::LocalToWorld() const {
    Refresh();
    return localToWorld;
}

Matrix4 Transform::WorldToLocal() const { return Inverse(LocalToWorld()); }

Vector3 Transform::TransformPoint(const Vector3& local) const { return MultiplyPoint(LocalToWorld(), local); }

// Level by level, so that an axis scaled to nothing gives 0 and not NaN.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = ParentTransform() ? ParentTransform()->InverseTransformPoint(world) : world;
    Vector3 local = Inverse(LocalRotation()) * (inParent - LocalPosition());
    // The field can be read directly, as `LocalRotation` above has applied any awaited pose. With
    // a scale of (2, 1, 0), an offset of (4, 3, 4) gives (2, 3, 0).
    for (int axis = 0; axis < 3; ++axis) local[axis] = localScale[axis] == 0 ? 0 : local[axis] / localScale[axis];
    return local;
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const { return Inverse(Rotation()) * world; }

uint32_t Transform::Version() const {
    Refresh();
    return version;
}

void Transform::AddObserver(Ref<TransformObserver> observer) {
    // Observers are told only when a fresh transform turns stale. Without this, one added to a
    // stale transform would miss the next move.
    Refresh();
    std::erase(observers, nullptr);
    observers.push_back(observer);
}

void Transform::RemoveObserver(Ref<TransformObserver> observer) { std::erase(observers, observer); }

void Transform::AwaitPose(Ref<PoseSource> source) {
    awaited = source;
    // Marking the pose stale sends the next world read, here or below, through `Refresh` and so to
    // the source. Clearing the source needs no such mark.
    if (source) Invalidate();
}

void Transform::Invalidate() {
    // Already stale means that everything below is stale too and the observers have been told, so
    // several moves between two reads cost one walk.
    if (std::exchange(stale, true)) return;
    if (host.parent) --host.parent->transform.freshChildren;
    for (const Ref<TransformObserver>& observer : observers)
        if (observer) observer->WhenMoved();
    for (const std::unique_ptr<SceneObject>& child : host.children) {
        // Each fresh child takes itself off this count as it turns stale. If one child of a
        // hundred has been read, the walk ends right after that one.
        if (freshChildren == 0) break;
        child->transform.Invalidate();
    }
}

void Transform::Refresh() const {
    if (!stale) return;
    // Comes before the fields are read. The transform is still stale here, so setters called on it
    // by the source return early from `Invalidate`.
    Posed();
    localToWorld = ComposeMatrix(localPosition, localRotation, localScale);
    worldRotation = localRotation;
    if (const Transform* parent = ParentTransform()) {
        localToWorld = parent->LocalToWorld() * localToWorld;
        // The parent's rotation can be read as a field only because `LocalToWorld` on the line
        // before has refreshed it.
        worldRotation = parent->worldRotation * localRotation;
    }
    stale = false;
    if (host.parent) ++host.parent->transform.freshChildren;
    ++version;
}

} // namespace Torvane
