/*
 * Turns a Model into the bytes of one binary glTF file. Two things grow side by side while the
 * model is walked: the JSON document, whose lists refer to each other by index, and the buffer
 * with the raw vertex, index and matrix data that its views point into. Bones go in first, then
 * AddNode descends from the root, turning faces into meshes with one primitive for each material.
 * Encode finally wraps both parts in the file's header and chunks.
 */
#include "baker/model/GltfWriter.h"

#include "baker/model/Model.h"
#include "engine/content/assets/GltfConventions.h"

#include <fmt/core.h>
#include <functional>
#include <map>

namespace Torvane {
namespace {

constexpr int GltfByte = 5121, GltfUnsigned = 5125, GltfFloat = 5126;

// PrimitiveOf compares whole vertices by their raw bytes. A new member must therefore be set for
// each vertex and leave no padding, or equal vertices would no longer be found equal.
struct GltfVertex {
    Vector3 position, normal;
    Vector4 color, masks, weights;
    Vector2 uv;
    std::array<uint8_t, 4> joints;
};

// Copies the value in the machine's own byte order, while glTF is little-endian, so the baker has
// to run on a little-endian machine.
template <class T> std::string BytesOf(const T& value) { return {reinterpret_cast<const char*>(&value), sizeof value}; }

Data ListOf(Vector3 v) { return Data::List{v.x, v.y, v.z}; }

GltfVertex VertexOf(const Face& face, const Corner& corner, bool hasUvs) {
    // Rounded, so that the two halves of a flat quad share their vertices.
    const Vector3 normal = glm::normalize(glm::round(corner.normal * 256.f)) + 0.f;
    GltfVertex vertex{Gltf::SwapHands(corner.position), Gltf::SwapHands(normal), Gltf::ToLinear(corner.color),
                      face.masks};
    // Left at zero otherwise, so that corners which differ only in an unused uv still become one
    // vertex.
    if (hasUvs) vertex.uv = corner.uv;
    for (int i = 0; i < 4; ++i) {
        // A byte holds indices up to 255, which matches the limit of 256 bones set where the
        // skeleton is read.
        vertex.joints[i] = uint8_t(corner.bones[i].bone);
        vertex.weights[i] = corner.bones[i].weight;
    }
    return vertex;
}

class GltfWriter {
public:
    explicit GltfWriter(const Model& model) : model(model) {}

    std::string Encode() {
        document["asset"]["version"] = "2.0";
        AddBones();
        document["scene"] = 0;
        // The bones without a parent become children of the root node, which ties the skeleton
        // into the scene.
        const int root = AddNode(model.root, BonesBelow(-1));
        document["scenes"].Append(Data::Record{{"nodes", Data::List{root}}});
        if (buffer.empty()) throw DataError("the model has no faces");
        document["buffers"].Append(Data::Record{{"byteLength", buffer.size()}});

        std::string json = document.ToJson();
        // Chunks must be a multiple of 4 bytes long, and JSON is padded with spaces: 21 bytes
        // become 24, while 24 stay 24. The buffer needs no padding, as each element written to it
        // is itself a multiple of 4 bytes.
        json.resize((json.size() + 3) / 4 * 4, ' ');
        // The length is given for "BIN\0" because a plain literal would end at its zero byte. The
        // 12 added below are the file's header: mark, version and total length.
        const std::string chunks = BytesOf(uint32_t(json.size())) + "JSON" + json + BytesOf(uint32_t(buffer.size())) +
                                   std::string("BIN\0", 4) + buffer;
        return "glTF" + BytesOf(uint32_t(2)) + BytesOf(uint32_t(chunks.size() + 12)) + chunks;
    }

private:
    // Returns the new item's index, by which other parts of the document refer to it.
    int Add(const char* list, Data item) {
        document[list].Append(std::move(item));
        return int(document[list].Items().size()) - 1;
    }

