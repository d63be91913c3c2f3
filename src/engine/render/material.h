#pragma once

#include "engine/content/asset.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/render/value_codecs.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

/// How a surface looks: a shader from the content folder with named colours, numbers, vectors
/// and textures ("_Color", "_Fill") and keywords that switch parts of the shader on. A material is
/// shared by every renderer that uses it; a renderer's `material()` makes its own copy.
class Material : public Asset {
public:
    static void Describe(Type<Material>& type);

    Material();
    explicit Material(std::string shaderName);

    /// A new material kept for `owner` (or for the run).
    static Material& Create(std::string shaderName = "lit", Object* owner = nullptr);
    /// A new material with the shader, values and keywords of `source`.
    static Material& Copy(const Material& source, Object* owner = nullptr);

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shaderName);

    void SetColor(std::string_view name, Color value);
    /// White when the material has no such colour.
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetVector(std::string_view name, glm::vec4 value);
    glm::vec4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, Texture* texture);
    Texture* GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    /// The main colour, "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    void SetKeyword(std::string_view keyword, bool enabled);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& keywords() const { return keywords_; }

    /// Takes over the shader, every value and every keyword of `source`.
    void CopyPropertiesFromMaterial(const Material& source);

    /// Draw order among transparent surfaces; 0 follows the shader.
    int renderQueue = 0;

    const NamedValues<Color>& colors() const { return colors_; }
    const NamedValues<float>& floats() const { return floats_; }
    const NamedValues<glm::vec4>& vectors() const { return vectors_; }
    const NamedValues<Ref<Texture>>& textures() const { return textures_; }

    /// Grows with every change of shader or keywords (which pick the compiled program).
    std::uint64_t variantVersion() const { return variantVersion_; }

private:
    std::string shader_ = "lit";
    NamedValues<Color> colors_;
    NamedValues<float> floats_;
    NamedValues<glm::vec4> vectors_;
    NamedValues<Ref<Texture>> textures_;
    std::vector<std::string> keywords_;
    std::uint64_t variantVersion_ = 1;
};

}  // namespace tf
