// The vertex of a mesh, moved into the world.
#pragma feature WIND _Wind

#ifdef VERTEX
layout(location = 0) in vec3 Position;
layout(location = 1) in vec3 Normal;
layout(location = 2) in vec4 VertexColor;
layout(location = 3) in vec2 Uv;
layout(location = 6) in vec4 Masks; // xyz: how much each of three tints applies; w: glow
// Each instance's own pose and tint when many share a draw, or one value for the whole draw.
layout(location = 7) in mat4 InstanceModel; // locations 7 to 10
layout(location = 11) in vec4 InstanceTint;
#define Model InstanceModel
#define Tint InstanceTint
uniform vec4 _ColorR; // = 1 1 1 1
uniform vec4 _ColorG; // = 1 1 1 1
uniform vec4 _ColorB; // = 1 1 1 1
uniform float _Wind; // metres of sway for each ten metres of height

#ifdef SKINNED
layout(location = 4) in vec4 Joints;
layout(location = 5) in vec4 Weights;
uniform vec4 Bones[MAX_BONES * 3]; // the upper three rows of each bone's matrix

mat3x4 Bone(float joint) {
    int row = int(joint) * 3;
    return mat3x4(Bones[row], Bones[row + 1], Bones[row + 2]);
}
#endif

vec4 TintedVertexColor() {
    return VertexColor * Tint * mix(vec4(1.0), _ColorR, Masks.x) * mix(vec4(1.0), _ColorG, Masks.y) *
           mix(vec4(1.0), _ColorB, Masks.z);
}

void PlaceVertex(out vec3 world, out vec3 normal) {
#ifdef SKINNED
#if SKINNED == 1
    mat3x4 skin = Bone(Joints.x);
#elif SKINNED == 2
    mat3x4 skin = (Bone(Joints.x) * Weights.x + Bone(Joints.y) * Weights.y) / (Weights.x + Weights.y);
#else
    mat3x4 skin = Bone(Joints.x) * Weights.x + Bone(Joints.y) * Weights.y + Bone(Joints.z) * Weights.z +
                  Bone(Joints.w) * Weights.w;
#endif
    world = vec4(Position, 1.0) * skin;
    normal = normalize(vec4(Normal, 0.0) * skin);
#else
    mat3 m = mat3(Model);
    world = (Model * vec4(Position, 1.0)).xyz;
    normal = normalize(m * (Normal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]))));
#endif
#ifdef WIND
    float phase = TIME * 1.4 + Model[3].x * 0.21 + Model[3].z * 0.17 + Position.y * 0.4;
    world.xz += vec2(1.0, 0.6) * (sin(phase) * _Wind * 0.1 * abs(Position.y));
#endif
}
#endif
