/*
 * Finds content files, reads them on demand and keeps what they hold until `Unload`. `AddFolder`
 * and `AddText` only list entries. `Find` takes an entry further in two steps: `Read` parses or
 * imports the file, and `Build` makes the asset or the objects from its data. `Load` and `LoadAll`
 * both rest on `Find` and differ in what they do when nothing matches: the first throws, the
 * second leaves the id out.
 */
#include "engine/content/Content.h"

#include "engine/content/Expansion.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Files.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"

#include <fmt/core.h>

namespace Torvane {

// One file or added text. `Read` takes it from Listed through Reading to Read, and `Build` on to
// Built; a failure puts it back to the state before that step, so a later request tries again. An
// import without template data stays at Read.
struct Content::Entry {
    enum class State { Listed, Reading, Read, Built };

    std::string id, fileName;
    std::filesystem::path path;
    std::optional<std::string> text;
    State state = State::Listed;
    // JSON files too: `objectTemplate` then holds the expanded data, of a template or of an asset.
    Imported held;
    std::unique_ptr<SceneObject> object;

    bool IsJson() const { return fileName.ends_with(".json"); }

    // Goes back to the disk for entries without `text`, so a file changed since the last read
    // counts after `Unload`.
    Data Parse() const {
        if (text) return Data::Parse(*text, Data::Syntax::Authored);
        const std::optional<std::string> json = Files::Read(path);
        if (!json) throw DataError("cannot be read");
        return Data::Parse(*json, Data::Syntax::Authored);
    }
};

Ref<Object> Wanted::FindOn(SceneObject& object) const {
    if (matches(object)) return &object;
    if (matches(*object.GetTransform())) return object.GetTransform();
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (matches(*object.ComponentAt(i))) return object.ComponentAt(i);
    return nullptr;
}

Content::Content() = default;
Content::~Content() = default;

Content& Content::Current() { return World::Current().GetContent(); }

void Content::AddFolder(const std::filesystem::path& folder) {
    folders.push_back(folder);
    std::error_code missing;
    // With the error code, a folder that can't be opened counts as empty instead of throwing.
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder, missing)) {
        const std::filesystem::path& path = file.path();
        const std::string extension = path.extension().string();
        const bool isJson = extension == ".json";
        // A second extension marks a recipe, which only the baker reads.
        if (isJson ? path.stem().has_extension() : !FindImporter(extension)) continue;

        const std::string fileName = path.lexically_relative(folder).generic_string();
        const std::string id = fileName.substr(0, fileName.size() - extension.size());
        const auto entry = MakeShared<Entry>(Entry{id, fileName, path});
        Shared<Entry>& holder = entries[id];
        // JSON and baked files may be met in either order, so both cases end alike. With wall.json
        // and a baked wall.abc, "wall" is the JSON file and the other moves to "wall.abc". Files
        // of the same kind simply replace each other, which lets a later folder override an
        // earlier one.
        if (holder && holder->IsJson() != isJson) {
            const Shared<Entry> baked = isJson ? std::exchange(holder, entry) : entry;
            entries[baked->id = baked->fileName] = baked;
        } else {
            holder = entry;
        }
    }
}

void Content::AddText(const std::string& id, std::string json) {
    // The made-up file name makes `IsJson` true and gives errors something to show.
    entries[id] = MakeShared<Entry>(Entry{id, id + ".json", {}, std::move(json)});
}

bool Content::Has(const std::string& id) const { return entries.contains(id); }

std::vector<std::string> Content::List(const std::string& folder) {
    // The slash keeps "rock" from also listing "rocks/big". Ids with the same prefix lie together
    // in the sorted map, so the walk can stop at the first that differs.
    const std::string prefix = folder.empty() ? "" : folder + "/";
    std::vector<std::string> ids;
    for (auto at = entries.lower_bound(prefix); at != entries.end() && at->first.starts_with(prefix); ++at)
        if (!at->second->IsJson() || !Expanded(at->first).Find("partial")) ids.push_back(at->first);
    return ids;
}

std::filesystem::path Content::Locate(const std::string& file) const {
    // Goes backwards so that the folder added last counts, as it does for ids.
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
        if (exists(*folder / file)) return *folder / file;
    throw ContentError(file + ": there is no such file");
}

Ref<Object> Content::Load(const std::string& id, const Wanted& wanted) {
    if (const Ref<Object> found = Find(id, wanted)) return found;
    throw ContentError(fmt::format("{}: \"{}\" is no {}", FileName(id), id, TypeName(wanted.type)));
}

std::vector<Ref<Object>> Content::LoadAll(const std::string& folder, const Wanted& wanted) {
    std::vector<Ref<Object>> all;
    for (const std::string& id : List(folder))
        if (const Ref<Object> found = Find(id, wanted)) all.push_back(found);
    return all;
}

