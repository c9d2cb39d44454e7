/*
 * Keeps the records of why a cast is refused and hands out copies by id. Init must run before
 * Find, because lookups read the map that it fills from the loaded list.
 */
#include "spells/blockers/SpellBlocker.h"

#include "engine/core/Log.h"
#include "shell/data/GameData.h"

namespace Torvane {

REGISTER(SpellBlocker);
REGISTER(SpellBlockersLibrary);

void SpellBlocker::Describe(Fields& f) {
    f("id", id);
    f("showMessage", showMessage);
    f("message", message);
}

// Fields are copied one by one, so a field added to the record has to be added here as well as in
// Describe.
Shared<SpellBlocker> SpellBlocker::Copy(const SpellBlocker& blocker) {
    auto copy = MakeShared<SpellBlocker>();
    copy->id = blocker.id;
    copy->showMessage = blocker.showMessage;
    copy->message = blocker.message;
    return copy;
}

void SpellBlockersLibrary::Describe(Fields& f) { f("spellBlockersList", spellBlockersList); }

void SpellBlockersLibrary::Init() {
    for (const Shared<SpellBlocker>& blocker : spellBlockersList)
        if (blocker) Add(blocker);
}

void SpellBlockersLibrary::Add(const Shared<SpellBlocker>& blocker) {
    // emplace leaves an existing entry untouched and reports false, which is what triggers the
    // warning.
    if (!cachedSpellBlockers.emplace(blocker->id, blocker).second)
        Log::Warning("SpellBlocker dublicate with id: {0} founded!", EnumName(blocker->id));
}

Shared<SpellBlocker> SpellBlockersLibrary::Find(SpellBlockerId id) const {
    const auto found = cachedSpellBlockers.find(id);
    if (found != cachedSpellBlockers.end()) return SpellBlocker::Copy(*found->second);
    Log::Warning("SpellBlocker with id: {0} not found!", EnumName(id));
    return nullptr;
}

// Null without game data or a library, and also when the library holds no default entry.
Shared<SpellBlocker> SpellBlockersLibrary::DefaultSpellBlocker() {
    const Ref<GameData> data = GameData::Current();
    if (!data || !data->spellBlockersLibrary) return nullptr;
    return data->spellBlockersLibrary->Find(SpellBlockerId::Default);
}

} // namespace Torvane
