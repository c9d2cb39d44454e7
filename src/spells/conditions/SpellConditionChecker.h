#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

class Spell;

// A test that a spell's readiness makes before a cast may start.
class SpellConditionChecker : public Component {
public:
    bool returnInvertedValue = false;
    Ref<Spell> spell;

    void Describe(Fields& f) override;
    void OnValidate() override;

    virtual bool OnCheck() = 0;
    // The check, turned round when the template asks for the opposite.
    bool Passes() { return OnCheck() != returnInvertedValue; }
};

} // namespace Torvane
