# Pictures on quads, with premultiplied alpha so that their edges blend cleanly.
queue: transparent
blend: premultiplied
zwrite: off
cull: off
default _Color: 1 1 1 1

[vertex]
#include "common.glsl"
out mediump float vFog;
out lowp vec4 vColor;
out highp vec2 vUV;

void main() {
    highp vec4 world = tfModelMatrix() * vec4(tf_Position, 1.0);
    vFog = tfFogVisibility(world.xyz);
    vColor = tf_Color;
    vUV = tf_UV;
    gl_Position = tf_ViewProj * world;
}

[fragment]
precision mediump float;
#include "common.glsl"
uniform lowp vec4 _Color;
uniform lowp sampler2D _MainTex;
in mediump float vFog;
in lowp vec4 vColor;
in highp vec2 vUV;
out lowp vec4 fragColor;

void main() {
    vec4 tint = _Color * vColor;
    vec4 picture = texture(_MainTex, vUV);  // premultiplied
    vec3 rgb = mix(tf_FogColor * picture.a, picture.rgb * tint.rgb, vFog);
    fragColor = vec4(rgb, picture.a) * tint.a;
}
