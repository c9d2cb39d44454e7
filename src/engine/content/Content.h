#pragma once

#include "engine/content/ContentError.h"
#include "engine/content/Importer.h"
#include "engine/core/Data.h"
#include "engine/core/Ref.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Torvane {

class SceneObject;

// Tells whether an object is of the class that a reference asks for.
struct Wanted {
    const std::type_info& type;
    bool (*matches)(Object&);

    template <class T> static Wanted Of() {
        return {typeid(T), [](Object& object) { return bool(Ref<Object>(&object).template As<T>()); }};
    }

    // The object itself, its transform or its first component that is wanted.
    Ref<Object> FindOn(SceneObject& object) const;
};

// Loads templates and assets by id, once each, and owns them. An id is a file's path without its extension; where a
// JSON file and a baked one share it, the JSON file has it and the other is named with its extension.
class Content {
public:
    Content();
    ~Content();

    // The store of the current world.
    static Content& Current();

    // Of two folders that hold the same id, the one added later counts.
    void AddFolder(const std::filesystem::path& folder);
    void AddText(const std::string& id, std::string json);

    bool Has(const std::string& id) const;
    // The sorted ids of everything below a folder, but for partial files.
    std::vector<std::string> List(const std::string& folder);
    // Where a file that is not loaded as content lies, such as "shaders/sky.frag".
    std::filesystem::path Locate(const std::string& file) const;

    // An asset, a template, or the root component of a template. Throws `ContentError`.
    Ref<Object> Load(const std::string& id, const Wanted& wanted);
    // Everything below a folder that is, or has on its root, what is wanted.
    std::vector<Ref<Object>> LoadAll(const std::string& folder, const Wanted& wanted);
    // A file's data with all its bases worked in.
    const Data& Expanded(const std::string& id);
    // The file's name as errors give it.
    std::string FileName(const std::string& id) const;

    // Lets go of everything that was loaded.
    void Unload();

private:
    struct Entry;

    Entry& EntryOf(const std::string& id);
    void Read(Entry& entry);
    void Build(Entry& entry);
    void BuildAsset(Entry& entry);
    Ref<Object> Find(const std::string& id, const Wanted& wanted);
    static void Identify(Asset& asset, const std::string& id);

    std::vector<std::filesystem::path> folders;
    std::map<std::string, Shared<Entry>> entries;
};

template <class T> Ref<T> Load(const std::string& id) {
    return Content::Current().Load(id, Wanted::Of<T>()).template As<T>();
}

} // namespace Torvane
