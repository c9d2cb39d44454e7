/*
 * Turns a glTF model into an object template and the meshes that it refers to. The constructor
 * loads the file; Import first names every node below the scene's top, then walks the same tree
 * again to build nested object data. On that second walk a mesh is converted at its first use and
 * stored as a named part, while the object data holds only a text reference to it. Positions,
 * turns, bind poses and triangle order are mirrored together and have to stay in step. A bad index
 * makes a checked lookup throw std::out_of_range, which Import turns into a ContentError.
 */
#include "engine/content/ContentError.h"
#include "engine/content/Importer.h"
#include "engine/content/assets/GltfConventions.h"
#include "engine/content/assets/Mesh.h"
#include "engine/core/Strings.h"

#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <set>
#include <tiny_gltf.h>

namespace Torvane {
namespace {

constexpr const char* DefaultModelMaterial = "materials/lit";
// Used for levels that state no distance of their own: the first gets 40, the second 80.
constexpr float DefaultLevelSpacing = 40;

// Each read is checked against the buffer, since the parser checks none.
class GltfAccessor {
public:
    // Keeps a reference into the model and a pointer into its buffer, so the model must outlive
    // this object, and its accessors and buffers must not change meanwhile.
    GltfAccessor(const tinygltf::Model& model, int index) : accessor(model.accessors.at(index)) {
        const tinygltf::BufferView& view = model.bufferViews.at(accessor.bufferView);
        const std::vector<uint8_t>& buffer = model.buffers.at(view.buffer).data;
        stride = accessor.ByteStride(view);
        components = tinygltf::GetNumComponentsInType(accessor.type);
        componentSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const size_t start = view.byteOffset + accessor.byteOffset;
        // The last item needs only its own bytes, not a whole stride: 3 items of 12 bytes at
        // stride 16 end 44 bytes after the start. Zero items are refused first, because Count() -
        // 1 would wrap round.
        if (accessor.sparse.isSparse || stride <= 0 || Count() == 0 || std::max(start, Count()) > buffer.size() ||
            start + (Count() - 1) * stride + components * componentSize > buffer.size())
            throw ContentError("an accessor does not fit its buffer");
        bytes = buffer.data() + start;
    }

    size_t Count() const { return accessor.count; }

    // A component that the type lacks gives `absent`, but an item past the end throws. That is how
    // an attribute list shorter than the positions is caught.
    double At(size_t item, int component, double absent = 0) const {
        if (item >= Count()) throw ContentError("an accessor is too short");
        if (component >= components) return absent;
        const uint8_t* at = bytes + item * stride + component * componentSize;
        switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return Read<float>(at);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Read<uint8_t>(at);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Read<uint16_t>(at);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Read<uint32_t>(at);
        default: throw ContentError("an accessor has an unsupported component type");
        }
    }

    // A missing fourth component becomes 1, so that an RGB colour is opaque; other missing ones
    // become 0.
    Vector4 VectorAt(size_t item) const { return Vector4(At(item, 0), At(item, 1), At(item, 2), At(item, 3, 1)); }

private:
    // Copies the bytes, since a file offset need not be aligned for T. A normalized integer is
    // divided by its type's maximum: the byte 51 becomes 51 / 255 = 0.2.
    template <class T> double Read(const uint8_t* at) const {
        T value;
        std::memcpy(&value, at, sizeof value);
        if (!std::isfinite(double(value))) throw ContentError("an accessor holds a number that is not finite");
        return accessor.normalized ? double(value) / std::numeric_limits<T>::max() : value;
    }

    const tinygltf::Accessor& accessor;
    const uint8_t* bytes = nullptr;
    int stride, components, componentSize;
};

class GltfImporter {
public:
    GltfImporter(const std::filesystem::path& file, std::string id) : id(std::move(id)) {
        tinygltf::TinyGLTF parser;
        std::string error, warning;
        if (!(file.extension() == ".glb" ? parser.LoadBinaryFromFile(&model, &error, &warning, file)
                                         : parser.LoadASCIIFromFile(&model, &error, &warning, file)))
            throw ContentError("not a readable model: " + std::string(Strings::Trim(error)));
    }

