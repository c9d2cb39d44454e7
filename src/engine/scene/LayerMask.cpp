#include "engine/scene/LayerMask.h"

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"

namespace Torvane {

// The names by which content knows the layers.
class LayerNames : public Asset {
public:
    void Describe(Fields& f) override { f("numbers", numbers); }

    std::map<std::string, int> numbers;
};

REGISTER(LayerNames);

int LayerNumber(const std::string& name) {
    const std::map<std::string, int>& numbers = Load<LayerNames>("layers")->numbers;
    const auto found = numbers.find(name);
    if (found == numbers.end()) throw ContentError("layers.json has no layer \"" + name + "\"");
    return found->second;
}

int ReadLayer(const FieldSource& source) {
    if (!source.Value().IsText()) return int(source.Integer(0, 31));
    try {
        return LayerNumber(source.Text());
    } catch (const ContentError& error) {
        source.Fail(error.what());
    }
}

void LayerMask::ReadField(const FieldSource& source) {
    if (source.IsAbsent()) return;
    if (source.Value() == Data("all")) {
        *this = All();
    } else if (source.Value().Find("except")) {
        ReadField(source.Member("except"));
        bits = ~bits;
    } else {
        bits = 0;
        for (size_t i = 0; i < source.ItemCount(); ++i) bits |= Of(ReadLayer(source.Item(i)));
    }
}

} // namespace Torvane
