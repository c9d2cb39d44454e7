#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class ParticleEmitter;
class PlayerController;
class Transform;

// One level of a level-of-detail group: its particles play while the camera is nearer than the square root of
// `sqrRange`.
struct LoD {
    Ref<ParticleEmitter> particleSystem;
    float sqrRange = 0;

    void Describe(Fields& f);
};

// Plays one of several particle systems by the camera's distance: the first level, in order, whose squared range
// is beyond the squared distance. A level that is left stops emitting and lets its particles finish.
class LoDGroup : public Component {
public:
    std::vector<LoD> loDs;
    bool applyToChildren = true;

    void Describe(Fields& f) override;

    void AssignCamera(Ref<PlayerController> player);
    int CurrentIndex() const { return currentIndex; }

private:
    void WhenCreated() override;
    void WhenEnabled() override;
    void Update() override;
    void WhenDestroyed() override;

    void StopAll();
    void Choose();
    void Play(int index);
    static Ref<Transform> CameraTransform();

    Ref<Transform> localCameraTransform;
    int currentIndex = -1;
    float sqrDistance = 0;
    // Taken from a pool, every level was started with its object: they are stopped and one is chosen again.
    bool rechoose = false;
    bool playerKnown = false;
};

} // namespace Torvane
