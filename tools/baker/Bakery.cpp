/*
 * Compares the content folder with a ledger of earlier bakes, bakes the stale sources on a thread
 * pool and clears the baked folder of everything that no source in the new ledger made. `Run`
 * hashes all content first, carries fresh entries over, lets each `Bake` add its own entry, and
 * only then writes the ledger and removes leftovers. The hashes are complete before the pool
 * starts, so the workers read them without the lock that guards the ledger and the report.
 */
#include "baker/Bakery.h"

#include "baker/BakeJob.h"
#include "engine/core/StableHash.h"
#include "engine/platform/Files.h"
#include "engine/platform/ThreadPool.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

namespace Torvane {
namespace {

namespace fs = std::filesystem;

constexpr const char* LedgerFile = ".ledger";

// What the last bake of a source read and wrote.
struct LedgerEntry {
    std::set<std::string> inputs, outputs;
    std::string fingerprint;
};
using Ledger = std::map<std::string, LedgerEntry>;

// Names come out sorted and with forward slashes on every platform, which `BakeJob::Id` relies on.
// The folder has to exist, or the iterator throws.
std::set<std::string> FilesBelow(const fs::path& folder) {
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(folder).generic_string());
    return files;
}

// A missing or damaged ledger only means that everything is baked.
Ledger ReadLedger(const fs::path& file) try {
    Ledger ledger;
    // A ledger that cannot be read counts as an empty object, so no source is known and all are
    // stale.
    const Data data = Data::Parse(Files::Read(file).value_or("{}"));
    for (const auto& [source, record] : data.Members()) {
        LedgerEntry& entry = ledger[source];
        for (const Data& input : record.At("inputs").Items()) entry.inputs.insert(input.AsText());
        for (const Data& output : record.At("outputs").Items()) entry.outputs.insert(output.AsText());
        entry.fingerprint = record.At("fingerprint").AsText();
    }
    return ledger;
} catch (const DataError&) {
    return {};
}

void WriteLedger(const fs::path& file, const Ledger& ledger) {
    Data::Record records;
    for (const auto& [source, entry] : ledger) {
        Data record;
        record["inputs"] = Data::List(entry.inputs.begin(), entry.inputs.end());
        record["outputs"] = Data::List(entry.outputs.begin(), entry.outputs.end());
        record["fingerprint"] = entry.fingerprint;
        records.push_back({source, std::move(record)});
    }
    Files::WriteAtomically(file, Data(std::move(records)).ToJson());
}

class Bakery {
public:
    Bakery(fs::path content, fs::path baked, uint64_t version)
        : content(std::move(content)), baked(std::move(baked)), version(version) {}

    BakeReport Run() {
        const Ledger before = ReadLedger(baked / LedgerFile);
        std::vector<std::string> stale;
        for (const std::string& file : FilesBelow(content)) {
            // Hashed before anything is baked, so that a file saved meanwhile is baked again next time.
            hashes[file] = StableHash64(Files::Read(content / file).value_or(""));
        }
        // Only sources that still exist reach the new ledger. A deleted one drops out here, and
        // `RemoveLeftovers` then deletes its outputs.
        for (const auto& [file, hash] : hashes) {
            if (!FindSourceKind(file)) continue;
            if (const auto known = before.find(file); known != before.end() && IsFresh(known->second))
                ledger.insert(*known);
            else
                stale.push_back(file);
        }

        // Should this run be cut short, no half-written output passes for a fresh one.
        if (!stale.empty()) fs::remove(baked / LedgerFile);
        ThreadPool pool;
        for (const std::string& source : stale) pool.Run([this, source] { Bake(source); });
        pool.WaitUntilIdle();

        // Has to follow `WaitUntilIdle`, as the workers write to `ledger` until then.
        WriteLedger(baked / LedgerFile, ledger);
        RemoveLeftovers();
        // The workers finish in any order, so sorting keeps the report the same from run to run.
        std::ranges::sort(report.baked);
        std::ranges::sort(report.errors);
        return report;
    }

private:
    // Chains the version with each input's name and content hash. The set is sorted, so equal
    // inputs give equal text. A missing file counts as 0: "a.png" adds "a.png0" until it appears,
    // and its real hash afterwards.
    std::string Fingerprint(const std::set<std::string>& inputs) const {
        uint64_t hash = version;
        for (const std::string& input : inputs)
            hash = StableHash64(input + std::to_string(hashes.contains(input) ? hashes.at(input) : 0), hash);
        return std::to_string(hash);
    }

