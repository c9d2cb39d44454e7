#pragma once

#include "engine/render/components/Camera.h"
#include "net/replication/objects/NetworkBehaviour.h"
#include "net/replication/sync/NetworkTransformControls.h"

#include <optional>
#include <vector>

namespace Torvane {

// Replicates the local pose of a view's own object. The view finds it by itself: it is not one of the listeners.
class NetworkTransformView : public NetworkBehaviour {
public:
    // The owner's speed is whatever moves the object between this component's update and its late update.
    static constexpr int HookOrder = -90;
    // Whether remote copies whose model asks for it draw their error lines on the main camera.
    static inline bool drawErrorGizmos = false;

    NetworkTransformPositionModel positionModel;
    NetworkTransformRotationModel rotationModel;
    NetworkTransformScaleModel scaleModel;

    void Describe(Fields& f) override;

    Vector3 RealVelocity() const;
    float RealTurnSpeed() const;
    void SetSynchronizedValues(Vector3 speed, float turnSpeed);
    Vector3 GetReplicatedPosition() const { return positionControl->NetworkPosition(); }

private:
    void WhenCreated() override;
    void WhenEnabled() override;
    void Update() override;
    void LateUpdate() override;
    void OnSendData(NetworkDataStream& stream) override;
    void OnReceiveData(NetworkDataStream& stream) override;

    void RememberPose();
    void Follow();
    void AddErrorGizmo();
    void DrawErrorGizmo();

    struct GizmoLine {
        Camera::Line line;
        double until;
    };

    std::optional<NetworkTransformPositionControl> positionControl;
    std::optional<NetworkTransformRotationControl> rotationControl;
    std::optional<NetworkTransformScaleControl> scaleControl;
    bool receivedNetworkUpdate = false, firstTake = true;
    Vector3 prevPosition;
    float prevAngle = 0;
    std::vector<GizmoLine> errorGizmoLines;
    Ref<Camera> gizmoCamera;
};

} // namespace Torvane