    // Good for one call, as it renames nodes and moves the result out. NameNodes must run before
    // ObjectOf: it checks each child index and refuses loops, so ObjectOf can recurse and index
    // the nodes directly, and PathBetween needs the paths it records.
    Imported Import() try {
        // A lone top node is the template's root; several get one above them.
        const std::vector<int> tops = model.scenes.at(std::max(model.defaultScene, 0)).nodes;
        // A scene without top nodes also takes this way and gets an empty root.
        if (tops.size() != 1) model.nodes.emplace_back().children = tops;
        const int root = tops.size() == 1 ? tops[0] : int(model.nodes.size()) - 1;
        NameNodes(root, "");
        imported.objectTemplate = ObjectOf(root);
        return std::move(imported);
    } catch (const std::out_of_range&) {
        throw ContentError("the model refers to something that it does not hold");
    }

private:
    // Gives each node its path from the root, with a slash after each name.
    void NameNodes(int index, const std::string& path) {
        // Any second visit fails, which also stops a child that leads back to its ancestor from
        // recursing forever.
        if (!paths.emplace(index, path).second) throw ContentError("a node has two parents");
        std::set<std::string> taken;
        for (const int child : model.nodes.at(index).children) {
            std::string& name = model.nodes.at(child).name;
            // A slash inside a name would break the paths. An empty or repeated name then gets the
            // node's index appended until no sibling has it: a second "Arm" at index 7 becomes
            // "Arm7". Otherwise two children would share one key in ObjectOf.
            name = Strings::Replace(Strings::Replace(name, "/", "_"), ":", "_");
            while (name.empty() || !taken.insert(name).second) name += std::to_string(child);
            NameNodes(child, path + name + "/");
        }
    }

    // Climbs to the root and descends from there, even if the nodes share a nearer ancestor. From
    // "Body/Arm/" to "Hips/" gives "../../Hips"; from the root to itself gives ".". A node outside
    // the scene's tree has no path, so the lookup throws.
    std::string PathBetween(int from, int to) const {
        std::string path;
        for (auto up = std::ranges::count(paths.at(from), '/'); up > 0; --up) path += "../";
        path += paths.at(to);
        return path.empty() ? "." : path.substr(0, path.size() - 1);
    }

    Data ObjectOf(int index) {
        const tinygltf::Node& node = model.nodes[index];
        Data object = PoseOf(node);
        const char* renderer = node.skin < 0 ? "MeshRenderer" : "SkinnedMeshRenderer";
        if (node.mesh >= 0) object["components"][renderer] = RendererOf(index);

        int levels = 0;
        for (const int childIndex : node.children) {
            const tinygltf::Node& child = model.nodes[childIndex];
            // Children with a mark give only their mesh: their pose and their own children are not
            // read. Below a node without a mesh there is no renderer to hold levels, so the level
            // mark is ignored there.
            if (node.mesh >= 0 && Strings::Contains(child.name, Gltf::LevelMark)) {
                const tinygltf::Value& distance = ExtraOf(child, Gltf::DistanceKey);
                ++levels;
                // `levels` also counts those with a distance of their own, so a second level
                // without one gets 2 * 40 = 80 whatever the first one states.
                object["components"][renderer]["lods"].Append(Data::Record{
                    {"mesh", MeshOf(child)},
                    {"distance", distance.IsNumber() ? distance.GetNumberAsDouble() : levels * DefaultLevelSpacing}});
            } else if (Strings::Contains(child.name, Gltf::ColliderMark)) {
                object["components"]["MeshCollider"]["mesh"] = MeshOf(child);
            } else {
                object["children"][child.name] = ObjectOf(childIndex);
            }
        }
        // Merged last, so that the patch wins over everything built above; a null in it removes a
        // member.
        if (const tinygltf::Value& patch = ExtraOf(node, Gltf::TemplateKey); patch.IsString())
            object.Merge(Data::Parse(patch.Get<std::string>()));
        return object;
    }

    // Gives a shared null value for a missing key, so callers need only test the type.
    static const tinygltf::Value& ExtraOf(const tinygltf::Node& node, const char* key) {
        static const tinygltf::Value none;
        return node.extras.Has(key) ? node.extras.Get(key) : none;
    }

