// Draws a line around the shapes of a mask. Red, green and blue pick a line colour; alpha alone erases.
#include "include/fullscreen.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform float _Thickness;
uniform vec4 _LineColor0;
uniform vec4 _LineColor1;
uniform vec4 _LineColor2;

void main() {
    vec2 reach = _Thickness / vec2(textureSize(_MainTex, 0));
    vec3 around = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        float angle = float(i) * 0.7854;
        around += textureLod(_MainTex, screen + vec2(cos(angle), sin(angle)) * reach, 0.0).rgb;
    }
    float total = around.r + around.g + around.b;
    vec4 line = (_LineColor0 * around.r + _LineColor1 * around.g + _LineColor2 * around.b) / max(total, 1e-3);
    Output = vec4(line.rgb, line.a * min(total, 1.0) * (1.0 - textureLod(_MainTex, screen, 0.0).a));
}
#endif
