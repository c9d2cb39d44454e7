// The properties that lit and unlit surfaces share: colour, picture, cut-off, rim, emission, dissolve and fade.
#pragma feature TEXTURED _MainTex
#pragma feature CUTOUT _Cutoff
#pragma feature VANISHING _Dissolve _Fade
#include "include/picture.glsl"

uniform vec4 _Color; // = 1 1 1 1
uniform vec4 _MainTex_Transform; // = 1 1 0 0
uniform vec4 _Scroll; // picture widths and heights a second
uniform float _RimPower;
uniform vec4 _RimColor; // = 1 1 1 1
uniform float _EmissionPower;
uniform vec4 _EmissionColor; // = 1 1 1 1

#ifdef TEXTURED
VARYING vec2 uv;
#endif
#if defined(VANISHING) || defined(POINT_LIGHTS) || defined(SOFT)
VARYING vec3 worldPosition;
#endif

#ifdef VERTEX
void PassSurface(vec3 world) {
#ifdef TEXTURED
    uv = Uv * _MainTex_Transform.xy + _MainTex_Transform.zw + fract(_Scroll.xy * TIME);
#endif
#if defined(VANISHING) || defined(POINT_LIGHTS) || defined(SOFT)
    worldPosition = world;
#endif
    gl_Position = ViewProjection * vec4(world, 1.0);
}

float RimAt(vec3 world, vec3 normal) {
    float grazing = 1.0 - abs(dot(normal, normalize(CameraPosition.xyz - world)));
    return grazing * grazing * _RimPower * _RimColor.a;
}

vec3 Emission() { return _EmissionColor.rgb * (_EmissionColor.a * _EmissionPower); }
#else
uniform sampler2D _MainTex;
uniform sampler2D Noise;
uniform float _Cutoff;
uniform float _Dissolve;
uniform vec4 _DissolveColor; // = 0.6 0.85 1 1
uniform float _Fade;

// Applies the picture, then drops the fragment if it is cut off, dissolved or faded away.
vec4 SurfaceColor(vec4 color) {
#ifdef TEXTURED
    vec4 texel = StraightAlpha(texture(_MainTex, uv));
#else
    vec4 texel = vec4(1.0);
#endif
#ifdef CUTOUT
    if (texel.a < _Cutoff) discard;
#endif
    color *= texel;
#ifdef VANISHING
    float grain = texture(Noise, worldPosition.xz * 0.11 + worldPosition.y * vec2(0.07, 0.13)).r;
    float left = mix(0.02, 0.98, grain) - _Dissolve;
    if (left < 0.0) discard;
    if (left < min(_Dissolve, 0.06)) color.rgb = mix(color.rgb, _DissolveColor.rgb * 1.6, _DissolveColor.a);
#ifdef BLENDED
    color.a *= 1.0 - _Fade;
#else
    if (fract(52.9829 * fract(dot(gl_FragCoord.xy, vec2(0.06711, 0.00584)))) < _Fade) discard;
#endif
#endif
    return color;
}
#endif
