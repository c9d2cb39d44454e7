#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "foundation/ids/Scenes.h"

namespace Torvane {

// Stands in the Boot scene, and loads the scene that brings the hub.
class StartApplication : public Component {
public:
    void Describe(Fields& f) override { f("startScene", startScene); }

private:
    void WhenStarted() override { SceneDirector::Current().Load(EnumName(startScene)); }

    Scenes startScene = Scenes::Login;
};

REGISTER(StartApplication);

} // namespace Torvane
