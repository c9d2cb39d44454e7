#pragma once

namespace Torvane {

// How fast and how far the camera draws back during a fast fall.
class SpeedCameraContainer {
public:
    void Init(float speed, float distance) {
        cameraZoomSpeed = speed;
        cameraZoomDistance = distance;
    }

    float CameraZoomSpeed() const { return cameraZoomSpeed; }
    float CameraZoomDistance() const { return cameraZoomDistance; }

private:
    float cameraZoomSpeed = 0, cameraZoomDistance = 0;
};

} // namespace Torvane
