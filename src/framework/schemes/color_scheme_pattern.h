#pragma once

#include "engine/content/asset.h"
#include "engine/core/color.h"
#include "engine/core/gradient.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

#include <string>
#include <variant>
#include <vector>

namespace tf {

class ColorVariable;
class FloatVariable;
class RefConnector;
class SceneObject;

/// One value of a first-generation colour scheme. Its index less one is its data kind: colour 0,
/// float 1, integer 2, texture 3, material 4, sprite 5 (a scene sprite or an interface sprite),
/// gradient 6; an empty value has kind -1.
using SchemeValue = std::variant<std::monostate, Color, float, int, Ref<Texture>, Ref<Material>, Ref<Asset>, Gradient>;

/// The data kind of a value: -1 for none.
inline int KindOf(const SchemeValue& value) {
    return static_cast<int>(value.index()) - 1;
}

/// The kind of target a first-generation scheme addresses, and the values it sets there: shader
/// properties, whole materials and sprites, particle and trail colours, shared variables, or the
/// ambient light and fog.
class ColorSchemePattern : public Asset {
public:
    enum class TargetType {
        Object_RefConnector = 0,
        Material = 1,
        ColorVariable = 2,
        FloatVariable = 3,
        RenderSettings = 4
    };

    /// One value of the pattern: where it goes and of what kind it is.
    struct PatternElement {
        enum class ElementType { MaterialData = 0, ComponentData = 1, MaterialChange = 2 };
        enum class MaterialDataType {
            ColorData = 0,
            FloatData = 1,
            IntegerData = 2,
            TextureData = 3,
            MaterialData = 4
        };
        enum class MBDataType { PS_StartColor = 0, TR_ColorGradient = 1 };
        enum class MaterialChangeType { ChangeMaterial = 0, ChangeSprite = 1 };
        enum class RenderSettingsType {
            SkyColor = 0,
            EquatorColor = 1,
            GroundColor = 2,
            FogColor = 3,
            FogDensity = 4,
            FogStart = 5,
            FogEnd = 6
        };

        static void Describe(Type<PatternElement>& type);

        std::string propertyName;  // the caption
        /// Index into the connector: its `materials` for material data, its `sceneObjs` otherwise.
        int applyToElement = 0;
        ElementType elementType = ElementType::MaterialData;  // with an object target
        MaterialDataType materialDataType = MaterialDataType::ColorData;
        MBDataType particleSystemDataType = MBDataType::PS_StartColor;
        MaterialChangeType materialChangeType = MaterialChangeType::ChangeMaterial;
        RenderSettingsType renderSettingsType = RenderSettingsType::SkyColor;
        std::string shaderPropertyName;  // the shader property written by material data
        /// The pattern that holds the element, set whenever the pattern is loaded or validated.
        Ref<ColorSchemePattern> owner;

        /// The data kind this element takes (see `SchemeValue`), -1 for none.
        int GetDataType() const;

        /// Writes `data` into the target that the pattern's target type selects.
        void SetData(RefConnector* connector, Material* mat, ColorVariable* colVar, FloatVariable* floatVar,
                     const SchemeValue& data) const;
        /// Reads the element's value from its target; a whole material reads as an empty slot.
        SchemeValue GetData(RefConnector* connector, Material* mat, ColorVariable* colVar,
                            FloatVariable* floatVar) const;
        void SetDataToRenderSettings(const SchemeValue& data) const;
        SchemeValue GetDataFromRenderSettings() const;
        void SetDataToObj(RefConnector* connector, const SchemeValue& data) const;
        SchemeValue GetDataFromObj(RefConnector* connector) const;

        // Which of the settings above apply to this element, for tools that show it.
        bool ShowElementType() const;
        bool ShowApplyToElement() const;
        bool ShowMaterialDataType() const;
        bool ShowComponentDataType() const;
        bool ShowMaterialChangeType() const;
        bool ShowRenderSettingsType() const;

    private:
        int GetDataTypeMaterial() const;
        int GetDataTypeComponent() const;
        int GetDataTypeMaterialChange() const;
        int GetDataTypeRenderSettings() const;
        TargetType targetType() const;
        void SetMaterialData(Material* mat, const SchemeValue& data) const;
        SchemeValue GetMaterialData(Material* mat) const;
        void SetComponentData(RefConnector& connector, const SchemeValue& data) const;
        SchemeValue GetComponentData(RefConnector& connector) const;
        void SetMaterialChange(RefConnector& connector, const SchemeValue& data) const;
        SchemeValue GetMaterialChange(RefConnector& connector) const;
        SceneObject& AddressedObject(RefConnector& connector) const;
    };

    static void Describe(Type<ColorSchemePattern>& type);

    /// The target that `targetType` selects among the four; none for the render settings.
    Object* GetTarget(SceneObject* tarGO, Material* tarMat, ColorVariable* tarCol, FloatVariable* tarFloat) const;
    /// Makes this pattern the owner of each of its elements.
    void Validate();

    TargetType targetType = TargetType::Object_RefConnector;
    std::vector<PatternElement> elements;

protected:
    void OnLoad() override { Validate(); }
};

}  // namespace tf
