/*
 * Times basic work of the scene engine: instantiating, frames with many components, searching by
 * interface and raising events. Two small components serve as the load, one without an update and
 * one that counts its updates. The figures share one world, so their order matters: the thousand
 * objects come after the first figure and remain for the later ones.
 */
#include "benchmarks/Bench.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "foundation/tuning/RemoteSettableValue.h"

namespace Torvane {
namespace {

class IBenchProbe {
public:
    virtual int Count() const = 0;

protected:
    // Protected and not virtual: a probe can't be deleted through this interface, so its owner
    // must know the full type.
    ~IBenchProbe() = default;
};

// Overrides no per-frame hook.
struct IdleBenchPart : Component, IBenchProbe {
    RemoteSettableFloat speed{"speed", 1};
    int Count() const override { return 1; }
    void Describe(Fields& f) override { f("speed", speed); }
};
REGISTER(IdleBenchPart);

struct BusyBenchPart : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
REGISTER(BusyBenchPart);

// A template of one object with ten children, each with an idle and a busy part.
std::string FamilyTemplate() {
    std::string children;
    // Doubled braces come out of the formatting as single ones. The line after the loop isn't
    // formatted, so its braces are single.
    for (int child = 0; child < 10; ++child)
        children += fmt::format(R"({}"c{}": {{"components": {{"IdleBenchPart": {{}}, "BusyBenchPart": {{}}}}}})",
                                child ? ", " : "", child);
    return R"({"components": {"IdleBenchPart": {}}, "children": {)" + children + "}}";
}

} // namespace

BENCH(core) {
    World world;
    world.GetContent().AddText("bench/family", FamilyTemplate());
    const Ref<SceneObject> family = Load<SceneObject>("bench/family");

    // Each run includes a frame with no time passing, so the figure holds more than the two calls.
    ReportFigure("core.instantiate_and_destroy_11_objects_us", MeasureMicroseconds([&] {
                     Instantiate(family)->Destroy();
                     world.Frame(0);
                 }));

    std::vector<Ref<SceneObject>> idle;
    for (int object = 0; object < 1000; ++object)
        idle.push_back(SceneObject::Create("idle")->AddComponent<IdleBenchPart>()->Host());
    // Runs one frame unmeasured, which keeps the new objects' first frame out of the figure.
    world.Frame(0.001f);
    ReportFigure("core.frame_with_1000_idle_components_us", MeasureMicroseconds([&] { world.Frame(0.001f); }));

    // The same objects keep their idle parts, so the next figure covers 1000 idle and 1000
    // updating components.
    for (const Ref<SceneObject>& object : idle) object->AddComponent<BusyBenchPart>();
    world.Frame(0.001f);
    ReportFigure("core.frame_with_1000_updating_components_us", MeasureMicroseconds([&] { world.Frame(0.001f); }));

    // The root and its ten children each have one idle part, so a search finds 11 probes.
    const Ref<SceneObject> copy = Instantiate(family);
    int found = 0;
    ReportFigure("core.find_interface_in_11_children_us", MeasureMicroseconds([&] {
                     for (const Ref<IBenchProbe>& probe : copy->FindAllInChildren<IBenchProbe>())
                         found += probe->Count();
                 }));

    Event<int> event;
    // These parts belong to no scene object. The vector owns them, and the event is given plain
    // pointers.
    std::vector<std::unique_ptr<IdleBenchPart>> listeners;
    int heard = 0;
    for (int listener = 0; listener < 10; ++listener)
        event.Add(listeners.emplace_back(std::make_unique<IdleBenchPart>()).get(),
                  [&heard](int value) { heard += value; });
    ReportFigure("core.raise_event_of_10_handlers_us", MeasureMicroseconds([&] { event(1); }));
}

} // namespace Torvane
