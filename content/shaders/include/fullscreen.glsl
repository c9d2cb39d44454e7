// One triangle that covers the target, at the far plane.
VARYING vec2 screen;

#ifdef VERTEX
void main() {
    screen = vec2(gl_VertexID & 2, (gl_VertexID << 1) & 2);
    gl_Position = vec4(screen * 2.0 - 1.0, 1.0, 1.0);
}
#else
out vec4 Output;
#endif