    // A failed entry is never fresh, because "failed" cannot equal a fingerprint made only of
    // digits. The source is tried again on every run until it succeeds.
    bool IsFresh(const LedgerEntry& entry) const {
        return entry.fingerprint == Fingerprint(entry.inputs) &&
               std::ranges::all_of(entry.outputs, [&](const std::string& file) { return fs::exists(baked / file); });
    }

    void Bake(const std::string& source) {
        BakeJob job(content, baked, source);
        try {
            FindSourceKind(source)(job);
            const std::lock_guard lock(mutex);
            ledger[source] = {job.Inputs(), job.Outputs(), Fingerprint(job.Inputs())};
            report.baked.push_back(source);
        } catch (const std::exception& error) {
            const std::string text = error.what();
            const std::lock_guard lock(mutex);
            // The inputs and outputs gathered before the failure are kept. Outputs the bake had
            // already asked for therefore survive `RemoveLeftovers`, while older ones it did not
            // get to are removed.
            ledger[source] = {job.Inputs(), job.Outputs(), "failed"};
            // Errors from `BakeJob` may already begin with the source's name, which is then not
            // put in front twice.
            report.errors.push_back(text.starts_with(source) ? text : source + ": " + text);
        }
    }

    void RemoveLeftovers() {
        // From each output to the source that made it. The ledger is sorted by source, so the
        // first in that order claims a shared output and the later ones are reported. This is
        // worked out from the whole ledger, so a clash is reported again even on a run that bakes
        // nothing.
        std::map<std::string, std::string> makers;
        for (const auto& [source, entry] : ledger)
            for (const std::string& output : entry.outputs)
                if (!makers.emplace(output, source).second)
                    report.errors.push_back(source + ": " + makers[output] + " also makes " + output);
        // Everything else goes, not only what the last ledger listed: a bake cut short loses its ledger, and
        // what it had made would otherwise linger and load as content long after its source is gone.
        for (const std::string& file : FilesBelow(baked))
            if (file != LedgerFile && !makers.contains(file)) fs::remove(baked / file);
        RemoveEmptyFolders(baked);
    }

    static void RemoveEmptyFolders(const fs::path& folder) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (!entry.is_directory()) continue;
            // Children go first, so a folder that held only empty folders is itself empty by the
            // next line.
            RemoveEmptyFolders(entry.path());
            if (fs::is_empty(entry.path())) fs::remove(entry.path());
        }
    }

    const fs::path content, baked;
    const uint64_t version;
    std::map<std::string, uint64_t> hashes;
    std::mutex mutex;
    Ledger ledger;
    BakeReport report;
};

} // namespace

BakeReport BakeContent(const fs::path& contentFolder, const fs::path& bakedFolder, uint64_t bakerVersion) {
    return Bakery(contentFolder, bakedFolder, bakerVersion).Run();
}

// Each file's contents are hashed on top of the hash so far, so the order of `paths` matters.
// Folders are walked in sorted order, whatever order the file system lists them in.
uint64_t HashFiles(std::span<const fs::path> paths) {
    uint64_t hash = StableHash64("");
    const auto add = [&](const fs::path& file) { hash = StableHash64(Files::Read(file).value_or(""), hash); };
    for (const fs::path& path : paths) {
        if (!fs::is_directory(path))
            add(path);
        else
            for (const std::string& file : FilesBelow(path)) add(path / file);
    }
    return hash;
}

} // namespace Torvane
