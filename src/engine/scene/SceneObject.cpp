/*
 * Keeps the tree of scene objects: searches it, moves branches, switches them on and off and
 * destroys them. An object owns its components and children; Adopt and Detach hand over children,
 * Attach and Remove deal with components. These four run no activation hooks for a branch, so
 * whoever changes the tree calls RefreshActivity afterwards. Destruction first retires a branch,
 * then expires its references, and last gives the memory to the scheduler, so that code still
 * running inside a destroyed object does not lose it at once.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace Torvane {

// Runs once for each type, when Of first builds its static query, so a type keeps the same place
// in the offsets of every component class.
size_t ComponentQuery::NextIndex() {
    static size_t count = 0;
    return count++;
}

std::atomic<uint64_t> SceneObject::lineageRevisions = 0;

SceneObject::SceneObject(std::string name) : name(std::move(name)) {}

// Expires the branch while its members still exist. After DestroyNow this is a repetition, so
// Expire must bear being called more than once.
SceneObject::~SceneObject() { ExpireAll(); }

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    SceneObject& above = parent ? *parent : *SceneDirector::Current().ActiveScene()->top;
    SceneObject& made = above.Adopt(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
    // A new object starts as inactive, and only this works out whether its place in the tree makes
    // it active.
    made.RefreshActivity();
    return &made;
}

Ref<SceneObject> SceneObject::Find(std::string_view name) {
    // Serves as the queue of a breadth-first search: it grows while it is walked, so objects near
    // the top are found before deeper ones.
    std::vector<const SceneObject*> open = SceneTops();
    for (size_t i = 0; i < open.size(); ++i) {
        for (const std::unique_ptr<SceneObject>& child : open[i]->children) {
            // Nothing below an inactive object is active, so its whole branch can be left out.
            if (!child->active) continue;
            if (child->name == name) return child.get();
            open.push_back(child.get());
        }
    }
    return nullptr;
}

std::vector<const SceneObject*> SceneObject::SceneTops() {
    const SceneDirector& director = SceneDirector::Current();
    // The kept scene comes first, so its objects win when a search over all scenes takes the first
    // match.
    std::vector<const SceneObject*> tops{director.kept.top.get()};
    for (const Shared<Scene>& loaded : director.loaded) tops.push_back(loaded->top.get());
    return tops;
}

// Parent gives null below a scene's hidden top, so the path starts at a visible object, as in
// "Robot/Arm/Lamp".
std::string SceneObject::Path() const { return Parent() ? parent->Path() + "/" + name : name; }

void SceneObject::ChangeLayer(int newLayer) {
    if (std::exchange(layer, newLayer) != newLayer) LayerChanged();
}

void SceneObject::SetActive(bool value) {
    if (std::exchange(activeSelf, value) != value) RefreshActivity();
}

bool SceneObject::IsTemplate() const { return !GetScene(); }

// Only the hidden top knows its scene, so the search climbs to the end of the chain. A template's
// chain ends without one.
Ref<Scene> SceneObject::GetScene() const { return parent ? parent->GetScene() : scene; }

Ref<SceneObject> SceneObject::Root() const { return Parent() ? parent->Root() : const_cast<SceneObject*>(this); }

void SceneObject::SetParent(Ref<SceneObject> newParent, KeepPose keep) {
    // Without a new parent the object goes to the top of its own scene, which need not be the
    // active one.
    MoveBelow(newParent ? *newParent : *GetScene()->top, keep);
}

void SceneObject::KeepAcrossScenes() { MoveBelow(*SceneDirector::Current().kept.top, KeepPose::World); }

void SceneObject::MoveBelow(SceneObject& newParent, KeepPose keep) {
    if (&newParent == parent) return;
    if (!parent) throw std::logic_error(name + " is a template or destroyed, and cannot be given a parent");
    // Otherwise the branch would own itself and be cut off from its scene.
    if (newParent.IsInside(this)) throw std::logic_error(name + " cannot be put below itself");

    // The world pose depends on the old parent, so it must be read before Detach.
    const Vector3 position = transform.Position(), scale = transform.WorldScale();
    const Quaternion rotation = transform.Rotation();
    newParent.Adopt(Detach());
    if (keep == KeepPose::World) {
        const Vector3 inherited = newParent.transform.WorldScale();
        transform.SetPose(position, rotation);
        // A world scale of 6 below an inherited 2 needs a local scale of 3. If an inherited axis
        // is 0 there is nothing to divide by, and the local scale stays as it was.
        if (inherited.x * inherited.y * inherited.z != 0) transform.SetLocalScale(scale / inherited);
    }
    RefreshActivity();
    ParentChanged(keep);
}

bool SceneObject::IsInside(Ref<SceneObject> ancestor) const {
    return ancestor == this || (parent && parent->IsInside(ancestor));
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    std::vector<Ref<SceneObject>> snapshot;
    for (const std::unique_ptr<SceneObject>& child : children) snapshot.push_back(child.get());
    return snapshot;
}

Ref<SceneObject> SceneObject::Child(std::string_view path) const {
    if (path.empty()) return const_cast<SceneObject*>(this);
    const std::string_view step = path.substr(0, path.find('/'));
    // The limit matters for the last step: in "Lid" the rest would begin at 4, past the end, where
    // substr throws; at 3 it is empty.
    const std::string_view rest = path.substr(std::min(step.size() + 1, path.size()));
    if (step.empty() || step == ".") return Child(rest);
    // From a top object this reaches the hidden top, so "../Lid" also finds siblings at the top of
    // a scene.
    if (step == "..") return parent ? parent->Child(rest) : nullptr;
    // Only the first child of that name is followed. If two are called "Arm" and just the second
    // has a "Lamp", "Arm/Lamp" gives null.
    for (const std::unique_ptr<SceneObject>& child : children)
        if (child->name == step) return child->Child(rest);
    return nullptr;
}

Ref<SceneObject> SceneObject::Descendant(std::string_view wantedName) const {
    // Depth first: a child's whole branch comes before its next sibling. Unlike Find, this also
    // looks into inactive objects.
    for (const std::unique_ptr<SceneObject>& child : children) {
        if (child->name == wantedName) return child.get();
        if (const Ref<SceneObject> found = child->Descendant(wantedName)) return found;
    }
    return nullptr;
}

size_t SceneObject::SiblingIndex() const {
    if (!parent) return 0;
    const auto& siblings = parent->children;
    return size_t(std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(size_t index) {
    if (!parent) return;
    const auto first = parent->children.begin();
    const auto from = first + ptrdiff_t(SiblingIndex());
    // The list holds at least this object, so the subtraction cannot wrap. With A, B, C, D, moving
    // A to 2 gives B, C, A, D, and moving D to 1 gives A, D, B, C.
    const auto to = first + ptrdiff_t(std::min(index, parent->children.size() - 1));
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
}

Ref<Component> SceneObject::ComponentAt(size_t index) const { return components.at(index).get(); }

// Within one class, a base or interface lies at a fixed distance from the component's address. The
// cast is therefore tried once for each class and query, and its distance, or the lack of a match,
// is cached; later searches only add it to the address.
bool SceneObject::Search(const ComponentQuery& query, Reach reach, const Finder& finder) const {
    for (const std::unique_ptr<Component>& component : components) {
        std::vector<ptrdiff_t>& offsets = component->componentClass->offsets;
        if (offsets.size() <= query.index) offsets.resize(query.index + 1, ComponentClass::NotTried);
        char* const address = reinterpret_cast<char*>(component.get());
        // Taken after the resize, which may move the offsets.
        ptrdiff_t& offset = offsets[query.index];
        if (offset == ComponentClass::NotTried) {
            char* const match = static_cast<char*>(query.cast(*component));
            offset = match ? match - address : ComponentClass::Unrelated;
        }
        if (offset != ComponentClass::Unrelated && finder.take(finder.results, component.get(), address + offset))
            return true;
    }
    if (reach == Reach::Own) return false;
    if (reach == Reach::Parents) return parent && parent->Search(query, reach, finder);
    return std::ranges::any_of(children, [&](const std::unique_ptr<SceneObject>& child) {
        // Tests the object's own switch, not its active state, so that the search also works in
        // templates, which are never active.
        return (child->activeSelf || reach == Reach::Children) && child->Search(query, reach, finder);
    });
}

bool SceneObject::Call(std::string_view operation, const Argument& argument) {
    bool called = false;
    // A call may take a later receiver away.
    for (const auto& [component, found] : Receivers(operation)) {
        if (!component) continue;
        found->call(*component, argument);
        called = true;
    }
    return called;
}

std::vector<SceneObject::Receiver> SceneObject::Receivers(std::string_view operation) const {
    std::vector<Receiver> receivers;
    for (const std::unique_ptr<Component>& component : components)
        if (const Operation* found = component->FindOperation(operation)) receivers.push_back({component.get(), found});
    return receivers;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    component->host = this;
    // Searches and hook order rely on this, so it must be set before the component is listed.
    component->componentClass = &ComponentClass::Of(*component);
    ++componentsRevision;
    // Objects further down may have cached what they found in their parents, so they must notice
    // too.
    NoteLineageChange();
    return *components.emplace_back(std::move(component));
}

void SceneObject::Awaken(Component& component) {
    component.OnValidate();
    component.Refresh();
}

void SceneObject::Remove(Component& component) {
    // Hooks run while references to the component are still valid. The position is looked up only
    // afterwards, because a hook may have changed the list.
    component.Retire();
    component.Expire();
    const auto found = std::ranges::find(components, &component, &std::unique_ptr<Component>::get);
    // Buried, not freed, because the component may be removing itself from one of its own methods.
    Scheduler::Current().Bury(std::move(*found));
    components.erase(found);
    ++componentsRevision;
    NoteLineageChange();
}

SceneObject& SceneObject::Adopt(std::unique_ptr<SceneObject> child) {
    child->parent = this;
    // Detach took a fresh child off its old parent's count, and here it joins the new one's. This
    // comes before Invalidate, so that the count fits the child's state when that runs.
    if (!child->transform.stale) ++transform.freshChildren;
    child->NoteLineageChange();
    child->transform.Invalidate();
    return *children.emplace_back(std::move(child));
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    const auto place = parent->children.begin() + ptrdiff_t(SiblingIndex());
    // Moved out first, so that erasing the place below does not destroy the object.
    std::unique_ptr<SceneObject> self = std::move(*place);
    if (!transform.stale) --parent->transform.freshChildren;
    std::exchange(parent, nullptr)->children.erase(place);
    NoteLineageChange();
    return self;
}

// One number serves the whole branch, since holders compare it only with what they saw on the same
// object. Relaxed order is enough, because the numbers need only differ.
void SceneObject::NoteLineageChange() { StampLineage(lineageRevisions.fetch_add(1, std::memory_order_relaxed) + 1); }

void SceneObject::StampLineage(uint64_t revision) {
    lineageRevision = revision;
    for (const std::unique_ptr<SceneObject>& child : children) child->StampLineage(revision);
}

// The whole hierarchy changes state before any hook runs, so hooks see what it has become.
void SceneObject::RefreshActivity() {
    std::vector<Ref<Component>> affected;
    SpreadActivity(affected);
    // The sort is stable, so among equal hook orders parents come before their children.
    std::ranges::stable_sort(affected, {}, [](const Ref<Component>& c) { return c->componentClass->info->hookOrder; });
    for (const Ref<Component>& component : affected)
        if (component) component->Refresh();
}

void SceneObject::SpreadActivity(std::vector<Ref<Component>>& affected) {
    const bool nowActive = activeSelf && (scene || (parent && parent->active));
    // Objects below depend on this one's state, so where it is unchanged the walk can stop.
    if (std::exchange(active, nowActive) == nowActive) return;
    for (const std::unique_ptr<Component>& component : components) {
        if (!active) component->StopAllRoutines();
        affected.push_back(component.get());
    }
    for (const std::unique_ptr<SceneObject>& child : children) child->SpreadActivity(affected);
}

void SceneObject::Destroy(float delay) { Scheduler::Current().Destroy(this, delay); }

void SceneObject::DestroyNow() {
    // A hook may ask again for an object that is already on its way out.
    if (retiring) return;
    if (!parent) throw std::logic_error(name + " is a template, and cannot be destroyed");
    RetireAll();
    ExpireAll();
    // A hook may have moved the object, so it is taken from the parent it has now.
    if (parent) Scheduler::Current().Bury(Detach());
}

void SceneObject::RetireAll() {
    retiring = true;
    // Counted by index, because a hook may add components during the loop.
    for (size_t i = 0; i < components.size(); ++i) components[i]->Retire();
    // A hook may rescue a child by giving it another parent, or add one more.
    for (bool more = true; std::exchange(more, false);) {
        for (const Ref<SceneObject>& child : Children()) {
            // Passes over children that are gone, were moved away or have had their turn. The
            // outer loop ends after a pass that finds no other.
            if (!child || child->parent != this || child->retiring) continue;
            child->RetireAll();
            more = true;
        }
    }
}

// Runs no hooks. A child that a hook has moved elsewhere is no longer in the list, so its
// references stay valid.
void SceneObject::ExpireAll() {
    active = false;
    Expire();
    transform.Expire();
    for (const std::unique_ptr<Component>& component : components) component->Expire();
    for (const std::unique_ptr<SceneObject>& child : children) child->ExpireAll();
}

} // namespace Torvane
