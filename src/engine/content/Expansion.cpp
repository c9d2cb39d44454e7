/*
 * Builds a complete record by merging a file's bases first and its own fields after them, so that
 * the file's fields win. Apply handles one record, ApplyBase fetches an expanded template from the
 * content store, and ApplyToChildren leads back into Apply for the children that the file names.
 */
#include "engine/content/Expansion.h"

namespace Torvane {
namespace {

class Expansion {
public:
    explicit Expansion(Content& content) : content(content) {}

    void Apply(Data& node, const FieldSource& patch, bool isChild) {
        if (!node.IsRecord()) node = Data::Record();
        patch.Members();
        const FieldSource base = patch.Member("base");
        if (base.Value().IsList())
            for (size_t i = 0; i < base.ItemCount(); ++i) ApplyBase(node, base.Item(i), isChild);
        else if (!base.IsAbsent())
            ApplyBase(node, base, isChild);

        for (const auto& [key, value] : patch.Members()) {
            if (key == "base") continue;
            if (value.IsNull())
                node.Erase(key);
            else if (key == "children")
                ApplyToChildren(node[key], patch.Member(key));
            else
                node[key].Merge(value);
        }
    }

private:
    void ApplyBase(Data& node, const FieldSource& base, bool isChild) {
        // starts_with counts as 0 or 1 here, so "@props/crate" and "props/crate" both give
        // "props/crate".
        const std::string id = base.Text().substr(base.Text().starts_with('@'));
        const Data* expanded = nullptr;
        try {
            expanded = &content.Expanded(id);
        } catch (const ContentError& error) {
            base.Fail(error.what());
        }
        if (node.Members().empty())
            node = *expanded;
        else
            node.Merge(*expanded);
        // A base's flag is not inherited. One in the file itself is merged later by Apply and
        // stays.
        node.Erase("partial");
        // A whole template that is placed inside another keeps the tuning group that it has on its own.
        if (isChild && !expanded->Find("partial") && !node.Find("$group")) node["$group"] = NameOfId(id);
    }

    void ApplyToChildren(Data& children, const FieldSource& patch) {
        if (children.IsNull()) children = Data::Record();
        for (const auto& [name, value] : patch.Members()) {
            if (value.IsNull()) {
                children.Erase(name);
                continue;
            }
            Data& child = children[name];
            // A child with a base of its own replaces the inherited child of that name instead of
            // patching it.
            if (value.Find("base")) child = Data();
            Apply(child, patch.Member(name), true);
        }
    }

    Content& content;
};

} // namespace

Data ExpandBases(const FieldSource& file, Content& content) {
    Data expanded;
    Expansion(content).Apply(expanded, file, false);
    return expanded;
}

// Without a separator, npos + 1 wraps to 0 and the whole id is returned; "props/crate#lid" gives
// "lid".
std::string NameOfId(const std::string& id) { return id.substr(id.find_last_of("/#") + 1); }

} // namespace Torvane
