/*
 * Reads and writes the single value that a pattern element describes. The owning pattern's
 * targetType picks the destination: a material, a shared variable, the render settings, or an
 * object reached through a RefConnector; for objects, elementType and applyToElement narrow it
 * further. Values travel as a SchemeValue, whose kind must match what the element takes, and
 * GetDataType gives that kind as a number. An element needs its owner before SetData or GetData
 * can run, and the pattern's Validate supplies it.
 */
#include "framework/schemes/color_scheme_pattern.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/render/particles.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "framework/dlog.h"
#include "framework/schemes/ref_connector.h"
#include "framework/variables/variables.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tf {
namespace {

using Element = ColorSchemePattern::PatternElement;

// Indexed by kind, from 0 for a colour to 6 for a gradient. The order has to match the
// alternatives of SchemeValue and the numbers that the GetDataType methods return.
constexpr const char* kKindNames[] = {"a colour",   "a number", "a whole number", "a texture",
                                      "a material", "a sprite", "a gradient"};

// A kind outside the table, such as the -1 of an empty value, reads as "nothing" instead of
// running past the array.
const char* KindName(int kind) {
    return kind >= 0 && kind < 7 ? kKindNames[kind] : "nothing";
}

/// The value as the kind the element takes; another kind is an error of the scheme's data.
template <class T>
const T& As(const SchemeValue& data, const Element& element) {
    // The match is exact and nothing is converted: a whole number given to an element that takes a
    // float ends in the error below.
    if (const T* value = std::get_if<T>(&data)) return *value;
    // A default value of the wanted type is built only to learn its place in the variant. One is
    // taken off because place 0 is the empty value, so a colour at place 1 is kind 0.
    const int wanted = SchemeValue(std::in_place_type<T>).index() - 1;
    throw std::invalid_argument(fmt::format("scheme element \"{}\" takes {}, but its value is {}", element.propertyName,
                                            KindName(static_cast<int>(wanted)), KindName(KindOf(data))));
}

// Asked for anew at each use, so no reference to the settings is kept between calls.
RenderSettings& Settings() {
    return RenderSettings::current();
}

}  // namespace

// The owner is not among the fields listed here, which is why Validate has to set it.
void Element::Describe(Type<Element>& type) {
    type.Field("propertyName", &Element::propertyName);
    type.Field("applyToElement", &Element::applyToElement);
    type.Field("elementType", &Element::elementType);
    type.Field("materialDataType", &Element::materialDataType);
    type.Field("particleSystemDataType", &Element::particleSystemDataType);
    type.Field("materialChangeType", &Element::materialChangeType);
    type.Field("renderSettingsType", &Element::renderSettingsType);
    type.Field("shaderPropertyName", &Element::shaderPropertyName);
}

// Throws for an element without an owner, as there is no telling where its value should go.
// GetDataType does not come through here and takes such an element as one on an object.
ColorSchemePattern::TargetType Element::targetType() const {
    const ColorSchemePattern* pattern = owner.get();
    if (!pattern) throw std::logic_error(fmt::format("scheme element \"{}\" belongs to no pattern", propertyName));
    return pattern->targetType;
}

int Element::GetDataTypeMaterial() const {
    // For 0 to 3 the enum's number is itself the kind, so the order of the enum and that of the
    // kinds must change together.
    const int kind = static_cast<int>(materialDataType);
    return kind >= 0 && kind <= 3 ? kind : -1;
}

int Element::GetDataTypeComponent() const {
    // Only two component values are supported: a particle system's start colour is kind 0 and a
    // trail's gradient is kind 6.
    switch (particleSystemDataType) {
        case MBDataType::PS_StartColor:
            return 0;
        case MBDataType::TR_ColorGradient:
            return 6;
    }
    return -1;
}

int Element::GetDataTypeMaterialChange() const {
    switch (materialChangeType) {
        case MaterialChangeType::ChangeMaterial:
            return 4;
        case MaterialChangeType::ChangeSprite:
            return 5;
    }
    return -1;
}

int Element::GetDataTypeRenderSettings() const {
    const int setting = static_cast<int>(renderSettingsType);
    // Relies on the enum listing its four colours first and its three fog numbers after them:
    // setting 2 is a colour, kind 0, and setting 5 a number, kind 1.
    if (setting >= 0 && setting <= 3) return 0;
    if (setting >= 4 && setting <= 6) return 1;
    return -1;
}

