/*
 * Builds a model from its JSON recipe and registers the step that bakes it into a .glb file.
 * BuildNode makes the faces of a node once for each level of detail and then descends into child
 * nodes; within a level, BuildPart repeats a part and BuildCopy shapes one copy, both calling each
 * other for includes and nested parts. Variables pass down as a chain of scopes, and seeds are
 * derived from a part's place, so that a bake gives the same result each time. The current level,
 * the bones and the smoothing counter are shared by all of these.
 */
#include "baker/BakeJob.h"
#include "baker/model/GltfWriter.h"
#include "baker/model/Model.h"
#include "baker/model/PartRecipe.h"
#include "baker/model/Variables.h"
#include "engine/content/ContentError.h"
#include "engine/core/StableHash.h"

#include <fmt/core.h>

namespace Torvane {
namespace {

constexpr int MaxPartDepth = 32, MaxRepeats = 1000, MaxBones = 256;
// Keys that steer the building of a part, and keys that only a model or a node has.
const std::set<std::string, std::less<>> SteeringKeys{"params", "with", "when", "repeat", "parts"};
const std::set<std::string, std::less<>> NodeKeys{"nodes", "object", "pivot", "skeleton", "lods", "uvs"};

// Where in the recipes a part stands. Its seed does not depend on the level of detail.
struct PartPlace {
    std::string file, path;
    uint64_t seed = 0;
    int depth = 0;

    std::string Name() const { return path.empty() ? file : file + ": " + path; }
    // Hashing the step into the seed gives siblings different random values, while the same path
    // gets the same ones again. The depth is what stops a file that includes itself.
    PartPlace Into(const std::string& step) const {
        return {file, path.empty() ? step : path + "." + step, StableHash64(step, seed), depth + 1};
    }
};

struct BoneRecipe {
    std::string name, parent;
    Vector3 at;

    void Describe(Fields& f) {
        f("name", name);
        f("parent", parent);
        f("at", at);
    }
};

class ModelBuilder {
public:
    explicit ModelBuilder(BakeJob& job) : job(job), palette(Variables::Palette(job)) {}

    // The distances and the skeleton are read first, because BuildNode takes its number of levels
    // from the one and binds parts to the other. The model is moved out at the end, so a builder
    // serves for one call.
    Model Build(const std::string& id) {
        const PartPlace place{id + ".model.json"};
        const Data& recipe = File(place.file);
        ReadKey(model.levelDistances, recipe, "lods", place);
        ReadKey(model.hasUvs, recipe, "uvs", place);
        std::string skeleton;
        ReadKey(skeleton, recipe, "skeleton", place);
        if (!skeleton.empty()) ReadSkeleton(skeleton + ".skeleton.json");
        model.root = BuildNode(id.substr(id.rfind('/') + 1), recipe, palette, place);
        return std::move(model);
    }

private:
    template <class T> static void ReadKey(T& value, const Data& record, const char* key, const PartPlace& place) {
        FileScope scope{place.Name()};
        ReadField(value, FieldSource(record, scope).Member(key));
    }

    // Callers hold on to the reference while nested includes read more files, which a std::map
    // allows. A read that throws leaves no entry behind, since the right side is evaluated before
    // the left.
    const Data& File(const std::string& name) {
        const auto known = files.find(name);
        return known != files.end() ? known->second : files[name] = job.ReadJson(name);
    }

    void ReadSkeleton(const std::string& file) {
        std::vector<BoneRecipe> bones;
        ReadData(bones, File(file), file);
        if (bones.size() > MaxBones) throw ContentError(file + ": too many bones");
        for (const BoneRecipe& bone : bones) {
            // Only bones already added are searched, so a parent has to be listed before its
            // children, and a bone cannot be its own parent. This keeps the order that Model
            // promises.
            const auto parent = std::ranges::find(model.bones, bone.parent, &ModelBone::name);
            if (parent == model.bones.end() && !bone.parent.empty())
                throw ContentError(
                    fmt::format("{}: {}: no earlier bone is named \"{}\"", file, bone.name, bone.parent));
            model.bones.push_back({bone.name, bone.parent.empty() ? -1 : int(parent - model.bones.begin()), bone.at});
        }
    }

    ModelNode BuildNode(const std::string& name, const Data& recipe, const Variables& outer,
                        const PartPlace& place) try {
        ModelNode node{.name = name, .object = recipe.At("object")};
        ReadKey(node.position, recipe, "pivot", place);
        Data part = Data::Record();
        // What is left is treated as a part, so the node's own record can have a shape, parts or a
        // repeat like any other.
        for (const auto& [key, value] : recipe.Members())
            if (!NodeKeys.contains(key)) part[key] = value;

        // Runs once more than there are distances, so two distances make levels 0, 1 and 2.
        // Model::Visible relies on each node having that many, even if some are empty.
        for (level = 0; level <= int(model.levelDistances.size()); ++level) {
            Variables variables(&outer);
            variables.Set("lod", level);
            Faces faces = BuildPart(part, variables, place);
            // Hidden faces are dropped only after the loop below, so they still bend the normals
            // of their smooth group and, if solid, serve as collision without being seen.
            ComputeNormals(faces);
            // Collision takes the shape that is drawn near by: a coarser level, with fewer sides, leaves corners of
            // a rock or a trunk that a mage walks into and that the camera's rays pass by. A map's walkable ground
            // is laid out from the second level where there is one: near enough in shape, and cheaper to bake.
            if (level <= 1) node.coarseCollision.clear();
            for (const Face& face : faces) {
                if (face.solid && level == 0) node.collision.push_back(face);
                if (face.solid && level <= 1) node.coarseCollision.push_back(face);
                if (!face.hidden && !face.bound && !model.bones.empty()) throw DataError("a part has no bone");
            }
            std::erase_if(faces, [](const Face& face) { return face.hidden; });
            node.levels.push_back(std::move(faces));
        }

        // Child nodes run their own loop over the shared level, so they have to wait until this
        // node's loop is done.
        if (const Data* nodes = recipe.Find("nodes")) {
            const Variables variables = Declare(recipe, outer, place.seed);
            for (const auto& [key, child] : nodes->Members())
                node.children.push_back(BuildNode(key, child, variables, place.Into("nodes." + key)));
        }
        return node;
    } catch (const DataError& error) {
        throw ContentError(place.Name() + ": " + error.what());
    }