const Data& Content::Expanded(const std::string& id) {
    Entry& entry = EntryOf(id);
    // Reading here means that this entry's own `Read` is still running further up: a.json is based
    // on b.json, which asks for a.json again. The reference returned below holds until `Unload`.
    if (entry.state == Entry::State::Reading) throw ContentError(entry.fileName + ": its bases form a cycle");
    Read(entry);
    if (entry.held.objectTemplate.IsNull()) throw ContentError(entry.fileName + ": holds no template");
    return entry.held.objectTemplate;
}

std::string Content::FileName(const std::string& id) const {
    const auto found = entries.find(id.substr(0, id.find('#')));
    return found == entries.end() ? id : found->second->fileName;
}

void Content::Unload() {
    // Objects go first, in a pass of their own, because they may refer to assets that other
    // entries hold.
    for (auto& [id, entry] : entries) entry->object.reset();
    for (auto& [id, entry] : entries) {
        entry->held = {};
        entry->state = Entry::State::Listed;
    }
}

Content::Entry& Content::EntryOf(const std::string& id) {
    const auto found = entries.find(id);
    if (found == entries.end()) throw ContentError(fmt::format("there is no content \"{}\"", id));
    return *found->second;
}

void Content::Read(Entry& entry) {
    if (entry.state != Entry::State::Listed) return;
    entry.state = Entry::State::Reading;
    try {
        if (entry.IsJson()) {
            const Data data = entry.Parse();
            FileScope scope{entry.fileName};
            entry.held.objectTemplate = ExpandBases(FieldSource(data, scope), *this);
        } else {
            entry.held = FindImporter(entry.path.extension().string())(entry.path, entry.id);
        }
    } catch (const std::exception& error) {
        entry.state = Entry::State::Listed;
        // Keeps the file name from standing twice in a message that already begins with it. A
        // plain "cannot be read" becomes "tower.json: cannot be read".
        const bool named = std::string_view(error.what()).starts_with(entry.fileName);
        throw ContentError(named ? error.what() : entry.fileName + ": " + error.what());
    }
    // Only importers have made an asset by now; one described in JSON gets its id in `BuildAsset`.
    if (entry.held.asset) Identify(*entry.held.asset, entry.id);
    for (const auto& [name, part] : entry.held.parts) Identify(*part, entry.id + "#" + name);
    entry.state = Entry::State::Read;
}

// An entry counts as built before its fields are read, so that files may refer to each other.
void Content::Build(Entry& entry) {
    const Data& data = entry.held.objectTemplate;
    if (entry.state != Entry::State::Read || data.IsNull()) return;
    entry.state = Entry::State::Built;
    try {
        if (data.Find("$type")) {
            BuildAsset(entry);
        } else {
            SceneBuilder builder(data, entry.fileName, NameOfId(entry.id));
            // The objects are stored before their fields are filled. If a refers to b and b back
            // to a, the second request for a finds these objects, though not yet complete.
            entry.object = builder.MakeObjects();
            builder.FillFields(*entry.object);
        }
    } catch (...) {
        entry.state = Entry::State::Read;
        entry.object.reset();
        // An imported asset came from `Read`, which won't run again for this entry, so only one
        // made by this build is dropped.
        if (entry.IsJson()) entry.held.asset.reset();
        throw;
    }
}

void Content::BuildAsset(Entry& entry) {
    FileScope scope{entry.fileName};
    const std::string group = NameOfId(entry.id);
    const FieldSource source(entry.held.objectTemplate, scope, group);
    // The cast relies on `Create` being asked for an `Asset`. The new asset is held before its
    // fields are read, so that a reference back to this file can find it.
    entry.held.asset.reset(static_cast<Asset*>(source.Create(Wanted::Of<Asset>(), nullptr).release()));
    Identify(*entry.held.asset, entry.id);
    Fields::Read(*entry.held.asset, source);
    entry.held.asset->OnValidate();
}

Ref<Object> Content::Find(const std::string& id, const Wanted& wanted) {
    const size_t hash = id.find('#');
    Entry& entry = EntryOf(id.substr(0, hash));
    Read(entry);
    // "models/pine#Trunk" is the part "Trunk" of the entry "models/pine". Parts are there after
    // `Read`, so they need no build.
    if (hash != id.npos) {
        const auto part = entry.held.parts.find(id.substr(hash + 1));
        return part != entry.held.parts.end() && wanted.matches(*part->second) ? part->second.get() : nullptr;
    }

    const auto wantedAsset = [&] { return entry.held.asset && wanted.matches(*entry.held.asset); };
    // An import whose asset already fits is returned without building its objects. For a JSON
    // asset the first test fails because nothing is made yet, and the second one decides.
    if (!wantedAsset()) Build(entry);
    if (wantedAsset()) return entry.held.asset.get();
    return entry.object ? wanted.FindOn(*entry.object) : nullptr;
}

void Content::Identify(Asset& asset, const std::string& id) {
    asset.id = id;
    // A name that the importer or a caller has set is kept.
    if (asset.name.empty()) asset.name = NameOfId(id);
}

} // namespace Torvane