    static Data PoseOf(const tinygltf::Node& node) {
        Vector3 position = node.translation.size() == 3 ? Vector3(glm::make_vec3(node.translation.data())) : Vector3();
        Vector3 scale = node.scale.size() == 3 ? Vector3(glm::make_vec3(node.scale.data())) : Vector3(1);
        const std::vector<double>& q = node.rotation;
        // glTF stores x, y, z, w, while this constructor takes w first.
        Quaternion rotation = q.size() == 4 ? Quaternion(q[3], q[0], q[1], q[2]) : Quaternion();
        // A matrix replaces the separate values. The lengths of its columns give the scale without
        // a sign, so a negative determinant, which means a mirrored node, is carried by x.
        // Dividing the columns by the scale leaves a pure rotation.
        if (node.matrix.size() == 16) {
            const Matrix4 matrix = glm::make_mat4(node.matrix.data());
            position = matrix[3];
            scale = {glm::length(matrix[0]) * Sign(glm::determinant(matrix)), glm::length(matrix[1]),
                     glm::length(matrix[2])};
            rotation = glm::quat_cast(glm::mat3(matrix[0] / scale.x, matrix[1] / scale.y, matrix[2] / scale.z));
        }
        // Mirrors the pose along x: position (2, 1, 3) becomes (-2, 1, 3). A turn about x stays as
        // it is, while turns about y and z reverse, and the scale is unaffected.
        return Data::Record{{"position", Data::List{-position.x, position.y, position.z}},
                            {"rotation", Data::List{rotation.x, -rotation.y, -rotation.z, rotation.w}},
                            {"scale", Data::List{scale.x, scale.y, scale.z}}};
    }

    // A material named like a content id is that material; any other only lends its colour to the vertices.
    Data RendererOf(int index) {
        const tinygltf::Node& node = model.nodes[index];
        Data renderer = Data::Record{{"mesh", MeshOf(node)}};
        for (const tinygltf::Primitive& primitive : model.meshes[node.mesh].primitives) {
            const std::string name = primitive.material < 0 ? "" : model.materials.at(primitive.material).name;
            // One entry per primitive, in the order in which Append adds submeshes, so that the
            // two lists match by position.
            renderer["materials"].Append("@" + (Strings::Contains(name, "/") ? name : DefaultModelMaterial));
        }
        // Keeps the skin's joint order, which the bind poses and the JOINTS_0 numbers also follow.
        if (node.skin >= 0)
            for (const int joint : model.skins.at(node.skin).joints)
                renderer["bones"].Append(PathBetween(index, joint));
        return renderer;
    }

    // Converts a mesh once, however many nodes use it, and returns a reference such as
    // "@models/tree#Trunk". `name` refers into meshNames, so the suffix that makes it unique among
    // the parts is remembered for later calls. A node without a mesh has index -1 and throws.
    std::string MeshOf(const tinygltf::Node& node) {
        const auto [known, isNew] = meshNames.emplace(node.mesh, model.meshes.at(node.mesh).name);
        std::string& name = known->second;
        if (isNew) {
            while (name.empty() || imported.parts.contains(name)) name += std::to_string(node.mesh);
            const auto mesh = MakeShared<Mesh>();
            // Must come before the vertices, since AppendVertices writes skin weights only if the
            // mesh has bind poses.
            if (node.skin >= 0) mesh->bindPoses = BindPosesOf(model.skins.at(node.skin));
            for (const tinygltf::Primitive& primitive : model.meshes[node.mesh].primitives) Append(*mesh, primitive);
            mesh->Finish();
            imported.parts[name] = mesh;
            // The first mesh converted becomes the file's main asset.
            if (!imported.asset) imported.asset = mesh;
        }
        return "@" + id + "#" + name;
    }

    std::vector<Matrix4> BindPosesOf(const tinygltf::Skin& skin) const {
        std::vector<Matrix4> poses(skin.joints.size());
        if (skin.inverseBindMatrices < 0) return poses;
        const GltfAccessor matrices(model, skin.inverseBindMatrices);
        const Matrix4 swap = ComposeMatrix({}, {}, Gltf::SwapHands(Vector3(1)));
        for (size_t bone = 0; bone < poses.size(); ++bone) {
            // The file lists matrices column by column: number 12 goes to column 3, row 0, the x
            // of the translation.
            for (int i = 0; i < 16; ++i) poses[bone][i / 4][i % 4] = float(matrices.At(bone, i));
            // Swapped on both sides, because the points that go into the matrix and those that
            // come out are both in the game's coordinates.
            poses[bone] = swap * poses[bone] * swap;
        }
        return poses;
    }

    // A missing attribute is no error, but one that does not fit its buffer still throws.
    std::optional<GltfAccessor> AttributeOf(const tinygltf::Primitive& primitive, const char* name) const {
        const auto found = primitive.attributes.find(name);
        if (found == primitive.attributes.end()) return std::nullopt;
        return GltfAccessor(model, found->second);
    }

    void Append(Mesh& mesh, const tinygltf::Primitive& primitive) const {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES) throw ContentError("a mesh is not made of triangles");
        const size_t first = mesh.positions.size(), count = AppendVertices(mesh, primitive);

