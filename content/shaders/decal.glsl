// Paints a picture on whatever lies inside a projector's box. Without a picture it paints a soft round spot.
#pragma feature TEXTURED _MainTex
#define SCENE_DEPTH
#include "include/frame.glsl"
#include "include/mesh.glsl"
#include "include/picture.glsl"
#include "include/output.glsl"

#ifdef VERTEX
void main() { gl_Position = ViewProjection * (Model * vec4(Position, 1.0)); }
#else
uniform mat4 InverseModel;
uniform vec4 Tint;
uniform sampler2D _MainTex;
uniform vec4 _Color; // = 1 1 1 1
uniform float _Cutoff;
uniform float _Fade;
uniform float _Rotation;
uniform float _Spin; // degrees a second

void main() {
    float eyeDepth = SceneEyeDepth();
    vec3 world = WorldAt(gl_FragCoord.xy * DepthSettings.zw, eyeDepth);
    vec4 projected = InverseModel * vec4(world, 1.0);
    vec3 box = projected.xyz / projected.w;
    float turn = radians(_Rotation + _Spin * TIME);
    box.xy = mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * box.xy;
#ifdef TEXTURED
    // Where the depth jumps the derivatives are meaningless, and would draw a blurred seam.
    vec2 limit = vec2(0.03);
    vec2 uv = box.xy * vec2(0.5, -0.5) + 0.5;
    vec4 texel = StraightAlpha(textureGrad(_MainTex, uv, clamp(dFdx(uv) * 0.4, -limit, limit),
                                           clamp(dFdy(uv) * 0.4, -limit, limit)));
#else
    vec4 texel = vec4(1.0, 1.0, 1.0, 1.0 - smoothstep(0.15, 1.0, length(box.xy)));
#endif
    float inside = step(max(max(abs(box.x), abs(box.y)), abs(box.z)), 1.0);
    // Only what faces the projector takes the picture: a wall that stands in the box would otherwise wear it as
    // stripes running up its side.
    vec3 surface = normalize(cross(dFdx(world), dFdy(world)));
    vec3 axis = normalize(vec3(InverseModel[0][2], InverseModel[1][2], InverseModel[2][2]));
    float facing = smoothstep(0.3, 0.55, abs(dot(surface, axis)));
    vec4 color = texel * _Color * Tint;
    Finish(color.rgb, color.a * inside * facing * step(_Cutoff, texel.a) * (1.0 - _Fade), FogAt(world));
}
#endif
