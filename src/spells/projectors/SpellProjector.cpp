/*
 * Places, turns and sizes the ground markers of spells, carries a marker's placement between peers
 * and finds marker prefabs by id. Callers drive a marker through its Update methods, and the kind
 * of marker decides where a value lands: the decal kinds change their own transform, the projector
 * or its holder, while the telegraphs move, turn and scale telegraphOrigin. SendData and
 * ReceiveData pass the result on as ten floats that both sides must number alike. The library
 * answers from a map built by its Init, which has to run before the first lookup.
 */
#include "spells/projectors/SpellProjector.h"

#include "engine/core/Log.h"
#include "engine/render/components/DecalProjector.h"
#include "engine/render/components/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "net/replication/values/NetworkDataStream.h"
#include "shell/data/GameData.h"
#include "spells/casting/Spell.h"

namespace Torvane {

REGISTER(CircleProjector);
REGISTER(ConusProjector);
REGISTER(LineProjector);
REGISTER(RadialProjector);
REGISTER(ParabolicTrajectoryProjector);
REGISTER(CircleTelegraph);
REGISTER(LineTelegraph);
REGISTER(SpellProjectorLibrary);

void SpellProjector::Describe(Fields& f) {
    f("libraryId", libraryId);
    f("telegraphOrigin", telegraphOrigin);
    f("projector", projector);
}

// Fills in only the references that are unset, so one assigned beforehand is kept.
void SpellProjector::OnValidate() {
    if (!projector) projector = FindComponent<DecalProjector>();
    if (!telegraphOrigin) telegraphOrigin = GetTransform();
}

void SpellProjector::WhenStarted() { GetTransform()->SetRotation(Euler(90, 0, 0)); }

void SpellProjector::UpdatePosition(Vector3 position) { GetTransform()->SetPosition(position); }

// The whole local rotation is replaced, so the 90 degree tilt from WhenStarted has to be repeated
// here or the projector would stop facing down. The angle is negated on z, whereas the telegraphs
// take it unchanged on y.
void SpellProjector::UpdateRotation(float angle) { GetTransform()->SetLocalRotation(Euler(90, 0, -angle)); }

// The ratio is taken against the current orthographicSize, so set the radius before the length.
// With size 2 and length 10, half is 5, the ratio becomes 2.5 and the projector's centre moves 5
// along y, which keeps one end at the origin. A later UpdateRadius does not recompute the ratio.
void SpellProjector::UpdateLength(float length) {
    if (!projector) return;
    const float half = length * 0.5f;
    // A projector of no size cannot be stretched.
    if (projector->orthographicSize > 0) projector->aspectRatio = half / projector->orthographicSize;
    projector->GetTransform()->SetLocalPosition(Vector3(0, half, 0));
}

void SpellProjector::UpdateRadius(float radius) {
    if (projector) projector->orthographicSize = radius;
}

void SpellProjector::SendData(NetworkDataStream& stream) {
    if (!telegraphOrigin) return;
    const Vector3 position = telegraphOrigin->Position();
    const Quaternion rotation = telegraphOrigin->Rotation();
    const Vector3 scale = ScaledTransform()->LocalScale();
    // The index is the stream id: 0 to 2 position, 3 to 6 rotation, 7 to 9 scale. ReceiveData
    // lists its targets in the same order, so a change here must be made there too.
    const float values[] = {position.x, position.y, position.z, rotation.x, rotation.y,
                            rotation.z, rotation.w, scale.x,    scale.y,    scale.z};
    for (uint8_t id = 0; id < 10; ++id) stream.Send(id, values[id]);
}

void SpellProjector::ReceiveData(NetworkDataStream& stream) {
    if (!telegraphOrigin) return;
    // The locals start from the current placement, so an id for which Receive writes nothing keeps
    // its present value.
    Vector3 position = telegraphOrigin->Position();
    Quaternion rotation = telegraphOrigin->Rotation();
    const Ref<Transform> scaled = ScaledTransform();
    Vector3 scale = scaled->LocalScale();
    float* values[] = {&position.x, &position.y, &position.z, &rotation.x, &rotation.y,
                       &rotation.z, &rotation.w, &scale.x,    &scale.y,    &scale.z};
    for (uint8_t id = 0; id < 10; ++id) stream.Receive(id, *values[id]);
    telegraphOrigin->SetPosition(position);
    // A rotation that came apart on the way is no rotation: keep the one there is.
    if (Dot(rotation, rotation) > 1e-6f) telegraphOrigin->SetRotation(Normalized(rotation));
    scaled->SetLocalScale(scale);
}

// Removes the whole scene object that carries the marker, not just this component.
void SpellProjector::DestroyProjector() { Host()->Destroy(); }

void LineProjector::Describe(Fields& f) {
    SpellProjector::Describe(f);
    f("projectorOrigin", projectorOrigin);
}

// Needs no 90 degree tilt, because the marker's own transform keeps the one from WhenStarted and
// just the holder turns beneath it.
void LineProjector::UpdateRotation(float angle) {
    if (projectorOrigin) projectorOrigin->SetLocalRotation(Euler(0, 0, -angle));
}

// The scale is the diameter: a radius of 3 gives 6 on each axis. ScaledTransform returns this same
// transform, so the size set here is the one that SendData writes.
void RadialProjector::UpdateRadius(float radius) { GetTransform()->SetLocalScale(Vector3(1) * radius * 2.f); }

void ParabolicTrajectoryProjector::Describe(Fields& f) {
    SpellProjector::Describe(f);
    f("parabolicTrajectory", parabolicTrajectory);
}

void ParabolicTrajectoryProjector::OnValidate() {
    SpellProjector::OnValidate();
    if (!parabolicTrajectory) parabolicTrajectory = FindComponent<LineRenderer>();
}

// Replaces the earlier points, so an empty list clears the line; front() is read for the log only
// when there is a point.
void ParabolicTrajectoryProjector::UpdateProjectorPoints(const std::vector<Vector3>& points) {
    if (!points.empty()) Log::Info("UpdateProjectorPoints + {0}", points.front());
    if (parabolicTrajectory) parabolicTrajectory->points = points;
}

void TelegraphBase::Describe(Fields& f) {
    SpellProjector::Describe(f);
    f("renderers", renderers);
}

void TelegraphBase::WhenCreated() {
    for (const Ref<Renderer>& renderer : renderers)
        if (renderer) renderer->SetEnabled(false);
}

void TelegraphBase::Init(Ref<Spell> owner) {
    SpellProjector::Init(owner);
    for (const Ref<Renderer>& renderer : renderers)
        if (renderer) renderer->SetEnabled(true);
}

// Moves telegraphOrigin instead of the component's own transform. OnValidate is empty for
// telegraphs and sets no default origin, hence the null checks in these methods.
void TelegraphBase::UpdatePosition(Vector3 position) {
    if (telegraphOrigin) telegraphOrigin->SetPosition(position);
}

void TelegraphBase::UpdateRotation(float angle) {
    if (telegraphOrigin) telegraphOrigin->SetLocalRotation(Euler(0, angle, 0));
}

// Writes the same x and z as UpdateRadius, so the later call wins: a length of 6 followed by a
// radius of 4 leaves 4 on both axes. The height in y is kept.
void CircleTelegraph::UpdateLength(float length) {
    if (!telegraphOrigin) return;
    telegraphOrigin->SetLocalScale(Vector3(length, telegraphOrigin->LocalScale().y, length));
}

void CircleTelegraph::UpdateRadius(float radius) {
    if (!telegraphOrigin) return;
    telegraphOrigin->SetLocalScale(Vector3(radius, telegraphOrigin->LocalScale().y, radius));
}

// Length goes to z and radius to x, each keeping the other's axis, so the two calls may come in
// either order: length 8 and radius 1.5 give (1.5, y, 8).
void LineTelegraph::UpdateLength(float length) {
    if (!telegraphOrigin) return;
    const Vector3 scale = telegraphOrigin->LocalScale();
    telegraphOrigin->SetLocalScale(Vector3(scale.x, scale.y, length));
}

void LineTelegraph::UpdateRadius(float radius) {
    if (!telegraphOrigin) return;
    const Vector3 scale = telegraphOrigin->LocalScale();
    telegraphOrigin->SetLocalScale(Vector3(radius, scale.y, scale.z));
}

void SpellProjectorLibrary::Describe(Fields& f) { f("spellProjectorsPrefabs", spellProjectorsPrefabs); }

// Clearing first lets a repeated call rebuild the map from the present list instead of reporting
// its own earlier entries as duplicates.
void SpellProjectorLibrary::Init() {
    cachedProjectorsPrefabs.clear();
    for (const Ref<SpellProjector>& prefab : spellProjectorsPrefabs) {
        if (!prefab) {
            Log::Error("Missing spell projector prefab in SpellProjectorLibrary!");
            continue;
        }
        if (!cachedProjectorsPrefabs.try_emplace(prefab->libraryId, prefab).second)
            Log::Warning("Duplicate libraryId of spell projector prefab [{0}] founded!", prefab->libraryId);
    }
}

Ref<SpellProjector> SpellProjectorLibrary::FindSpellProjectorPrefab(int spellProjectorLibraryId) const {
    const auto found = cachedProjectorsPrefabs.find(spellProjectorLibraryId);
    if (found == cachedProjectorsPrefabs.end()) {
        Log::Error("Spell Projector prefab [libraryId: {0}] isn't founded!", spellProjectorLibraryId);
        return nullptr;
    }
    // Init puts no null into the map, so this reports a reference that has become null since.
    if (!found->second) Log::Error("Spell Projector prefab [libraryId: {0}] is null!", spellProjectorLibraryId);
    return found->second;
}

Ref<SpellProjectorLibrary> SpellProjectorLibrary::Current() {
    const Ref<GameData> data = GameData::Current();
    return data ? data->spellProjectorLibrary : nullptr;
}

} // namespace Torvane