// The kind of value the element takes, or -1 when its choices lead to none. The target type is
// looked at first, since variables and render settings fix the kind whatever elementType says; a
// new kind of value has to be added here and in both SetData and GetData.
int Element::GetDataType() const {
    const TargetType target = owner ? owner->targetType : TargetType::Object_RefConnector;
    if (target == TargetType::ColorVariable) return 0;
    if (target == TargetType::FloatVariable) return 1;
    if (target == TargetType::RenderSettings) return GetDataTypeRenderSettings();
    // Has to come before the switch, because GetDataTypeMaterial answers only for single
    // properties and not for a whole material.
    if (target == TargetType::Material && materialDataType == MaterialDataType::MaterialData) return 4;
    switch (elementType) {
        case ElementType::MaterialChange:
            return GetDataTypeMaterialChange();
        case ElementType::ComponentData:
            return GetDataTypeComponent();
        case ElementType::MaterialData:
            return GetDataTypeMaterial();
    }
    return -1;
}

// Only the argument that suits the pattern's target type is used, so the others may be null. A
// missing destination or a value of the wrong kind throws.
void Element::SetData(RefConnector* connector, Material* mat, ColorVariable* colVar, FloatVariable* floatVar,
                      const SchemeValue& data) const {
    const TargetType target = targetType();
    if (elementType == ElementType::MaterialData && target == TargetType::Material) {
        // A single property is set by name, whereas the whole-material choice copies every
        // property from the scheme's material into the target, which stays the same object.
        if (materialDataType != MaterialDataType::MaterialData) return SetMaterialData(mat, data);
        const Material* source = As<Ref<Material>>(data, *this).get();
        // Both ends are needed for a copy; the message names the source when the target is
        // present, and the target otherwise.
        if (!mat || !source)
            throw std::invalid_argument(fmt::format("scheme element \"{}\" copies a material, but the {} is missing",
                                                    propertyName, mat ? "material to copy" : "target material"));
        mat->CopyPropertiesFromMaterial(*source);
        return;
    }
    if (target == TargetType::ColorVariable) {
        if (!colVar) throw std::invalid_argument("a colour scheme sets a colour variable that it does not name");
        return colVar->SetValue(As<Color>(data, *this));
    }
    if (target == TargetType::FloatVariable) {
        if (!floatVar) throw std::invalid_argument("a colour scheme sets a float variable that it does not name");
        return floatVar->SetValue(As<float>(data, *this));
    }
    if (target == TargetType::RenderSettings) return SetDataToRenderSettings(data);
    SetDataToObj(connector, data);
}

// Follows the same choices as SetData, but a missing material, variable or connector gives an
// empty value instead of an error. An element without an owner still throws.
SchemeValue Element::GetData(RefConnector* connector, Material* mat, ColorVariable* colVar,
                             FloatVariable* floatVar) const {
    const TargetType target = targetType();
    if (elementType == ElementType::MaterialData && target == TargetType::Material) return GetMaterialData(mat);
    if (target == TargetType::ColorVariable) return colVar ? SchemeValue(colVar->Value()) : SchemeValue();
    if (target == TargetType::FloatVariable) return floatVar ? SchemeValue(floatVar->Value()) : SchemeValue();
    if (target == TargetType::RenderSettings) return GetDataFromRenderSettings();
    return GetDataFromObj(connector);
}

// Changes the material itself, so whatever else uses the same material changes with it. Used for a
// material target and for a material listed in a connector.
void Element::SetMaterialData(Material* mat, const SchemeValue& data) const {
    if (materialDataType == MaterialDataType::MaterialData) return;  // a whole material is copied elsewhere
    if (!mat)
        throw std::invalid_argument(
            fmt::format("scheme element \"{}\" sets a property of a missing material", propertyName));
    switch (materialDataType) {
        case MaterialDataType::ColorData:
            return mat->SetColor(shaderPropertyName, As<Color>(data, *this));
        case MaterialDataType::FloatData:
            return mat->SetFloat(shaderPropertyName, As<float>(data, *this));
        case MaterialDataType::IntegerData:
            return mat->SetInt(shaderPropertyName, As<int>(data, *this));
        case MaterialDataType::TextureData:
            return mat->SetTexture(shaderPropertyName, As<Ref<Texture>>(data, *this).get());
        case MaterialDataType::MaterialData:
            return;
    }
}

