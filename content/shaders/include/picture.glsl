// Pictures are stored multiplied by their alpha, so that filtering draws no dark fringes.
vec4 StraightAlpha(vec4 texel) { return vec4(texel.rgb / max(texel.a, 0.001), texel.a); }
