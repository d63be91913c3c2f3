# Interface pictures: premultiplied sprites and plain fills, tinted by the vertex colour (straight
# alpha), drawn over the scene without depth.
queue: overlay
blend: premultiplied
zwrite: off
ztest: always
cull: off

[vertex]
uniform highp mat4 tf_ViewProj;
in highp vec3 tf_Position;
in lowp vec4 tf_Color;
in highp vec2 tf_UV;
out lowp vec4 vColor;
out highp vec2 vUV;

void main() {
    vColor = tf_Color;
    vUV = tf_UV;
    gl_Position = tf_ViewProj * vec4(tf_Position, 1.0);
}

[fragment]
precision mediump float;
uniform lowp sampler2D _MainTex;
in lowp vec4 vColor;
in highp vec2 vUV;
out lowp vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, vUV) * vec4(vColor.rgb * vColor.a, vColor.a);
}
