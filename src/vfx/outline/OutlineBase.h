#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

// Marks its object as the one that the player aims at or can use, in whichever way suits the object.
class OutlineBase : public Component {
public:
    virtual void SetOutline(bool turnOn) = 0;
};

} // namespace Torvane
