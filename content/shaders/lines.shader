# Debug lines in their own colours, without light or fog.
queue: overlay
blend: alpha
zwrite: off

[vertex]
#include "common.glsl"
out lowp vec4 vColor;

void main() {
    vColor = tf_Color;
    gl_Position = tf_ViewProj * vec4(tf_Position, 1.0);
}

[fragment]
precision mediump float;
in lowp vec4 vColor;
out lowp vec4 fragColor;

void main() {
    fragColor = vColor;
}
