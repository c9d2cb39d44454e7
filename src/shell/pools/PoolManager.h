#pragma once

#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <vector>

namespace Torvane {

class EffectBase;

// Slots for effect templates. Effects are not pooled, so nothing fills them at present.
class PoolManager : public Component {
public:
    using EffectTemplates = std::map<std::string, Ref<EffectBase>>;

    static inline Ref<PoolManager> instance;
    int Size = 30;
    std::vector<Shared<EffectTemplates>> effectBase;

    void Describe(Fields& f) override { f("Size", Size); }
    // Every slot refers to the one map.
    void Init(const Shared<EffectTemplates>& templates) { effectBase.assign(size_t(std::max(Size, 0)), templates); }

private:
    void WhenCreated() override { instance = this; }
};

} // namespace Torvane
