// The triangles of a draw list.
#pragma feature TEXTURED _MainTex
#pragma feature CUTOUT _Cutoff
#include "include/picture.glsl"

VARYING vec2 uv;
VARYING vec4 color;
VARYING vec2 local;

#ifdef VERTEX
layout(location = 0) in vec2 Position;
layout(location = 2) in vec4 VertexColor;
layout(location = 3) in vec2 Uv;
uniform mat4 Model;

void main() {
    uv = Uv;
    color = VertexColor;
    local = Position;
    gl_Position = Model * vec4(Position, 0.0, 1.0);
}
#else
uniform sampler2D _MainTex;
uniform vec4 _ClipRect;
uniform float _Cutoff;
out vec4 Output;

void main() {
#ifdef TEXTURED
    vec4 texel = StraightAlpha(texture(_MainTex, uv, -0.4));
#else
    vec4 texel = vec4(1.0);
#endif
    Output = color * texel;
#ifdef CUTOUT
    if (texel.a < _Cutoff || any(lessThan(local, _ClipRect.xy)) || any(greaterThan(local, _ClipRect.zw))) discard;
#endif
}
#endif