    // Appends one tightly packed run to the buffer, with a view of its own, so neither a stride
    // nor an offset within the view is needed. Three positions added at offset 120 take 36 bytes,
    // and the next run starts at 156. A pick selects one member of each item.
    template <class Items, class Pick = std::identity>
    int AddAccessor(const Items& items, const char* type, int componentType, Pick pick = {}, Data accessor = {}) {
        const size_t offset = buffer.size();
        for (const auto& item : items) buffer += BytesOf(std::invoke(pick, item));
        accessor["bufferView"] = Add(
            "bufferViews", Data::Record{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", buffer.size() - offset}});
        accessor["componentType"] = componentType;
        accessor["count"] = items.size();
        accessor["type"] = type;
        return Add("accessors", std::move(accessor));
    }

    Data::List BonesBelow(int parent) const {
        Data::List children;
        for (size_t i = 0; i < model.bones.size(); ++i)
            if (model.bones[i].parent == parent) children.push_back(i);
        return children;
    }

    // Bones are the first nodes, so a bone's index is its node's.
    void AddBones() {
        Data skin;
        std::vector<Matrix4> bindPoses;
        for (const ModelBone& bone : model.bones) {
            // A node's translation is relative to its parent: a bone at height 1.5 under one at
            // height 1 gets 0.5.
            const Vector3 offset = bone.position - (bone.parent < 0 ? Vector3() : model.bones[bone.parent].position);
            Data node = Data::Record{{"name", bone.name}, {"translation", ListOf(Gltf::SwapHands(offset))}};
            // One bind pose is added per bone, so their count so far is this bone's index. The
            // children may be nodes that are yet to be added, as their indices are already known.
            if (const Data::List children = BonesBelow(int(bindPoses.size())); !children.empty())
                node["children"] = children;
            skin["joints"].Append(Add("nodes", std::move(node)));
            // Bones at rest are only moved, not turned, so moving back by the position is the
            // whole inverse.
            bindPoses.push_back(ComposeMatrix(Gltf::SwapHands(-bone.position), {}));
        }
        if (bindPoses.empty()) return;
        skin["inverseBindMatrices"] = AddAccessor(bindPoses, "MAT4", GltfFloat);
        Add("skins", std::move(skin));
    }

    Data AttributesOf(const std::vector<GltfVertex>& vertices, bool skinned) {
        // glTF requires the bounds of positions. They end up finite because a primitive is only
        // made for a material that some face has.
        Vector3 min(Infinity), max(-Infinity);
        for (const GltfVertex& vertex : vertices) {
            min = glm::min(min, vertex.position);
            max = glm::max(max, vertex.position);
        }
        Data attributes;
        attributes["POSITION"] = AddAccessor(vertices, "VEC3", GltfFloat, &GltfVertex::position,
                                             Data::Record{{"min", ListOf(min)}, {"max", ListOf(max)}});
        attributes["NORMAL"] = AddAccessor(vertices, "VEC3", GltfFloat, &GltfVertex::normal);
        attributes["COLOR_0"] = AddAccessor(vertices, "VEC4", GltfFloat, &GltfVertex::color);
        if (std::ranges::any_of(vertices, [](const GltfVertex& vertex) { return vertex.masks != Vector4(); }))
            attributes["COLOR_1"] = AddAccessor(vertices, "VEC4", GltfFloat, &GltfVertex::masks);
        if (model.hasUvs) attributes["TEXCOORD_0"] = AddAccessor(vertices, "VEC2", GltfFloat, &GltfVertex::uv);
        if (skinned) {
            attributes["JOINTS_0"] = AddAccessor(vertices, "VEC4", GltfByte, &GltfVertex::joints);
            attributes["WEIGHTS_0"] = AddAccessor(vertices, "VEC4", GltfFloat, &GltfVertex::weights);
        }
        return attributes;
    }

    Data PrimitiveOf(const Faces& faces, const std::string& material, bool skinned) {
        std::vector<GltfVertex> vertices;
        std::vector<uint32_t> indices;
        std::map<std::string, uint32_t> known;
        for (const Face& face : faces) {
            if (face.material != material) continue;
            // Swapping hands mirrors the triangle, so its last two corners trade places to keep
            // the front outside.
            for (const int corner : {0, 2, 1}) {
                const GltfVertex vertex = VertexOf(face, face.corners[corner], model.hasUvs);
                // If the vertex is known, emplace changes nothing and gives the earlier entry. A
                // flat quad of one colour thus takes four vertices and six indices.
                const auto [entry, isNew] = known.emplace(BytesOf(vertex), vertices.size());
                if (isNew) vertices.push_back(vertex);
                indices.push_back(entry->second);
            }
        }
        Data primitive;
        primitive["attributes"] = AttributesOf(vertices, skinned);
        primitive["indices"] = AddAccessor(indices, "SCALAR", GltfUnsigned);
        if (!material.empty()) primitive["material"] = Add("materials", Data::Record{{"name", material}});
        return primitive;
    }

    Data NodeOf(const std::string& name, const Faces& faces, bool skinned) {
        Data node = Data::Record{{"name", name}}, mesh = node;
        if (faces.empty()) return node;
        for (const std::string& material : MaterialsOf(faces))
            mesh["primitives"].Append(PrimitiveOf(faces, material, skinned));
        node["mesh"] = Add("meshes", std::move(mesh));
        if (skinned) node["skin"] = 0;
        return node;
    }

    static std::vector<std::string> MaterialsOf(const Faces& faces) {
        std::vector<std::string> materials;
        for (const Face& face : faces)
            if (std::ranges::count(materials, face.material) == 0) materials.push_back(face.material);
        return materials;
    }

    // Children are added before their parent, which has to list their indices, so the node itself
    // comes last and its index is returned.
    int AddNode(const ModelNode& source, Data::List children = {}) {
        const bool skinned = !model.bones.empty();
        Data node = NodeOf(source.name, source.levels[0], skinned);
        node["translation"] = ListOf(Gltf::SwapHands(source.position));
        if (!source.object.IsNull()) node["extras"][Gltf::TemplateKey] = source.object.ToJson();

        const std::vector<std::string> materials = MaterialsOf(source.levels[0]);
        for (size_t level = 1; level < source.levels.size() && !source.levels[level].empty(); ++level) {
            const std::vector<std::string> used = MaterialsOf(source.levels[level]);
            // The materials in use must be the first ones of the finest level, in the same order:
            // after bark and leaves, bark alone will do, but leaves alone will not.
            if (std::ranges::mismatch(used, materials).in1 != used.end())
                throw DataError("a level of detail may leave out only the last materials");
            Data coarser =
                NodeOf(fmt::format("{}{}{}", source.name, Gltf::LevelMark, level), source.levels[level], skinned);
            // The finest level has no distance, so level 1 takes the first entry.
            coarser["extras"][Gltf::DistanceKey] = model.levelDistances[level - 1];
            children.push_back(Add("nodes", std::move(coarser)));
        }
        if (!source.collision.empty())
            children.push_back(Add("nodes", NodeOf(source.name + Gltf::ColliderMark, source.collision, false)));
        for (const ModelNode& child : source.children) children.push_back(AddNode(child));
        if (!children.empty()) node["children"] = std::move(children);
        return Add("nodes", std::move(node));
    }

    const Model& model;
    Data document;
    std::string buffer;
};

} // namespace

std::string EncodeGltf(const Model& model) { return GltfWriter(model).Encode(); }

} // namespace Torvane
