# Depth only, for the sun's shadow map.
queue: geometry
blend: off
keywords: SKINNED

[vertex]
#include "common.glsl"
void main() {
    gl_Position = tf_ViewProj * (tfModelMatrix() * vec4(tf_Position, 1.0));
}

[fragment]
precision mediump float;
void main() {}