SchemeValue Element::GetMaterialData(Material* mat) const {
    // Gives an empty reference that is still of the material kind, rather than an empty value, and
    // does so even without a material.
    if (materialDataType == MaterialDataType::MaterialData) return SchemeValue(std::in_place_type<Ref<Material>>);
    if (!mat) return {};
    switch (materialDataType) {
        case MaterialDataType::ColorData:
            return mat->GetColor(shaderPropertyName);
        case MaterialDataType::FloatData:
            return mat->GetFloat(shaderPropertyName);
        case MaterialDataType::IntegerData:
            return mat->GetInt(shaderPropertyName);
        case MaterialDataType::TextureData:
            // Wrapped by hand because the variant holds a Ref<Texture>, not a bare pointer; a
            // property without a texture gives an empty reference of the texture kind.
            return Ref<Texture>(mat->GetTexture(shaderPropertyName));
        case MaterialDataType::MaterialData:
            break;
    }
    return {};
}

// These settings are shared, so a write here is seen by everything that uses the current ones. A
// value of the wrong kind throws before the assignment and leaves the setting as it was.
void Element::SetDataToRenderSettings(const SchemeValue& data) const {
    RenderSettings& settings = Settings();
    switch (renderSettingsType) {
        case RenderSettingsType::SkyColor:
            settings.ambientSkyColor = As<Color>(data, *this);
            break;
        case RenderSettingsType::EquatorColor:
            settings.ambientEquatorColor = As<Color>(data, *this);
            break;
        case RenderSettingsType::GroundColor:
            settings.ambientGroundColor = As<Color>(data, *this);
            break;
        case RenderSettingsType::FogColor:
            settings.fogColor = As<Color>(data, *this);
            break;
        case RenderSettingsType::FogDensity:
            settings.fogDensity = As<float>(data, *this);
            break;
        case RenderSettingsType::FogStart:
            settings.fogStartDistance = As<float>(data, *this);
            break;
        case RenderSettingsType::FogEnd:
            settings.fogEndDistance = As<float>(data, *this);
            break;
    }
}

// Each case must return the type that its counterpart in SetDataToRenderSettings asks for, or a
// value read here could not be written back.
SchemeValue Element::GetDataFromRenderSettings() const {
    const RenderSettings& settings = Settings();
    switch (renderSettingsType) {
        case RenderSettingsType::SkyColor:
            return settings.ambientSkyColor;
        case RenderSettingsType::EquatorColor:
            return settings.ambientEquatorColor;
        case RenderSettingsType::GroundColor:
            return settings.ambientGroundColor;
        case RenderSettingsType::FogColor:
            return settings.fogColor;
        case RenderSettingsType::FogDensity:
            return settings.fogDensity;
        case RenderSettingsType::FogStart:
            return settings.fogStartDistance;
        case RenderSettingsType::FogEnd:
            return settings.fogEndDistance;
    }
    return {};
}

// Finds the object at index applyToElement in the connector's list. With three objects, 0 to 2 are
// valid, while 3 or -1 throws; an entry whose reference is empty throws too, so callers get a
// usable object or none at all.
SceneObject& Element::AddressedObject(RefConnector& connector) const {
    if (applyToElement < 0 || static_cast<std::size_t>(applyToElement) >= connector.sceneObjs.size())
        throw std::out_of_range(fmt::format("scheme element \"{}\" addresses object {} of {}, which has {}",
                                            propertyName, applyToElement, connector.object().name(),
                                            connector.sceneObjs.size()));
    SceneObject* object = connector.sceneObjs[static_cast<std::size_t>(applyToElement)].get();
    if (!object)
        throw std::invalid_argument(fmt::format("scheme element \"{}\" addresses object {} of {}, which is empty",
                                                propertyName, applyToElement, connector.object().name()));
    return *object;
}

