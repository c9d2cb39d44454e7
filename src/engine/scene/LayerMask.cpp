/*
 * Turns the layers that content writes into numbers and bit sets: a layer given as text is looked
 * up in the layers asset, one given as a number must lie in 0 to 31.
 */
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

int ReadLayer(const FieldSource& source) {
    if (!source.Value().IsText()) return int(source.Integer(0, 31));
    const std::map<std::string, int>& numbers = Load<LayerNames>("layers")->numbers;
    const auto found = numbers.find(source.Text());
    if (found == numbers.end()) source.Fail("layers.json has no such layer");
    return found->second;
}

void LayerMask::ReadField(const FieldSource& source) {
    if (source.IsAbsent()) return;
    if (source.Value() == Data("all")) {
        *this = All();
    } else if (source.Value().Find("except")) {
        // The inner value is read into this same mask and then flipped: {"except": [0, 3]} first
        // gives binary 1001 and ends as 0xFFFFFFF6.
        ReadField(source.Member("except"));
        bits = ~bits;
    } else {
        bits = 0;
        for (size_t i = 0; i < source.ItemCount(); ++i) bits |= Of(ReadLayer(source.Item(i)));
    }
}

} // namespace Torvane
