#pragma once

#include "engine/content/asset.h"
#include "framework/schemes/scheme_data.h"

#include <string>
#include <vector>

namespace tf {

/// One value that a second-generation pattern sets: its caption, the kind of value it takes, the
/// kind of target it writes, and how it writes and reads that target.
class PatternElement {
public:
    virtual ~PatternElement() = default;
    virtual std::string GetDataName() const = 0;
    virtual DataElement::Type GetDataType() const = 0;
    virtual TargetElement::Type GetTargetType() const = 0;
    /// Reads the target into `dataToChange`.
    virtual void GetDataFromTarget(DataElement& dataToChange, const TargetElement& targetForData) const = 0;
    /// Writes `dataForTarget` into the target.
    virtual void SetDataToTarget(const TargetElement& settedTarget, const DataElement& dataForTarget) const = 0;
};

/// Makes the target material a copy of the data's material: its shader, every value and keyword.
class MaterialCopyPatternElement : public PatternElement {
public:
    static void Describe(Type<MaterialCopyPatternElement>& type);
    std::string GetDataName() const override { return "Copy of"; }
    DataElement::Type GetDataType() const override { return DataElement::Type::Material; }
    TargetElement::Type GetTargetType() const override { return TargetElement::Type::Material; }
    void GetDataFromTarget(DataElement& dataToChange, const TargetElement& targetForData) const override;
    void SetDataToTarget(const TargetElement& settedTarget, const DataElement& dataForTarget) const override;
};

/// Sets one named colour, number, whole number or texture of the target material, or switches one
/// of its keywords.
class MaterialChangePatternElement : public PatternElement {
public:
    enum class MaterialDataType { ColorData = 0, FloatData = 1, IntegerData = 2, TextureData = 3, KeywordSet = 4 };

    static void Describe(Type<MaterialChangePatternElement>& type);
    std::string GetDataName() const override { return schemePropertyName; }
    DataElement::Type GetDataType() const override;
    TargetElement::Type GetTargetType() const override { return TargetElement::Type::Material; }
    void GetDataFromTarget(DataElement& dataToChange, const TargetElement& targetForData) const override;
    void SetDataToTarget(const TargetElement& settedTarget, const DataElement& dataForTarget) const override;

    MaterialDataType materialDataType = MaterialDataType::ColorData;
    std::string shaderPropertyName;  // the shader property or keyword written
    std::string schemePropertyName;  // the caption
};

/// Sets one of the global ambient and fog settings; it has no target.
class RenderSettingsPatternElement : public PatternElement {
public:
    enum class RenderSettingsType {
        SkyColor = 0,
        EquatorColor = 1,
        GroundColor = 2,
        FogColor = 3,
        FogDensity = 4,
        FogStart = 5,
        FogEnd = 6
    };

    static void Describe(Type<RenderSettingsPatternElement>& type);
    std::string GetDataName() const override;
    DataElement::Type GetDataType() const override;
    TargetElement::Type GetTargetType() const override { return TargetElement::Type::None; }
    void GetDataFromTarget(DataElement& dataToChange, const TargetElement& targetForData) const override;
    void SetDataToTarget(const TargetElement& settedTarget, const DataElement& dataForTarget) const override;

    RenderSettingsType renderSettingsType = RenderSettingsType::SkyColor;
};

/// Sets the value of a shared colour, float or 3D vector variable.
class SetVariablesPatternElement : public PatternElement {
public:
    enum class VariableType { ColorVariable = 0, FloatVariable = 1, Vector3Variable = 2 };

    static void Describe(Type<SetVariablesPatternElement>& type);
    std::string GetDataName() const override { return "Value"; }
    DataElement::Type GetDataType() const override;
    TargetElement::Type GetTargetType() const override;
    void GetDataFromTarget(DataElement& dataToChange, const TargetElement& targetForData) const override;
    void SetDataToTarget(const TargetElement& settedTarget, const DataElement& dataForTarget) const override;

    VariableType variableType = VariableType::ColorVariable;
};

/// One element of a pattern as it is stored: one of each kind, of which `currentType` picks the one
/// in use, and, for a constant element, the value that the pattern itself gives.
struct PatternElementSerializer {
    enum class PatternElementType { MaterialCopy = 0, MaterialChange = 1, RenderSettings = 2, SetVariables = 3 };

    static void Describe(Type<PatternElementSerializer>& type);

    /// The element in use; an unknown `currentType` is an error.
    const PatternElement& GetPatternElement() const;
    std::string GetDataName() const { return GetPatternElement().GetDataName(); }
    DataElement::Type GetDataType() const { return GetPatternElement().GetDataType(); }
    TargetElement::Type GetTargetType() const { return GetPatternElement().GetTargetType(); }
    bool IsConstant() const { return isConstant; }
    /// Writes `dataForTarget`, or the constant for a constant element.
    void SetDataToTarget(const TargetElement& settedTarget, const DataElement& dataForTarget) const;
    /// Reads the target; a constant element reads nothing.
    void GetDataFromTarget(DataElement& dataToChange, const TargetElement& targetForData) const;
    /// Takes `type` as the kind in use and gives the constant that kind's data type and name.
    void Validate(PatternElementType type);

    PatternElementType currentType = PatternElementType::MaterialChange;
    MaterialCopyPatternElement matCopySerialization;
    MaterialChangePatternElement matChangeSerialization;
    RenderSettingsPatternElement renderSettingsSerialization;
    SetVariablesPatternElement setVariablesSerialization;
    bool isConstant = false;
    DataElement dataConst;
};

/// A second-generation pattern: which values of one kind of target a scheme sets, for example two
/// named properties of a material, or the fog's colour and density. The scheme holds one slot for
/// each element that is not constant.
class PatternSO : public Asset {
public:
    static void Describe(Type<PatternSO>& type);

    /// A new target of the kind this pattern works on.
    static TargetElement InitTarget(const PatternSO* fromPattern);
    /// One fresh slot for each element that is not constant, named and typed after it.
    static std::vector<DataElement> InitData(const PatternSO* fromPattern);

    TargetElement::Type TargetTypeRestriction() const { return targetTypeRestriction; }
    const std::vector<PatternElementSerializer>& Elements() const { return elements; }
    /// Gives every element the pattern's `currentType`.
    void Validate();

    TargetElement::Type targetTypeRestriction = TargetElement::Type::Material;
    PatternElementSerializer::PatternElementType currentType =
        PatternElementSerializer::PatternElementType::MaterialChange;
    std::vector<PatternElementSerializer> elements;
};

}  // namespace tf