void Element::SetDataToObj(RefConnector* connector, const SchemeValue& data) const {
    if (!connector)
        throw std::invalid_argument(
            fmt::format("scheme element \"{}\" addresses an object without a RefConnector", propertyName));
    switch (elementType) {
        case ElementType::MaterialData: {
            // For material data applyToElement counts in the connector's materials, whereas the
            // other two element types count in its sceneObjs. An empty entry passes this check and
            // is refused by SetMaterialData.
            if (applyToElement < 0 || static_cast<std::size_t>(applyToElement) >= connector->materials.size())
                throw std::out_of_range(fmt::format("scheme element \"{}\" addresses material {} of {}, which has {}",
                                                    propertyName, applyToElement, connector->object().name(),
                                                    connector->materials.size()));
            return SetMaterialData(connector->materials[static_cast<std::size_t>(applyToElement)].get(), data);
        }
        case ElementType::ComponentData:
            return SetComponentData(*connector, data);
        case ElementType::MaterialChange:
            return SetMaterialChange(*connector, data);
    }
}

// A missing connector or a material index out of range gives an empty value. The component and
// material-change branches go through AddressedObject, so a bad object index throws even when only
// reading.
SchemeValue Element::GetDataFromObj(RefConnector* connector) const {
    if (!connector) return {};
    switch (elementType) {
        case ElementType::MaterialData: {
            if (applyToElement < 0 || static_cast<std::size_t>(applyToElement) >= connector->materials.size())
                return {};
            return GetMaterialData(connector->materials[static_cast<std::size_t>(applyToElement)].get());
        }
        case ElementType::ComponentData:
            return GetComponentData(*connector);
        case ElementType::MaterialChange:
            return GetMaterialChange(*connector);
    }
    return {};
}

// The component is looked up before the value is unpacked, so a missing component is noticed ahead
// of a value of the wrong kind.
void Element::SetComponentData(RefConnector& connector, const SchemeValue& data) const {
    SceneObject& object = AddressedObject(connector);
    switch (particleSystemDataType) {
        case MBDataType::TR_ColorGradient: {
            TrailRenderer* trail = object.Get<TrailRenderer>();
            if (!trail)
                throw std::invalid_argument(fmt::format("scheme element \"{}\" colours the trail of {}, which has none",
                                                        propertyName, object.name()));
            trail->colorGradient = As<Gradient>(data, *this);
            return;
        }
        case MBDataType::PS_StartColor: {
            ParticleSystem* particles = object.Get<ParticleSystem>();
            // Only logged, so the call returns normally and the value is dropped, unlike the
            // missing trail above, which throws.
            if (!particles) {
                DLog::Error({}, "There is no particle system at {}", object.name());
                return;
            }
            particles->startColor = As<Color>(data, *this);
            return;
        }
    }
}

SchemeValue Element::GetComponentData(RefConnector& connector) const {
    SceneObject& object = AddressedObject(connector);
    switch (particleSystemDataType) {
        case MBDataType::TR_ColorGradient:
            // A trail that is not there gives an empty value without a log entry, while a missing
            // particle system is logged.
            if (const TrailRenderer* trail = object.Get<TrailRenderer>()) return trail->colorGradient;
            return {};
        case MBDataType::PS_StartColor:
            if (const ParticleSystem* particles = object.Get<ParticleSystem>()) return particles->startColor;
            DLog::Error({}, "There is no particle system at {}", object.name());
            return {};
    }
    return {};
}

// Swaps which material or sprite the object shows; the materials themselves are not edited, as
// they are in SetMaterialData.
void Element::SetMaterialChange(RefConnector& connector, const SchemeValue& data) const {
    SceneObject& object = AddressedObject(connector);
    switch (materialChangeType) {
        case MaterialChangeType::ChangeMaterial: {
            Material* material = As<Ref<Material>>(data, *this).get();
            // Each of the three renderers that is present gets the material, not just the first
            // one found. An empty reference passes a null material on to them.
            if (auto* sprite = object.Get<SpriteRenderer>()) sprite->SetSharedMaterial(material);
            if (auto* mesh = object.Get<MeshRenderer>()) mesh->SetSharedMaterial(material);
            if (auto* trail = object.Get<TrailRenderer>()) trail->SetSharedMaterial(material);
            return;
        }
        case MaterialChangeType::ChangeSprite: {
            Asset* sprite = As<Ref<Asset>>(data, *this).get();
            auto* sceneSprite = dynamic_cast<Sprite*>(sprite);
            auto* uiSprite = dynamic_cast<UiSprite*>(sprite);
            // An empty value passes, since it means to clear the sprite; an asset that is neither
            // kind of sprite is refused before anything is changed.
            if (sprite && !sceneSprite && !uiSprite)
                throw std::invalid_argument(
                    fmt::format("scheme element \"{}\" gives {} as a sprite", propertyName, sprite->name()));
            // A scene sprite suits the sprite renderer and an interface sprite the image; each
            // takes the kind it can show, and an empty value clears both.
            if (auto* renderer = object.Get<SpriteRenderer>(); renderer && (sceneSprite || !sprite))
                renderer->sprite = sceneSprite;
            // Given a scene sprite, an object with both components changes its renderer and leaves
            // the image alone; an interface sprite does the opposite.
            if (auto* image = object.Get<UiImage>(); image && (uiSprite || !sprite)) image->sprite = uiSprite;
            return;
        }
    }
}

