#pragma once

#include "engine/scene/Component.h"
#include "net/replication/objects/NetworkBehaviour.h"
#include "visuals/skins/SnapPointType.h"

#include <map>
#include <vector>

namespace Torvane {

// An attachment point: its object's transform is the place.
class SnapPoint : public Component {
public:
    SnapPointType type = SnapPointType::None;

    void Describe(Fields& f) override { f("type", type); }
};

// An actor's attachment points: its own, and its skin's once the skin is set up. Of two of a type the first counts.
class SnapController : public NetworkBehaviour, public ISnapable, public ITransformable {
public:
    Event<> OnSnapPointsInited;

    void Describe(Fields& f) override;
    void OnValidate() override;

    // Appends the skin's points and tells whoever waits for them.
    void Init(const std::vector<Ref<SnapPoint>>& skinSnapPoints);
    Ref<Transform> GetSpanPointTransform(SnapPointType type) override;
    int SnapableNetId() const override { return NetId(); }
    Ref<Transform> TransformComponent() const override { return GetTransform(); }
    const std::vector<Ref<SnapPoint>>& Points() const { return points; }

private:
    void WhenStarted() override;
    void Rebuild();

    std::vector<Ref<SnapPoint>> points;
    std::map<SnapPointType, Ref<SnapPoint>> snapPointsDictionary;
};

} // namespace Torvane
