/*
 * Builds hierarchies of scene objects in two passes, from a data record or as a copy of another
 * object. The first pass creates objects and components, and the second fills the components'
 * fields. The second pass finds its targets by index, so components and children must not be
 * added, removed or reordered in between. From data the caller runs the passes, MakeObjects and
 * then FillFields; Instantiate runs both itself, then places, validates and activates the copy.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scene.h"

namespace Torvane {
namespace {

// What a record says of its object.
struct ObjectForm {
    // Read in later passes.
    struct Deferred {
        // Accepts the key and leaves its content alone; MakeObject and Fill go to these members
        // themselves.
        void ReadField(const FieldSource&) {}
    };

    std::string name;
    bool active = true;
    Vector3 position{0}, scale{1};
    Quaternion rotation{1, 0, 0, 0};
    Deferred deferred;

    void Describe(Fields& f) {
        f("name", name);
        f("active", active);
        f("position", position);
        f("rotation", rotation);
        f("scale", scale);
        for (const char* key : {"layer", "components", "children"}) f(key, deferred);
    }
};

// Joins the enabled flag to the component's own fields, since both stand in one record. The
// references let reading write straight into the component.
struct ComponentForm {
    Component& component;
    bool& enabled;

    void Describe(Fields& f) {
        f("enabled", enabled);
        component.Describe(f);
    }
};

// An absent member counts as an empty one. The index follows the record's order, which is also the
// order in which MakeObject attaches and adopts, so Fill can use it to find the same component or
// child again.
template <class Visit> void ForEachMember(const FieldSource& node, std::string_view key, Visit visit) {
    const FieldSource record = node.Member(key);
    if (record.IsAbsent()) return;
    size_t index = 0;
    for (const Data::Member& member : record.Members()) visit(index++, member.key, record.Member(member.key));
}

} // namespace

SceneBuilder::SceneBuilder(const Data& data, std::string fileName, std::string name)
    : data(data), name(std::move(name)), scope{std::move(fileName)} {}

// The name is copied, not moved, because FillFields needs it again to find the same record.
std::unique_ptr<SceneObject> SceneBuilder::MakeObjects() { return MakeObject(FieldSource(data, scope, name), name); }

void SceneBuilder::FillFields(SceneObject& top) {
    Fill(top, FieldSource(data, scope, name));
    // Waits until the whole hierarchy is filled, so that OnValidate can look at other components
    // too.
    Validate(top);
}

std::unique_ptr<SceneObject> SceneBuilder::MakeObject(const FieldSource& node, std::string objectName) {
    ObjectForm form{std::move(objectName)};
    Fields::Read(form, node);
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(form.name)));
    object->activeSelf = form.active;
    object->transform.SetLocalPosition(form.position);
    object->transform.SetLocalRotation(form.rotation);
    object->transform.SetLocalScale(form.scale);
    if (const FieldSource layer = node.Member("layer"); !layer.IsAbsent()) object->layer = ReadLayer(layer);

    ForEachMember(node, "components", [&](size_t, const std::string& key, const FieldSource& source) {
        MakeComponent(*object, key, source);
    });
    ForEachMember(node, "children", [&](size_t, const std::string& key, const FieldSource& source) {
        object->Adopt(MakeObject(source, key));
    });
    return object;
}

// The class name is the part of the key before '#', so "Lamp#2" and "Lamp" both make a Lamp, and
// one object can hold several of a class under different keys.
void SceneBuilder::MakeComponent(SceneObject& object, std::string_view key, const FieldSource& source) {
    const ClassInfo* info = ClassInfo::Find(key.substr(0, key.find('#')));
    std::unique_ptr<Described> made = info ? info->create() : nullptr;
    // The cast of null gives null, so this one test catches both an unknown class and a class that
    // is not a component.
    if (!dynamic_cast<Component*>(made.get())) source.Fail("there is no such component class");
    scope.componentKeys[&object.Attach(std::unique_ptr<Component>(static_cast<Component*>(made.release())))] = key;
}

void SceneBuilder::Fill(SceneObject& object, const FieldSource& node) {
    // Filling a child sets the host to that child, so this object's own components must be read
    // before the recursion.
    scope.host = &object;
    ForEachMember(node, "components", [&](size_t index, const std::string&, const FieldSource& source) {
        Component& component = *object.components[index];
        ComponentForm form{component, component.enabled};
        Fields::Read(form, source);
    });
    ForEachMember(node, "children", [&](size_t index, const std::string&, const FieldSource& source) {
        Fill(*object.children[index], source);
    });
}

Ref<SceneObject> SceneBuilder::Instantiate(const SceneObject& original, const Placement& placement) {
    CopyMap copies;
    // The copy is complete before it is adopted, so a parent that lies inside the original does
    // not lead to copying the copy.
    std::unique_ptr<SceneObject> made = MakeCopy(original, copies);
    CopyFields(*made, original, copies);

    SceneObject& parent = placement.parent ? *placement.parent : *SceneDirector::Current().ActiveScene()->top;
    const Ref<SceneObject> copy = &parent.Adopt(std::move(made));
    if (placement.position) copy->transform.SetPosition(*placement.position);
    if (placement.rotation) copy->transform.SetRotation(*placement.rotation);
    Validate(*copy);
    if (placement.prepare) placement.prepare(*copy);
    // The callback may have destroyed the copy, which makes the reference null. Hooks that run
    // here can do the same, so callers may get null.
    if (copy) copy->RefreshActivity();
    return copy;
}

std::unique_ptr<SceneObject> SceneBuilder::MakeCopy(const SceneObject& original, CopyMap& copies) {
    std::unique_ptr<SceneObject> copy(new SceneObject(original.name));
    copy->layer = original.layer;
    copy->activeSelf = original.activeSelf;
    copy->transform.SetLocalPosition(original.transform.LocalPosition());
    copy->transform.SetLocalRotation(original.transform.LocalRotation());
    copy->transform.SetLocalScale(original.transform.LocalScale());
    copies.Add(original, *copy);
    copies.Add(original.transform, copy->transform);

    for (const std::unique_ptr<Component>& component : original.components) {
        std::unique_ptr<Component> made(static_cast<Component*>(CopyMap::CreateLike(*component).release()));
        // Copied by hand, because the flag is kept apart from the component's own description, as
        // in ComponentForm.
        made->enabled = component->enabled;
        copies.Add(*component, copy->Attach(std::move(made)));
    }
    for (const std::unique_ptr<SceneObject>& child : original.children) copy->Adopt(MakeCopy(*child, copies));
    return copy;
}

void SceneBuilder::CopyFields(SceneObject& copy, const SceneObject& original, const CopyMap& copies) {
    for (size_t i = 0; i < copy.components.size(); ++i)
        Fields::Copy(*copy.components[i], *original.components[i], copies);
    for (size_t i = 0; i < copy.children.size(); ++i) CopyFields(*copy.children[i], *original.children[i], copies);
}

void SceneBuilder::Validate(SceneObject& object) {
    // The size is read again at each step, so a component that OnValidate adds neither breaks the
    // loop nor is missed.
    for (size_t i = 0; i < object.components.size(); ++i) object.components[i]->OnValidate();
    for (size_t i = 0; i < object.children.size(); ++i) Validate(*object.children[i]);
}

Ref<SceneObject> Instantiate(Ref<SceneObject> original, const Placement& placement) {
    return SceneBuilder::Instantiate(*original, placement);
}

Ref<SceneObject> Instantiate(Ref<SceneObject> original, Ref<SceneObject> parent) {
    return Instantiate(original, Placement{parent});
}

Ref<SceneObject> Instantiate(Ref<SceneObject> original, const Vector3& position, const Quaternion& rotation,
                             Ref<SceneObject> parent) {
    return Instantiate(original, Placement{parent, position, rotation});
}

} // namespace Torvane
