/*
 * Holds a material as a shader name, tables of named properties, a list of keywords and a render
 * queue. Setters write into the tables, and getters fall back to a fixed default when a name is
 * not found. Changing the shader or the keywords, or copying from another material, also raises
 * variantVersion_; setting a property does not, so that counter tells when the shader variant may
 * differ.
 */
#include "engine/render/material.h"

#include "engine/core/type.h"
#include "engine/render/resources.h"

#include <algorithm>

namespace tf {

void Material::Describe(Type<Material>& type) {
    type.Field("shader", &Material::shader_);
    type.Field("colors", &Material::colors_);
    type.Field("floats", &Material::floats_);
    type.Field("vectors", &Material::vectors_);
    type.Field("textures", &Material::textures_);
    type.Field("keywords", &Material::keywords_);
    type.Field("renderQueue", &Material::renderQueue);
}

Material::Material() {
    SetName("Material");
}

Material::Material(std::string shaderName) : shader_(std::move(shaderName)) {
    SetName("Material");
}

Material& Material::Create(std::string shaderName, Object* owner) {
    return Resources::Make<Material>(owner, std::move(shaderName));
}

Material& Material::Copy(const Material& source, Object* owner) {
    Material& copy = Create(source.shader_, owner);
    copy.SetName(source.name());
    copy.CopyPropertiesFromMaterial(source);
    return copy;
}

// Replaces the shader, keywords and queue along with the properties, so a value set only on this
// material is gone afterwards. The object's own name stays.
void Material::CopyPropertiesFromMaterial(const Material& source) {
    if (&source == this) return;
    shader_ = source.shader_;
    colors_ = source.colors_;
    floats_ = source.floats_;
    vectors_ = source.vectors_;
    textures_ = source.textures_;
    keywords_ = source.keywords_;
    renderQueue = source.renderQueue;
    // Raised even when both materials had the same shader and keywords, as nothing compares them.
    ++variantVersion_;
}

void Material::SetShader(std::string shaderName) {
    shader_ = std::move(shaderName);
    ++variantVersion_;
}

void Material::SetColor(std::string_view name, Color value) {
    colors_.Set(name, value);
}

// An unset colour reads as white, which changes nothing when multiplied in.
Color Material::GetColor(std::string_view name) const {
    const Color* found = colors_.Find(name);
    return found ? *found : Color::kWhite;
}

void Material::SetFloat(std::string_view name, float value) {
    floats_.Set(name, value);
}

float Material::GetFloat(std::string_view name) const {
    const float* found = floats_.Find(name);
    return found ? *found : 0.0f;
}

void Material::SetVector(std::string_view name, glm::vec4 value) {
    vectors_.Set(name, value);
}

glm::vec4 Material::GetVector(std::string_view name) const {
    const glm::vec4* found = vectors_.Find(name);
    return found ? *found : glm::vec4(0);
}

void Material::SetTexture(std::string_view name, Texture* texture) {
    textures_.Set(name, Ref<Texture>(texture));
}

// Gives nullptr both for an unset name and for an entry whose reference is empty.
Texture* Material::GetTexture(std::string_view name) const {
    const Ref<Texture>* found = textures_.Find(name);
    return found ? found->get() : nullptr;
}

bool Material::HasProperty(std::string_view name) const {
    return colors_.Find(name) || floats_.Find(name) || vectors_.Find(name) || textures_.Find(name);
}

void Material::EnableKeyword(std::string_view keyword) {
    // Returning early avoids a duplicate entry and leaves the counter alone when nothing changes.
    if (IsKeywordEnabled(keyword)) return;
    keywords_.emplace_back(keyword);
    ++variantVersion_;
}

void Material::DisableKeyword(std::string_view keyword) {
    // Only a real removal raises the counter; disabling a keyword that is not on changes nothing.
    if (std::erase(keywords_, std::string(keyword)) > 0) ++variantVersion_;
}

void Material::SetKeyword(std::string_view keyword, bool enabled) {
    if (enabled)
        EnableKeyword(keyword);
    else
        DisableKeyword(keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace tf
