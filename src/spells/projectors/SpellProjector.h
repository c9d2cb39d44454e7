#pragma once

#include "engine/content/Asset.h"
#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"

#include <unordered_map>
#include <vector>

namespace Torvane {

class DecalProjector;
class LineRenderer;
class NetworkDataStream;
class Renderer;
class Spell;

// The marker that shows where a preparing spell will land. It moves, turns, stretches and sizes itself, and can write
// its placement into the regular data and take it back, so that squad mates see it too.
class SpellProjector : public Component {
public:
    // The template's key in the marker library.
    int libraryId = 0;
    // The part whose placement is shared.
    Ref<Transform> telegraphOrigin;
    Ref<DecalProjector> projector;
    Ref<Spell> spell;

    void Describe(Fields& f) override;
    void OnValidate() override;

    virtual void Init(Ref<Spell> owner) { spell = owner; }
    virtual void UpdatePosition(Vector3 position);
    virtual void UpdateRotation(float angle);
    virtual void UpdateLength(float length);
    virtual void UpdateRadius(float radius);
    virtual void SendData(NetworkDataStream& stream);
    virtual void ReceiveData(NetworkDataStream& stream);
    void DestroyProjector();

protected:
    // Points the projector at the ground.
    void WhenStarted() override;
    // Whose scale the regular data carries.
    virtual Ref<Transform> ScaledTransform() const { return telegraphOrigin; }
};

class CircleProjector : public SpellProjector {};

class ConusProjector : public SpellProjector {};

// Turns only its projector's holder, so that the line swings about its origin.
class LineProjector : public SpellProjector {
public:
    Ref<Transform> projectorOrigin;

    void Describe(Fields& f) override;
    void UpdateRotation(float angle) override;
};

// Sized by its own scale rather than by its projector.
class RadialProjector : public SpellProjector {
public:
    void UpdateRadius(float radius) override;

protected:
    Ref<Transform> ScaledTransform() const override { return GetTransform(); }
};

// The arc of a throw, drawn as a line through its points.
class ParabolicTrajectoryProjector : public SpellProjector {
public:
    Ref<LineRenderer> parabolicTrajectory;

    void Describe(Fields& f) override;
    void OnValidate() override;
    void UpdateProjectorPoints(const std::vector<Vector3>& points);
};

// A marker made of meshes on the ground, hidden until it belongs to a spell.
class TelegraphBase : public SpellProjector {
public:
    std::vector<Ref<Renderer>> renderers;

    void Describe(Fields& f) override;
    void OnValidate() override {}
    void Init(Ref<Spell> owner) override;
    void UpdatePosition(Vector3 position) override;
    void UpdateRotation(float angle) override;

protected:
    void WhenCreated() override;
    void WhenStarted() override {}
};

// A disc: its length and radius both set its spread on the ground.
class CircleTelegraph : public TelegraphBase {
public:
    void UpdateLength(float length) override;
    void UpdateRadius(float radius) override;
};

// A strip: its length runs ahead, its radius sets its width.
class LineTelegraph : public TelegraphBase {
public:
    void UpdateLength(float length) override;
    void UpdateRadius(float radius) override;
};

// Every marker template by its library id, which is how markers cross the network.
class SpellProjectorLibrary : public Asset {
public:
    std::vector<Ref<SpellProjector>> spellProjectorsPrefabs;

    void Describe(Fields& f) override;
    // The first template of an id keeps it.
    void Init();
    // Null after an error for an id that it does not hold.
    Ref<SpellProjector> FindSpellProjectorPrefab(int spellProjectorLibraryId) const;
    static Ref<SpellProjectorLibrary> Current();

private:
    std::unordered_map<int, Ref<SpellProjector>> cachedProjectorsPrefabs;
};

} // namespace Torvane