SchemeValue Element::GetMaterialChange(RefConnector& connector) const {
    SceneObject& object = AddressedObject(connector);
    switch (materialChangeType) {
        case MaterialChangeType::ChangeMaterial: {
            // One value has to stand for up to three renderers, so the first present is read, in
            // the order sprite, mesh, trail. After a write through SetMaterialChange they were all
            // given the same material.
            Renderer* renderer = object.Get<SpriteRenderer>();
            if (!renderer) renderer = object.Get<MeshRenderer>();
            if (!renderer) renderer = object.Get<TrailRenderer>();
            return Ref<Material>(renderer ? renderer->sharedMaterial() : nullptr);
        }
        case MaterialChangeType::ChangeSprite: {
            // The sprite renderer is asked first and settles the answer even when its sprite is
            // empty, so the image beside it is not looked at. The reference is widened to
            // Ref<Asset> because that is the alternative SetMaterialChange unpacks.
            if (const auto* renderer = object.Get<SpriteRenderer>()) return Ref<Asset>(renderer->sprite.get());
            if (const auto* image = object.Get<UiImage>()) return Ref<Asset>(image->sprite.get());
            // With neither component the result is an empty reference of the sprite kind, so it
            // can still be told apart from no value.
            return SchemeValue(std::in_place_type<Ref<Asset>>);
        }
    }
    return {};
}

// This and the tests below say which choices matter for the element's target, and should follow
// the branches of GetDataType when those change.
bool Element::ShowElementType() const {
    return owner && owner->targetType == TargetType::Object_RefConnector;
}

bool Element::ShowApplyToElement() const {
    // True without an owner, where the others are false; GetDataType also treats such an element
    // as one on an object.
    return !owner || owner->targetType == TargetType::Object_RefConnector;
}

bool Element::ShowMaterialDataType() const {
    if (!owner) return false;
    // The property choice matters in two cases: always for a material target, and for an object
    // only when its element is set to material data.
    return owner->targetType == TargetType::Material ||
           (owner->targetType == TargetType::Object_RefConnector && elementType == ElementType::MaterialData);
}

bool Element::ShowComponentDataType() const {
    return owner && owner->targetType == TargetType::Object_RefConnector && elementType == ElementType::ComponentData;
}

bool Element::ShowMaterialChangeType() const {
    return owner && owner->targetType == TargetType::Object_RefConnector && elementType == ElementType::MaterialChange;
}

bool Element::ShowRenderSettingsType() const {
    return owner && owner->targetType == TargetType::RenderSettings;
}

void ColorSchemePattern::Describe(Type<ColorSchemePattern>& type) {
    type.Field("targetType", &ColorSchemePattern::targetType);
    type.Field("elements", &ColorSchemePattern::elements);
}

// Picks the one argument that matches targetType and may return it null. Render settings are
// global and have no object to give, so for them null is the normal answer and not a sign of a
// missing target.
Object* ColorSchemePattern::GetTarget(SceneObject* tarGO, Material* tarMat, ColorVariable* tarCol,
                                      FloatVariable* tarFloat) const {
    switch (targetType) {
        case TargetType::Object_RefConnector:
            return tarGO;
        case TargetType::Material:
            return tarMat;
        case TargetType::ColorVariable:
            return tarCol;
        case TargetType::FloatVariable:
            return tarFloat;
        case TargetType::RenderSettings:
            return nullptr;
    }
    return nullptr;
}

// Has to run again after elements are added: a new one has no owner until then, and setting or
// getting its data throws. Running it twice does no harm, as it only sets the same owner again.
void ColorSchemePattern::Validate() {
    for (PatternElement& element : elements) element.owner = this;
}

}  // namespace tf
