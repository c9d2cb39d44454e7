/*
 * Ties an object's local transform to the position, rotation and scale controls, in one of two
 * roles. For the owner, Update notes the pose, LateUpdate turns the movement since then into
 * speeds, and OnSendData writes the pose and, if the model wants them, those speeds. On a remote
 * copy, OnReceiveData stores new goals and Update moves the transform towards them. WhenCreated
 * has to come first, as the controls are used without a check that they exist.
 */
#include "net/replication/sync/NetworkTransformView.h"

namespace Torvane {

REGISTER(NetworkTransformView);

void NetworkTransformView::Describe(Fields& f) {
    f("positionModel", positionModel);
    f("rotationModel", rotationModel);
    f("scaleModel", scaleModel);
}

// Measured from the pose that RememberPose took, so for an owner it holds when asked later in the
// same frame: 0.1 units in 0.02 seconds give 5 a second. A frame without duration gives zero
// instead of a division by zero.
Vector3 NetworkTransformView::RealVelocity() const {
    return Time::Delta() > 0 ? (GetTransform()->Position() - prevPosition) / Time::Delta() : Vector3();
}

float NetworkTransformView::RealTurnSpeed() const {
    return Time::Delta() > 0 ? (prevAngle - GetTransform()->EulerAngles().y) / Time::Delta() : 0;
}

void NetworkTransformView::SetSynchronizedValues(Vector3 speed, float turnSpeed) {
    positionControl->SetSynchronizedValues(speed, turnSpeed);
}

void NetworkTransformView::WhenCreated() {
    const Transform& transform = *GetTransform();
    positionControl.emplace(positionModel, transform.LocalPosition());
    rotationControl.emplace(rotationModel, transform.LocalRotation());
    scaleControl.emplace(scaleModel, transform.LocalScale());
}

// Taking the pose anew keeps a move made while disabled from counting as speed, and firstTake
// makes the next received state apply at once.
void NetworkTransformView::WhenEnabled() {
    firstTake = true;
    RememberPose();
}

void NetworkTransformView::Update() {
    if (IsControlledDestroying()) return;
    // A remote copy keeps the pose it was placed in until something has been received.
    if (IsMine())
        RememberPose();
    else if (receivedNetworkUpdate)
        Follow();
}

// Runs after whatever has moved the object since Update; the next OnSendData sends the result.
void NetworkTransformView::LateUpdate() {
    if (IsMine() && !IsControlledDestroying()) SetSynchronizedValues(RealVelocity(), RealTurnSpeed());
}

void NetworkTransformView::OnSendData(NetworkDataStream& stream) {
    const Transform& transform = *GetTransform();
    // Receiving tests the same three flags, so both ends need the same settings for a part to be
    // carried over.
    if (positionModel.synchronizeEnabled) positionControl->OnSendData(transform.LocalPosition(), stream);
    if (rotationModel.synchronizeEnabled) rotationControl->OnSendData(transform.LocalRotation(), stream);
    if (scaleModel.synchronizeEnabled) scaleControl->OnSendData(transform.LocalScale(), stream);
}

void NetworkTransformView::OnReceiveData(NetworkDataStream& stream) {
    if (positionModel.synchronizeEnabled) positionControl->OnReceiveData(stream);
    if (rotationModel.synchronizeEnabled) rotationControl->OnReceiveData(stream);
    if (scaleModel.synchronizeEnabled) scaleControl->OnReceiveData(stream);
    // Comes before the first state is applied below, so that the lines show the gap as it was when
    // the update arrived.
    if (drawErrorGizmos && positionModel.drawErrorGizmo && !IsMine()) AddErrorGizmo();
    receivedNetworkUpdate = true;
    // A pose from before enabling is no useful start for smoothing, so the first state is taken
    // over whole.
    if (!std::exchange(firstTake, false)) return;

    Transform& transform = *GetTransform();
    if (positionModel.synchronizeEnabled) transform.SetLocalPosition(positionControl->NetworkPosition());
    if (rotationModel.synchronizeEnabled) transform.SetLocalRotation(rotationControl->NetworkRotation());
    if (scaleModel.synchronizeEnabled) transform.SetLocalScale(scaleControl->NetworkScale());
}

void NetworkTransformView::AddErrorGizmo() {
    constexpr double Seconds = 2;
    const Vector3 present = GetTransform()->Position(), up(0, 1, 0);
    Vector3 replicated = positionControl->NetworkPosition();
    if (const Ref<Transform> parent = GetTransform()->Parent()) replicated += parent->Position();
    const double now = Time::PreciseNow(), until = now + Seconds;
    // Expired lines are dropped here as well as when drawing, so the list does not keep growing
    // while no camera renders.
    std::erase_if(errorGizmoLines, [now](const GizmoLine& drawn) { return drawn.until < now; });
    errorGizmoLines.push_back({{replicated, present, Colors::Red}, until});
    errorGizmoLines.push_back({{present, present + up, Colors::Green}, until});
    errorGizmoLines.push_back({{replicated, replicated + up, Colors::Red}, until});
    // Subscribes once, to the first main camera found. Without one the lines wait, and the next
    // update tries again.
    if (!gizmoCamera && (gizmoCamera = Camera::Main()))
        gizmoCamera->Rendered.Add(this, &NetworkTransformView::DrawErrorGizmo);
}

void NetworkTransformView::DrawErrorGizmo() {
    std::erase_if(errorGizmoLines, [now = Time::PreciseNow()](const GizmoLine& drawn) { return drawn.until < now; });
    for (const GizmoLine& drawn : errorGizmoLines) gizmoCamera->DrawLine(drawn.line);
}

void NetworkTransformView::RememberPose() {
    prevPosition = GetTransform()->Position();
    prevAngle = GetTransform()->EulerAngles().y;
}

// Each step starts from the pose shown now, so the results build on one another from frame to
// frame. A part that is not synchronized is left to local code.
void NetworkTransformView::Follow() {
    Transform& transform = *GetTransform();
    if (positionModel.synchronizeEnabled)
        transform.SetLocalPosition(positionControl->UpdatePosition(transform.LocalPosition()));
    if (rotationModel.synchronizeEnabled)
        transform.SetLocalRotation(rotationControl->GetRotation(transform.LocalRotation()));
    if (scaleModel.synchronizeEnabled) transform.SetLocalScale(scaleControl->GetScale(transform.LocalScale()));
}

} // namespace Torvane
