/*
 * Carries position, rotation and scale between an owner and its remote copies, with one control
 * for each. On the owner, OnSendData records the value and writes it to the stream; on a copy,
 * OnReceiveData stores the newest value as the goal, and a call in each frame moves the shown
 * value towards it as the model's options say. Position does more: it keeps earlier positions and
 * the time of the last update, from which it estimates speed and looks ahead. Sender and receiver
 * need the same speed options, as these decide whether speeds are in the stream.
 */
#include "net/replication/sync/NetworkTransformControls.h"

#include "engine/content/Fields.h"
#include "engine/core/Clock.h"
#include "engine/scene/Time.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/values/NetworkDataStream.h"
#include "net/transport/records/TransformViewData.h"

namespace Torvane {

namespace TransformKeys = NetworkBase::TransformViewDataKeys;

void NetworkTransformPositionModel::Describe(Fields& f) {
    f("synchronizeEnabled", synchronizeEnabled);
    f("teleportEnabled", teleportEnabled);
    f("teleportIfDistanceGreaterThan", teleportIfDistanceGreaterThan);
    f("interpolateOption", interpolateOption);
    f("interpolateMoveTowardsSpeed", interpolateMoveTowardsSpeed);
    f("interpolateLerpSpeed", interpolateLerpSpeed);
    f("extrapolateOption", extrapolateOption);
    f("extrapolateSpeed", extrapolateSpeed);
    f("extrapolateIncludingRoundTripTime", extrapolateIncludingRoundTripTime);
    f("extrapolateNumberOfStoredPositions", extrapolateNumberOfStoredPositions);
    f("drawErrorGizmo", drawErrorGizmo);
}

// Asked by both sending and receiving. Either use is enough, so a copy that extrapolates by the
// speeds gets them even if it interpolates in another way.
bool NetworkTransformPositionModel::SynchronizesSpeed() const {
    return extrapolateOption == ExtrapolateOptions::SynchronizeValues ||
           interpolateOption == InterpolateOptions::SynchronizeValues;
}

void NetworkTransformRotationModel::Describe(Fields& f) {
    f("synchronizeEnabled", synchronizeEnabled);
    f("interpolateOption", interpolateOption);
    f("interpolateRotateTowardsSpeed", interpolateRotateTowardsSpeed);
    f("interpolateLerpSpeed", interpolateLerpSpeed);
}

void NetworkTransformScaleModel::Describe(Fields& f) {
    f("synchronizeEnabled", synchronizeEnabled);
    f("interpolateOption", interpolateOption);
    f("interpolateMoveTowardsSpeed", interpolateMoveTowardsSpeed);
    f("interpolateLerpSpeed", interpolateLerpSpeed);
}

// Before the first update the history is empty and the current position stands in, which makes the
// travel computed from it zero.
Vector3 NetworkTransformPositionControl::OldestStoredNetworkPosition() const {
    return oldNetworkPositions.empty() ? networkPosition : oldNetworkPositions.front();
}

void NetworkTransformPositionControl::SetSynchronizedValues(Vector3 speed, float turnSpeed) {
    synchronizedSpeed = speed;
    synchronizedTurnSpeed = turnSpeed;
}

// The extra delay is cleared after Interpolate has used it, so a packet's delay is made up for in
// one frame only. Teleporting is judged by the distance left after interpolation, measured to the
// received position and not to the extrapolated target.
Vector3 NetworkTransformPositionControl::UpdatePosition(Vector3 position) {
    position = Interpolate(position, networkPosition + GetExtrapolatedPositionOffset());
    synchronizeExtraDelay = 0;
    const bool tooFar = Distance(position, networkPosition) > model.teleportIfDistanceGreaterThan;
    return model.teleportEnabled && tooFar ? networkPosition : position;
}

Vector3 NetworkTransformPositionControl::Interpolate(Vector3 position, Vector3 target) {
    using Option = PositionInterpolateOptions;
    const float dt = Time::Delta();
    switch (model.interpolateOption) {
    // Jumps to the target in the first frame after an update and then holds still until
    // MarkSerialized clears the flag again.
    case Option::Disabled: return std::exchange(updatedPositionAfterOnSerialize, true) ? position : target;
    case Option::FixedSpeed: return MoveTowards(position, target, dt * model.interpolateMoveTowardsSpeed);
    case Option::EstimatedSpeed: {
        if (oldNetworkPositions.empty()) return position;
        // Average travel per update times updates per second gives a speed. With three stored
        // positions and the oldest 0.6 away, a step is 0.2; at ten updates a second that is 2
        // units a second, or 0.04 in a frame of 0.02 seconds. The check above keeps the divisor
        // from being zero.
        const float step = Distance(networkPosition, OldestStoredNetworkPosition()) / float(oldNetworkPositions.size());
        return MoveTowards(position, target, dt * step * InstanceServerClient::Instance()->RegularDataSendRate());
    }
    case Option::SynchronizeValues:
        // Moves on at the owner's speed, and the Lerp at the end still works off the remaining
        // error. Once the owner stands and the copy is within about 0.003 units it snaps, where a
        // Lerp would go on creeping closer.
        if (SqrMagnitude(synchronizedSpeed) > MinVectorSqrMagnitude)
            position += synchronizedSpeed * (dt + synchronizeExtraDelay);
        else if (SqrMagnitude(target - position) <= MinVectorSqrMagnitude)
            return target;
        break;
    case Option::Lerp: break;
    }
    // At a speed of 15 and a frame of 0.02 seconds the factor is 0.3 of the remaining way.
    return Lerp(position, target, dt * model.interpolateLerpSpeed);
}

Vector3 NetworkTransformPositionControl::GetExtrapolatedPositionOffset() const {
    using Option = PositionExtrapolateOptions;
    if (model.extrapolateOption == Option::Disabled) return {};

    // The timestamps are subtracted as integers before the cast, since a float cannot hold a large
    // tick count exactly.
    float ahead =
        float(InstanceServerClient::Instance()->ServerTimestamp() - lastSerializeTime) / Clock::TicksPerSecond;
    if (model.extrapolateIncludingRoundTripTime) ahead += float(InstanceServerClient::Instance()->Ping()) / 1000;
    const Vector3 moved = networkPosition - OldestStoredNetworkPosition();
    switch (model.extrapolateOption) {
    // Bends the travel by the turn made in the same time: 0.5 seconds ahead, half a second of
    // movement is rotated about the y axis by half a second of turning.
    case Option::SynchronizeValues: return Euler(0, ahead * synchronizedTurnSpeed, 0) * (synchronizedSpeed * ahead);
    // With one stored position, a move of 0.2 at ten updates a second means 2 units a second, so
    // 0.1 seconds ahead adds 0.2.
    case Option::EstimateSpeedAndTurn: return moved * InstanceServerClient::Instance()->RegularDataSendRate() * ahead;
    default: return Normalized(moved) * model.extrapolateSpeed * ahead;
    }
}

void NetworkTransformPositionControl::OnSendData(Vector3 position, NetworkDataStream& stream) {
    networkPosition = position;
    for (uint8_t axis = 0; axis < 3; ++axis) stream.Send(TransformKeys::PositionX + axis, position[axis]);
    if (model.SynchronizesSpeed()) {
        const Vector4 speeds(synchronizedSpeed, synchronizedTurnSpeed);
        // The fourth value is the turn speed. The receiver reads it under its own key, so that key
        // has to follow directly on the three of the speed.
        for (uint8_t i = 0; i < 4; ++i)
            stream.Send(TransformKeys::SynchronizedSpeedX + i, FastSerializer::WriteFloatAsFixed11f12(speeds[i]));
    }
    MarkSerialized();
}

void NetworkTransformPositionControl::OnReceiveData(const NetworkDataStream& stream) {
    // Starts from the last position, so an axis that the stream leaves unwritten keeps its value.
    Vector3 received = networkPosition;
    for (uint8_t axis = 0; axis < 3; ++axis) stream.Receive(TransformKeys::PositionX + axis, received[axis]);
    if (model.SynchronizesSpeed()) {
        for (uint8_t axis = 0; axis < 3; ++axis)
            stream.ReceiveFixed11f12(TransformKeys::SynchronizedSpeedX + axis, synchronizedSpeed[axis]);
        stream.ReceiveFixed11f12(TransformKeys::SynchronizedTurnSpeed, synchronizedTurnSpeed);
        synchronizeExtraDelay = float(stream.LastPacketDelayMiliseconds()) * 0.001f;
    }

    // Stores the position about to be replaced, so this has to come before networkPosition is
    // overwritten. The very first update stores itself, which keeps the way from the start
    // position out of the speed estimate. With room for one, receiving A, B and C leaves A, then
    // A, then B in the history.
    oldNetworkPositions.push_back(oldNetworkPositions.empty() ? received : networkPosition);
    // A limit of zero empties the history each time, and EstimatedSpeed then leaves the copy where
    // it is.
    if (std::ssize(oldNetworkPositions) > model.extrapolateNumberOfStoredPositions)
        oldNetworkPositions.erase(oldNetworkPositions.begin());
    networkPosition = received;
    MarkSerialized();
}

void NetworkTransformPositionControl::MarkSerialized() {
    lastSerializeTime = InstanceServerClient::Instance()->ServerTimestamp();
    updatedPositionAfterOnSerialize = false;
}

// The result builds on the rotation passed in, so the caller has to feed back what it got in the
// frame before.
Quaternion NetworkTransformRotationControl::GetRotation(Quaternion rotation) const {
    switch (model.interpolateOption) {
    case RotationInterpolateOptions::RotateTowards:
        return RotateTowards(rotation, NetworkRotation(), model.interpolateRotateTowardsSpeed * Time::Delta());
    case RotationInterpolateOptions::Slerp:
        return Slerp(rotation, NetworkRotation(), model.interpolateLerpSpeed * Time::Delta());
    default: return NetworkRotation();
    }
}

// The owner keeps the angles as they are while copies get them in fixed point, so the two can
// differ slightly.
void NetworkTransformRotationControl::OnSendData(Quaternion rotation, NetworkDataStream& stream) {
    networkRotation = EulerAngles(rotation);
    for (uint8_t axis = 0; axis < 3; ++axis)
        stream.Send(TransformKeys::RotationX + axis, FastSerializer::WriteFloatAsFixedU9f7(networkRotation[axis]));
}

void NetworkTransformRotationControl::OnReceiveData(const NetworkDataStream& stream) {
    for (uint8_t axis = 0; axis < 3; ++axis)
        stream.ReceiveFixedU9f7(TransformKeys::RotationX + axis, networkRotation[axis]);
}

// Without one of the two gradual options the received scale is taken at once.
Vector3 NetworkTransformScaleControl::GetScale(Vector3 scale) const {
    switch (model.interpolateOption) {
    case ScaleInterpolateOptions::MoveTowards:
        return MoveTowards(scale, networkScale, model.interpolateMoveTowardsSpeed * Time::Delta());
    case ScaleInterpolateOptions::Lerp: return Lerp(scale, networkScale, model.interpolateLerpSpeed * Time::Delta());
    default: return networkScale;
    }
}

void NetworkTransformScaleControl::OnSendData(Vector3 scale, NetworkDataStream& stream) {
    networkScale = scale;
    for (uint8_t axis = 0; axis < 3; ++axis) stream.Send(TransformKeys::ScaleX + axis, scale[axis]);
}

void NetworkTransformScaleControl::OnReceiveData(const NetworkDataStream& stream) {
    for (uint8_t axis = 0; axis < 3; ++axis) stream.Receive(TransformKeys::ScaleX + axis, networkScale[axis]);
}

} // namespace Torvane
