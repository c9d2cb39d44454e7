/*
 * Times how long one networked character takes to write its regular data into a packet, and
 * reports the length of the record. A session is instantiated first, then a character is built
 * from two pieces of text content, with an animation graph that has parameters but no layers. The
 * timed function moves the character and changes a float before each gathering, so that there is
 * something new to write.
 */
#include "benchmarks/Bench.h"
#include "engine/animation/Animator.h"
#include "engine/scene/World.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/sync/AnimatorView.h"
#include "net/transport/packets/Packet.h"
#include "net/transport/serialization/PacketDictionary.h"
#include "net/transport/serialization/PacketReader.h"
#include "net/transport/serialization/PacketWriter.h"

namespace Torvane {

// One character's regular data each tick: its pose, which changes every time, and its movement floats.
BENCH(replication) {
    World world;
    Instantiate(Load<InstanceServerClient>("network/session"));
    world.GetContent().AddText("bench/graph", R"({"$type": "AnimationGraph", "layers": [], "parameters": {
        "horizontal": "Float", "vertical": "Float", "moveForward": "Float", "moveSide": "Float",
        "acceleration": "Float", "aim": "Float", "spell": "Int", "crouched": "Bool", "cast": "Trigger"}})");
    world.GetContent().AddText("bench/character", R"({"components": {
        "NetworkView": {"listeners": [":AnimatorView"]},
        "NetworkTransformView": {"positionModel": {"synchronizeEnabled": true},
                                 "rotationModel": {"synchronizeEnabled": true}},
        "Animator": {"graph": "@bench/graph"}, "AnimatorView": {}}})");
    const Ref<NetworkView> view = Instantiate(Load<NetworkView>("bench/character"));
    const Ref<Animator> animator = view->FindComponent<Animator>();
    view->FindComponent<AnimatorView>()->OnNetworkObjectInitialize();

    NetworkLib::Packet packet(1024);
    int tick = 0;
    ReportFigure("replication.gather_moving_character_us", MeasureMicroseconds([&] {
                     ++tick;
                     view->GetTransform()->SetPosition({tick * 0.01f, 0, 0});
                     // Runs from 0 to 0.99 and starts again at tick 100, so the value always
                     // differs from that of the tick before.
                     animator->SetFloat("vertical", float(tick % 100) * 0.01f);
                     NetworkLib::PacketWriter writer(packet);
                     view->GetRegularData(writer);
                 }));
    // Read after the measurement, when the packet holds the record of the last tick.
    ReportFigure("replication.character_record_bytes", packet.UserDataLength());
}

} // namespace Torvane
