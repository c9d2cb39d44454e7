/*
 * Declares the settings and the running state behind a replicated pose: three models that hold
 * options and three controls that act on them. Each control keeps a reference to its model, so the
 * model has to outlive it, and a changed setting counts from the next call. The controls do not
 * look at synchronizeEnabled; their caller has to. A control starts from the value it is given and
 * then holds the newest one sent or received.
 */
#pragma once

#include "engine/core/Enum.h"
#include "engine/maths/Vector.h"

#include <cstdint>
#include <vector>

namespace Torvane {

class Fields;
class NetworkDataStream;

// EstimatedSpeed works from stored positions and needs nothing extra in the stream, while
// SynchronizeValues needs the owner's speeds there.
NAMED_ENUM(PositionInterpolateOptions, int, Disabled, FixedSpeed, EstimatedSpeed, SynchronizeValues, Lerp);
NAMED_ENUM(PositionExtrapolateOptions, int, Disabled, SynchronizeValues, EstimateSpeedAndTurn, FixedSpeed);
NAMED_ENUM(RotationInterpolateOptions, int, Disabled, RotateTowards, Slerp);
NAMED_ENUM(ScaleInterpolateOptions, int, Disabled, MoveTowards, Lerp);

struct NetworkTransformPositionModel {
    using InterpolateOptions = PositionInterpolateOptions;
    using ExtrapolateOptions = PositionExtrapolateOptions;

    bool synchronizeEnabled = false;
    bool teleportEnabled = true;
    float teleportIfDistanceGreaterThan = 3;
    InterpolateOptions interpolateOption = InterpolateOptions::SynchronizeValues;
    float interpolateMoveTowardsSpeed = 1;
    // Multiplied by the frame time to give a fraction of the remaining way, unlike
    // interpolateMoveTowardsSpeed, which is a distance per second.
    float interpolateLerpSpeed = 15;
    ExtrapolateOptions extrapolateOption = ExtrapolateOptions::Disabled;
    float extrapolateSpeed = 1;
    // Adds the ping to the time that is looked ahead; it has no effect while extrapolation is
    // disabled.
    bool extrapolateIncludingRoundTripTime = true;
    // Interpolation by EstimatedSpeed uses this history too: more positions average the speed over
    // more updates but make it slower to follow a change.
    int extrapolateNumberOfStoredPositions = 1;
    // Lines between where a remote copy is and where its owner had it, while the debug tools ask for them.
    bool drawErrorGizmo = true;

    void Describe(Fields& f);
    bool SynchronizesSpeed() const;
};

struct NetworkTransformRotationModel {
    using InterpolateOptions = RotationInterpolateOptions;

    bool synchronizeEnabled = false;
    InterpolateOptions interpolateOption = InterpolateOptions::Slerp;
    float interpolateRotateTowardsSpeed = 360;
    float interpolateLerpSpeed = 25;

    void Describe(Fields& f);
};

struct NetworkTransformScaleModel {
    using InterpolateOptions = ScaleInterpolateOptions;

    bool synchronizeEnabled = false;
    InterpolateOptions interpolateOption = InterpolateOptions::Disabled;
    float interpolateMoveTowardsSpeed = 1;
    // Lerp needs a value above zero here: at zero the fraction is zero and the scale stays where
    // it is.
    float interpolateLerpSpeed = 0;

    void Describe(Fields& f);
};

// Sends a position, or follows the one that is received.
class NetworkTransformPositionControl {
public:
    NetworkTransformPositionControl(const NetworkTransformPositionModel& model, Vector3 startPosition)
        : model(model), networkPosition(startPosition) {}

    Vector3 NetworkPosition() const { return networkPosition; }
    Vector3 OldestStoredNetworkPosition() const;
    void SetSynchronizedValues(Vector3 speed, float turnSpeed);

    // Where a remote copy goes in this frame.
    Vector3 UpdatePosition(Vector3 position);
    Vector3 GetExtrapolatedPositionOffset() const;

    void OnSendData(Vector3 position, NetworkDataStream& stream);
    void OnReceiveData(const NetworkDataStream& stream);

private:
    // Compared with squared lengths, so it stands for a length of about 0.003.
    static constexpr float MinVectorSqrMagnitude = 0.00001f;

    Vector3 Interpolate(Vector3 position, Vector3 target);
    void MarkSerialized();

    const NetworkTransformPositionModel& model;
    // Server time of the last send or receipt, in ticks; extrapolation counts from it.
    int64_t lastSerializeTime = 0;
    Vector3 networkPosition, synchronizedSpeed;
    // The delay is in seconds and is spent by the first UpdatePosition after a receipt.
    float synchronizedTurnSpeed = 0, synchronizeExtraDelay = 0;
    // Oldest first. The current networkPosition is not in it, except after the first update, which
    // is stored as its own predecessor.
    std::vector<Vector3> oldNetworkPositions;
    // Starts true, so that a copy with interpolation disabled stays put until something has
    // arrived.
    bool updatedPositionAfterOnSerialize = true;
};

// Sends a rotation, or follows the one that is received.
class NetworkTransformRotationControl {
public:
    NetworkTransformRotationControl(const NetworkTransformRotationModel& model, Quaternion startRotation)
        : model(model), networkRotation(EulerAngles(startRotation)) {}

    Quaternion NetworkRotation() const { return Euler(networkRotation); }
    Quaternion GetRotation(Quaternion rotation) const;

    void OnSendData(Quaternion rotation, NetworkDataStream& stream);
    void OnReceiveData(const NetworkDataStream& stream);

private:
    const NetworkTransformRotationModel& model;
    // Kept as Euler angles, the form in which it travels; the quaternion is rebuilt on request.
    Vector3 networkRotation;
};

// Sends a scale, or follows the one that is received.
class NetworkTransformScaleControl {
public:
    NetworkTransformScaleControl(const NetworkTransformScaleModel& model, Vector3 startScale)
        : model(model), networkScale(startScale) {}

    Vector3 NetworkScale() const { return networkScale; }
    Vector3 GetScale(Vector3 scale) const;

    void OnSendData(Vector3 scale, NetworkDataStream& stream);
    void OnReceiveData(const NetworkDataStream& stream);

private:
    const NetworkTransformScaleModel& model;
    Vector3 networkScale;
};

} // namespace Torvane
