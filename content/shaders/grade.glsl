// An image pass: smoothed edges, then brightness, contrast, saturation and a vignette. Its defaults are the game's
// own grade.
#pragma feature SMOOTHED _Smoothing
#include "include/fullscreen.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform float _Smoothing; // = 1
uniform float _Brightness; // = 1
uniform float _Contrast; // = 1
uniform float _Saturation; // = 1.06
uniform float _Vignette; // = 0.22

vec3 SourceColor() {
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    vec3 centre = texelFetch(_MainTex, pixel, 0).rgb;
#ifdef SMOOTHED
    // Blends along an edge, towards the two neighbours that differ least from each other.
    ivec2 last = textureSize(_MainTex, 0) - 1;
    vec3 left = texelFetch(_MainTex, max(pixel - ivec2(1, 0), 0), 0).rgb;
    vec3 right = texelFetch(_MainTex, min(pixel + ivec2(1, 0), last), 0).rgb;
    vec3 below = texelFetch(_MainTex, max(pixel - ivec2(0, 1), 0), 0).rgb;
    vec3 above = texelFetch(_MainTex, min(pixel + ivec2(0, 1), last), 0).rgb;
    vec3 across = abs(left - right), upwards = abs(below - above);
    float x = across.r + across.g + across.b, y = upwards.r + upwards.g + upwards.b;
    vec3 along = mix(left + right, below + above, (x + 1e-4) / (x + y + 2e-4)) * 0.5;
    return mix(centre, along, min((x + y) * 5.0, 0.7) * _Smoothing);
#else
    return centre;
#endif
}

void main() {
    vec3 color = (SourceColor() * _Brightness - 0.5) * _Contrast + 0.5;
    color = mix(vec3(dot(color, vec3(0.3, 0.59, 0.11))), color, _Saturation);
    vec2 fromCentre = screen - 0.5;
    float edge = dot(fromCentre, fromCentre) * 2.0;
    Output = vec4(color * (1.0 - edge * edge * _Vignette), 1.0);
}
#endif
