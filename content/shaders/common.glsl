// Shared by the scene's shaders: the frame's camera, sun, ambient light, fog and shadow map.
uniform highp mat4 tf_ViewProj;
uniform highp mat4 tf_Model;
uniform mediump mat3 tf_NormalMatrix;  // turns the object's normals into the world's
uniform highp vec3 tf_CameraPos;
uniform highp vec3 tf_SunDir;      // towards the sun
uniform mediump vec3 tf_SunColor;  // colour times intensity
uniform mediump vec3 tf_AmbientSky;
uniform mediump vec3 tf_AmbientEquator;
uniform mediump vec3 tf_AmbientGround;
uniform mediump vec3 tf_FogColor;
uniform highp vec4 tf_FogParams;     // mode (0 none, 1 linear, 2 exponential, 3 squared), density, start, end
uniform highp mat4 tf_ShadowMatrix;  // world to shadow-map space, 0 to 1 on every axis
uniform highp vec4 tf_ShadowParams;  // strength, texel size, 1 when on, depth bias
uniform highp vec4 tf_ObjectParams;  // 1 when the object receives shadows
uniform highp vec4 tf_Time;          // game seconds, real seconds
#ifdef SKINNED
uniform highp mat4 tf_Bones[TF_MAX_BONES];
#endif

#ifdef TF_VERTEX
in highp vec3 tf_Position;
in mediump vec3 tf_Normal;
in lowp vec4 tf_Color;
in highp vec2 tf_UV;
#ifdef SKINNED
in mediump vec4 tf_BoneIndex;
in mediump vec4 tf_BoneWeight;
#endif

// The object's placement, or the blend of its bones for a skinned mesh (bones already in world).
highp mat4 tfModelMatrix() {
#ifdef SKINNED
    return tf_Bones[int(tf_BoneIndex.x)] * tf_BoneWeight.x + tf_Bones[int(tf_BoneIndex.y)] * tf_BoneWeight.y +
           tf_Bones[int(tf_BoneIndex.z)] * tf_BoneWeight.z + tf_Bones[int(tf_BoneIndex.w)] * tf_BoneWeight.w;
#else
    return tf_Model;
#endif
}

// The vertex normal in the world (meshes carry one normal per face, so surfaces shade flat).
mediump vec3 tfWorldNormal(highp mat4 model) {
#ifdef SKINNED
    return normalize(mat3(model) * tf_Normal);
#else
    return normalize(tf_NormalMatrix * tf_Normal);
#endif
}

// How much of the surface's own colour survives the fog at this point, from 0 to 1.
mediump float tfFogVisibility(highp vec3 world) {
    highp float mode = tf_FogParams.x;
    if (mode < 0.5) return 1.0;
    highp float d = distance(world, tf_CameraPos);
    if (mode < 1.5) return clamp((tf_FogParams.w - d) / max(tf_FogParams.w - tf_FogParams.z, 0.001), 0.0, 1.0);
    highp float k = tf_FogParams.y * d;
    if (mode < 2.5) return clamp(exp(-k), 0.0, 1.0);
    return clamp(exp(-k * k), 0.0, 1.0);
}
#endif

#ifdef TF_FRAGMENT
uniform highp sampler2DShadow tf_ShadowMap;

mediump vec3 tfAmbient(mediump vec3 n) {
    return n.y > 0.0 ? mix(tf_AmbientEquator, tf_AmbientSky, n.y) : mix(tf_AmbientEquator, tf_AmbientGround, -n.y);
}

// 1 in full light, down to 1 - strength in full shade; edges are softened by filtered taps.
mediump float tfShadow(highp vec4 shadowCoord) {
    if (tf_ShadowParams.z < 0.5 || tf_ObjectParams.x < 0.5) return 1.0;
    highp vec3 p = shadowCoord.xyz;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    p.z -= tf_ShadowParams.w;
    highp float texel = tf_ShadowParams.y;
    mediump float lit = 0.0;
#if TF_SHADOW_TAPS >= 9
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) lit += texture(tf_ShadowMap, vec3(p.xy + vec2(x, y) * texel * 1.2, p.z));
    lit /= 9.0;
#elif TF_SHADOW_TAPS >= 4
    lit += texture(tf_ShadowMap, vec3(p.xy + vec2(-0.7, -0.7) * texel, p.z));
    lit += texture(tf_ShadowMap, vec3(p.xy + vec2(0.7, -0.7) * texel, p.z));
    lit += texture(tf_ShadowMap, vec3(p.xy + vec2(-0.7, 0.7) * texel, p.z));
    lit += texture(tf_ShadowMap, vec3(p.xy + vec2(0.7, 0.7) * texel, p.z));
    lit *= 0.25;
#elif TF_SHADOW_TAPS >= 2
    lit += texture(tf_ShadowMap, vec3(p.xy + vec2(-0.6, -0.35) * texel, p.z));
    lit += texture(tf_ShadowMap, vec3(p.xy + vec2(0.6, 0.35) * texel, p.z));
    lit *= 0.5;
#else
    lit = texture(tf_ShadowMap, p);
#endif
    return 1.0 - tf_ShadowParams.x * (1.0 - lit);
}

mediump vec3 tfFog(mediump vec3 color, mediump float visibility) {
    return mix(tf_FogColor, color, visibility);
}
#endif