        std::optional<GltfAccessor> indices;
        if (primitive.indices >= 0) indices.emplace(model, primitive.indices);
        // Leftover corners that make no whole triangle are dropped: 8 become 6.
        const size_t corners = (indices ? indices->Count() : count) / 3 * 3;
        mesh.submeshes.push_back({uint32_t(mesh.indices.size()), uint32_t(corners)});
        // Mirroring turns triangles inside out, so the last two corners trade places: 0, 1, 2 is
        // stored as 0, 2, 1.
        for (size_t triangle = 0; triangle < corners; triangle += 3)
            for (const size_t corner : {triangle, triangle + 2, triangle + 1}) {
                // Indices count from the primitive's own first vertex. After 24 earlier vertices,
                // index 3 is stored as 27.
                const double index = indices ? indices->At(corner, 0) : corner;
                if (index < 0 || index >= count) throw ContentError("a triangle uses a vertex that does not exist");
                mesh.indices.push_back(uint32_t(first + index));
            }
    }

    // Positions are required; the lookup throws without them. The material's base colour is
    // multiplied into each vertex colour while both are linear, before the conversion.
    size_t AppendVertices(Mesh& mesh, const tinygltf::Primitive& primitive) const {
        const GltfAccessor positions(model, primitive.attributes.at("POSITION"));
        const auto normals = AttributeOf(primitive, "NORMAL"), uvs = AttributeOf(primitive, "TEXCOORD_0");
        const auto colors = AttributeOf(primitive, "COLOR_0"), masks = AttributeOf(primitive, "COLOR_1");
        const auto joints = AttributeOf(primitive, "JOINTS_0"), weights = AttributeOf(primitive, "WEIGHTS_0");
        Vector4 base(1);
        if (primitive.material >= 0)
            base = glm::make_vec4(model.materials.at(primitive.material).pbrMetallicRoughness.baseColorFactor.data());

        // A list that only some primitives fill is padded for the others.
        const size_t first = mesh.positions.size(), end = first + positions.Count();
        if (uvs || !mesh.uvs.empty()) mesh.uvs.resize(end);
        if (masks || !mesh.masks.empty()) mesh.masks.resize(end);
        // A vertex without joints or weights keeps the default, which follows bone 0 fully.
        if (!mesh.bindPoses.empty()) mesh.skinWeights.resize(end);
        for (size_t i = 0; i < positions.Count(); ++i) {
            mesh.positions.push_back(Gltf::SwapHands(positions.VectorAt(i)));
            mesh.colors.push_back(Gltf::FromLinear(colors ? base * colors->VectorAt(i) : base));
            // Normals are not padded. If one primitive lacks them, the list ends up shorter than
            // the positions and Mesh::Finish recomputes them all.
            if (normals) mesh.normals.push_back(Gltf::SwapHands(normals->VectorAt(i)));
            if (uvs) mesh.uvs[first + i] = uvs->VectorAt(i);
            if (masks) mesh.masks[first + i] = masks->VectorAt(i);
            if (joints && weights && !mesh.bindPoses.empty())
                mesh.skinWeights[first + i] =
                    WeightsOf(joints->VectorAt(i), weights->VectorAt(i), mesh.bindPoses.size());
        }
        return positions.Count();
    }

    // Heaviest first.
    static SkinWeights WeightsOf(Vector4 joints, Vector4 weights, size_t boneCount) {
        // Sorts slot numbers rather than weights, so that bones and weights move together: weights
        // 0.1, 0.6, 0, 0.3 give the order 1, 3, 0, 2. Equal weights keep their order.
        std::array order{0, 1, 2, 3};
        std::ranges::stable_sort(order, std::greater(), [&](int i) { return weights[i]; });
        SkinWeights result;
        for (int i = 0; i < 4; ++i) {
            const float bone = joints[order[i]];
            // Bones are stored in a byte, hence the limit of 256. Slots with zero weight are
            // checked too.
            if (bone < 0 || bone >= std::min<size_t>(boneCount, 256)) throw ContentError("a vertex follows no bone");
            result.bones[i] = uint8_t(bone);
            result.weights[i] = weights[order[i]];
        }
        return result;
    }

    const std::string id;
    tinygltf::Model model;
    // Keyed by node index and by mesh index. `paths` holds only nodes in the scene's tree.
    std::map<int, std::string> paths, meshNames;
    Imported imported;
};

Imported ImportGltf(const std::filesystem::path& file, const std::string& id) {
    return GltfImporter(file, id).Import();
}

} // namespace

REGISTER_IMPORTER(".glb", ImportGltf);
REGISTER_IMPORTER(".gltf", ImportGltf);

} // namespace Torvane
