# The glint that sweeps over keys and locks: a soft bright band that crosses the object as "_Shift"
# runs from 0 to 1, measured diagonally from the object's centre "_Position"; added over the
# object's own colours, so at rest (the band off the object) it shows nothing.
queue: transparent
blend: additive
zwrite: off
default _Color: 1 1 1 1
default _BandColor: 1 1 1 0.75
default _Position: 0 0 0 0
default _Shift: 0
default _Width: 0.2

[vertex]
#include "common.glsl"
uniform highp vec4 _Position;
out highp float vAcross;

void main() {
    highp vec4 world = tfModelMatrix() * vec4(tf_Position, 1.0);
    // 0 at one side of a half-unit object, 1 at the other, along the screen's diagonal.
    vAcross = (world.x - _Position.x + world.z - _Position.z) * 1.4 + 0.5;
    gl_Position = tf_ViewProj * world;
}

[fragment]
precision mediump float;
uniform lowp vec4 _BandColor;
uniform mediump float _Shift;
uniform mediump float _Width;
in highp float vAcross;
out lowp vec4 fragColor;

void main() {
    float d = abs(vAcross - _Shift * 1.4 + 0.2) / max(_Width, 0.001);
    float band = (_Shift > 0.0 && _Shift < 1.0) ? clamp(1.0 - d, 0.0, 1.0) : 0.0;
    fragColor = vec4(_BandColor.rgb * band * _BandColor.a, 1.0);
}