    // "with" sets variables, and "params" those that have no value yet.
    static Variables Declare(const Data& part, const Variables& outer, uint64_t seed) {
        Variables variables(&outer);
        RandomGenerator random(seed);
        for (const std::string_view key : {"params", "with"})
            if (const Data* declared = part.Find(key))
                for (const auto& [name, value] : declared->Members())
                    if (key == "with" || !outer.Find(name)) variables.Set(name, variables.Substitute(value, random));
        return variables;
    }

    // A missing key counts as 1, so a part is built once by default. For "when", 0 leaves the copy
    // out and any other count builds it once. The seed is shifted by 1 here and by 2 in BuildCopy,
    // to draw other numbers than Declare does from the same seed.
    static int Count(const Data& part, const char* key, const Variables& variables, uint64_t seed) {
        RandomGenerator random(seed + 1);
        const Data value = part.Find(key) ? variables.Substitute(part.At(key), random) : Data(1);
        if (!value.IsInteger() || value.AsInteger() < 0 || value.AsInteger() > MaxRepeats)
            throw DataError(fmt::format("{}: expected a whole number up to {}", key, MaxRepeats));
        return int(value.AsInteger());
    }

    Faces BuildPart(const Data& part, const Variables& outer, const PartPlace& place) try {
        if (place.depth > MaxPartDepth) throw DataError("nested too deeply; does a file include itself?");
        Faces faces;
        const int count = Count(part, "repeat", outer, place.seed);
        for (int i = 0; i < count; ++i) {
            // Without a repeat of its own, a part sets no "i" and so still sees that of the part
            // around it.
            Variables counted(&outer);
            if (part.Find("repeat")) counted.Set("i", i);
            PartPlace copy = place;
            copy.seed = StableHash64(std::to_string(i), place.seed);
            const Variables variables = Declare(part, counted, copy.seed);
            // Tested after Declare, so that it can depend on the copy's number and variables: a
            // "when" that comes to i, in a repeat of 3, skips copy 0 and builds 1 and 2.
            if (Count(part, "when", variables, copy.seed)) Append(faces, BuildCopy(part, variables, copy));
        }
        return faces;
    } catch (const DataError& error) {
        throw ContentError(place.Name() + ": " + error.what());
    }

    Faces BuildCopy(const Data& part, const Variables& variables, const PartPlace& place) {
        RandomGenerator random(place.seed + 2);
        Data::Record own;
        // Steering keys are left as they are: nested parts have to be substituted later, in scopes
        // of their own.
        for (const auto& [key, value] : part.Members())
            if (!SteeringKeys.contains(key)) own.push_back({key, variables.Substitute(value, random)});
        PartRecipe recipe;
        ReadData(recipe, Data(std::move(own)), place.Name());

        Faces faces = recipe.shape.Build(level);
        if (!recipe.include.empty()) {
            const std::string file = recipe.include + ".shape.json";
            if (!job.Has(file)) throw DataError("include: there is no " + file);
            // The path starts afresh in the new file, but the depth goes on counting.
            Append(faces, BuildPart(File(file), variables, {file, "", place.seed, place.depth + 1}));
        }
        if (const Data* parts = part.Find("parts"))
            for (size_t i = 0; i < parts->Items().size(); ++i)
                Append(faces, BuildPart(parts->Items()[i], variables, place.Into(fmt::format("parts[{}]", i))));

        // These steps act on the copy's own faces together with the included and nested ones, so a
        // nested part is placed within its parent first and then moves along with it.
        recipe.Deform(faces, place.seed);
        recipe.Place(faces);
        recipe.Paint(faces, variables);
        // Counting up first makes the numbers start at 1, as group 0 means no smoothing. The count
        // runs on through all copies, levels and nodes, so each copy gets a number of its own.
        recipe.Mark(faces, ++smoothGroups);
        recipe.Bind(faces, model.bones);
        return faces;
    }

    static void Append(Faces& faces, const Faces& more) { faces.insert(faces.end(), more.begin(), more.end()); }

    BakeJob& job;
    const Variables palette;
    std::map<std::string, Data> files;
    Model model;
    int level = 0, smoothGroups = 0;
};

void BakeModel(BakeJob& job) { job.Write(".glb", EncodeGltf(BuildModel(job, job.Id()))); }

} // namespace

REGISTER_SOURCE_KIND(".model.json", BakeModel);

// A new builder for each call, so no variables, files or counters carry over from one model to the
// next.
Model BuildModel(BakeJob& job, const std::string& id) { return ModelBuilder(job).Build(id); }

} // namespace Torvane
