/*
 * Carries single data slots to and from materials, render settings and shared variables. A
 * PatternSO holds serializers, and each of these keeps one element of every supported type and
 * forwards to the one its current type selects. That element checks that the slot holds the kind
 * it writes, then sets the target; reading goes the other way and fills the slot. InitTarget and
 * InitData build an empty target and the slots that fit a pattern, and Validate has to run after a
 * change of type so that the serializers and their constants follow it. Missing materials are
 * logged, while wrong kinds throw.
 */
#include "framework/schemes/pattern_so.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/render/render_settings.h"
#include "framework/dlog.h"
#include "framework/variables/variables.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tf {
namespace {

// The enum switches below have no default case, so a number outside the enum drops out of the
// switch and ends here. Being noreturn, it also lets functions with a result finish without a
// return statement.
[[noreturn]] void BadKind(const char* what, int value) {
    throw std::out_of_range(fmt::format("{} {} is not one of its kinds", what, value));
}

/// The slot's value as the kind the element writes; a slot of another kind is an error of the
/// scheme's data.
template <class T>
const T& Expect(const DataElement& data, DataElement::Type wanted, const T& field) {
    // The slot's type tag decides, whatever the field itself contains. The caller names both the
    // kind and the field, and the two have to belong together.
    if (data.type != wanted)
        throw std::invalid_argument(fmt::format("the data slot \"{}\" holds a {} where a {} is written", data.name,
                                                NameOf(data.type), NameOf(wanted)));
    // This refers into the caller's slot and is valid only as long as that slot is.
    return field;
}

// Logs and returns where BadKind and Expect throw, so a missing reference skips one transfer
// without stopping the caller. The void result lets callers leave with it in a single return
// statement.
void NoTarget(const char* what, const TargetElement& target, DataElement::Type data) {
    DLog::Error({}, "{} here! Target:{}; data: {}", what, NameOf(target.type), NameOf(data));
}

}  // namespace

// There is nothing to register: the element has no settings, as it copies a material's properties
// as a whole.
void MaterialCopyPatternElement::Describe(Type<MaterialCopyPatternElement>& type) {
    (void)type;
}

void MaterialCopyPatternElement::SetDataToTarget(const TargetElement& settedTarget,
                                                 const DataElement& dataForTarget) const {
    Material* target = settedTarget.material();
    // The kind is checked before the null tests, so a slot of the wrong kind throws even when
    // there is no target material.
    const Material* source = Expect(dataForTarget, DataElement::Type::Material, dataForTarget.materialData).get();
    if (!target) return NoTarget("No target", settedTarget, dataForTarget.type);
    if (!source) return NoTarget("No data", settedTarget, dataForTarget.type);
    // The target material stays the same object and takes over the source's properties, so
    // whatever refers to it shows the change without being reassigned.
    target->CopyPropertiesFromMaterial(*source);
}

void MaterialCopyPatternElement::GetDataFromTarget(DataElement& dataToChange,
                                                   const TargetElement& targetForData) const {
    const Material* target = targetForData.material();
    // The slot must already refer to a material, because the read fills that one and creates none.
    // Anything else that refers to the same material sees the new properties too.
    Material* copy = Expect(dataToChange, DataElement::Type::Material, dataToChange.materialData).get();
    if (!target) return NoTarget("No target", targetForData, dataToChange.type);
    if (!copy) return NoTarget("No data", targetForData, dataToChange.type);
    copy->CopyPropertiesFromMaterial(*target);
}

void MaterialChangePatternElement::Describe(Type<MaterialChangePatternElement>& type) {
    type.Field("materialDataType", &MaterialChangePatternElement::materialDataType);
    type.Field("shaderPropertyName", &MaterialChangePatternElement::shaderPropertyName);
    type.Field("schemePropertyName", &MaterialChangePatternElement::schemePropertyName);
}

// The answer has to agree with the kind that SetDataToTarget expects for the same setting.
// KeywordSet, for example, answers Bool here and is written from a Bool slot; if the two differed,
// a slot made to this kind would be refused by Expect.
DataElement::Type MaterialChangePatternElement::GetDataType() const {
    switch (materialDataType) {
        case MaterialDataType::ColorData:
            return DataElement::Type::Color;
        case MaterialDataType::FloatData:
            return DataElement::Type::Float;
        case MaterialDataType::IntegerData:
            return DataElement::Type::Int;
        case MaterialDataType::TextureData:
            return DataElement::Type::Texture;
        case MaterialDataType::KeywordSet:
            return DataElement::Type::Bool;
    }
    BadKind("a material data type", static_cast<int>(materialDataType));
}

void MaterialChangePatternElement::SetDataToTarget(const TargetElement& settedTarget, const DataElement& data) const {
    Material* target = settedTarget.material();
    // The target is tested first here, so without a material the slot's kind is never checked and
    // the call ends with a log line.
    if (!target) return NoTarget("No target", settedTarget, data.type);
    const std::string& property = shaderPropertyName;
    switch (materialDataType) {
        case MaterialDataType::ColorData:
            return target->SetColor(property, Expect(data, DataElement::Type::Color, data.colorData));
        case MaterialDataType::FloatData:
            return target->SetFloat(property, Expect(data, DataElement::Type::Float, data.floatData));
        case MaterialDataType::IntegerData:
            return target->SetInt(property, Expect(data, DataElement::Type::Int, data.intData));
        case MaterialDataType::TextureData:
            return target->SetTexture(property, Expect(data, DataElement::Type::Texture, data.textureData).get());
        // For a keyword, shaderPropertyName holds the keyword's name, and the slot says whether it
        // is switched on or off.
        case MaterialDataType::KeywordSet:
            return target->SetKeyword(property, Expect(data, DataElement::Type::Bool, data.boolData));
    }
    BadKind("a material data type", static_cast<int>(materialDataType));
}

// Reading does not check the slot's earlier kind as writing does; in most cases the kind is handed
// to Set together with the value. Without a material the slot is left untouched.
void MaterialChangePatternElement::GetDataFromTarget(DataElement& data, const TargetElement& targetForData) const {
    const Material* target = targetForData.material();
    if (!target) return NoTarget("No target", targetForData, data.type);
    const std::string& property = shaderPropertyName;
    switch (materialDataType) {
        case MaterialDataType::ColorData:
            return data.Set(target->GetColor(property), DataElement::Type::Color);
        case MaterialDataType::FloatData:
            return data.Set(target->GetFloat(property), DataElement::Type::Float);
        case MaterialDataType::IntegerData:
            return data.Set(target->GetInt(property), DataElement::Type::Int);
        case MaterialDataType::TextureData:
            return data.Set(Ref<Texture>(target->GetTexture(property)), DataElement::Type::Texture);
        case MaterialDataType::KeywordSet:
            // Changes the flag alone and leaves the slot's type tag as it was, so the slot has to
            // be a Bool one already for a later write to accept it.
            data.boolData = target->IsKeywordEnabled(property);
            return;
    }
    BadKind("a material data type", static_cast<int>(materialDataType));
}

void RenderSettingsPatternElement::Describe(Type<RenderSettingsPatternElement>& type) {
    type.Field("renderSettingsType", &RenderSettingsPatternElement::renderSettingsType);
}

std::string RenderSettingsPatternElement::GetDataName() const {
    switch (renderSettingsType) {
        case RenderSettingsType::SkyColor:
            return "SkyColor";
        case RenderSettingsType::EquatorColor:
            return "EquatorColor";
        case RenderSettingsType::GroundColor:
            return "GroundColor";
        case RenderSettingsType::FogColor:
            return "FogColor";
        case RenderSettingsType::FogDensity:
            return "FogDensity";
        case RenderSettingsType::FogStart:
            return "FogStart";
        case RenderSettingsType::FogEnd:
            return "FogEnd";
    }
    BadKind("a render setting", static_cast<int>(renderSettingsType));
}

// Relies on the numbering of the enum: 0 to 3 are colours and 4 to 6 are floats, so setting 5
// gives Float. A setting added in between shifts these ranges, which must then change along with
// the switches in this class.
DataElement::Type RenderSettingsPatternElement::GetDataType() const {
    const int setting = static_cast<int>(renderSettingsType);
    if (setting >= 0 && setting <= 3) return DataElement::Type::Color;
    if (setting >= 4 && setting <= 6) return DataElement::Type::Float;
    BadKind("a render setting", setting);
}

// The target is ignored, as the values go to whichever settings are current at the time of the
// call. Expect runs before the assignment, so a slot of the wrong kind throws and leaves the
// setting as it was.
void RenderSettingsPatternElement::SetDataToTarget(const TargetElement&, const DataElement& data) const {
    RenderSettings& settings = RenderSettings::current();
    switch (renderSettingsType) {
        case RenderSettingsType::SkyColor:
            settings.ambientSkyColor = Expect(data, DataElement::Type::Color, data.colorData);
            return;
        case RenderSettingsType::EquatorColor:
            settings.ambientEquatorColor = Expect(data, DataElement::Type::Color, data.colorData);
            return;
        case RenderSettingsType::GroundColor:
            settings.ambientGroundColor = Expect(data, DataElement::Type::Color, data.colorData);
            return;
        case RenderSettingsType::FogColor:
            settings.fogColor = Expect(data, DataElement::Type::Color, data.colorData);
            return;
        case RenderSettingsType::FogDensity:
            settings.fogDensity = Expect(data, DataElement::Type::Float, data.floatData);
            return;
        case RenderSettingsType::FogStart:
            settings.fogStartDistance = Expect(data, DataElement::Type::Float, data.floatData);
            return;
        case RenderSettingsType::FogEnd:
            settings.fogEndDistance = Expect(data, DataElement::Type::Float, data.floatData);
            return;
    }
    BadKind("a render setting", static_cast<int>(renderSettingsType));
}

// The pairs of setting and kind mirror those in SetDataToTarget, so that a slot filled here can be
// written back.
void RenderSettingsPatternElement::GetDataFromTarget(DataElement& data, const TargetElement&) const {
    const RenderSettings& settings = RenderSettings::current();
    switch (renderSettingsType) {
        case RenderSettingsType::SkyColor:
            return data.Set(settings.ambientSkyColor, DataElement::Type::Color);
        case RenderSettingsType::EquatorColor:
            return data.Set(settings.ambientEquatorColor, DataElement::Type::Color);
        case RenderSettingsType::GroundColor:
            return data.Set(settings.ambientGroundColor, DataElement::Type::Color);
        case RenderSettingsType::FogColor:
            return data.Set(settings.fogColor, DataElement::Type::Color);
        case RenderSettingsType::FogDensity:
            return data.Set(settings.fogDensity, DataElement::Type::Float);
        case RenderSettingsType::FogStart:
            return data.Set(settings.fogStartDistance, DataElement::Type::Float);
        case RenderSettingsType::FogEnd:
            return data.Set(settings.fogEndDistance, DataElement::Type::Float);
    }
    BadKind("a render setting", static_cast<int>(renderSettingsType));
}

void SetVariablesPatternElement::Describe(Type<SetVariablesPatternElement>& type) {
    type.Field("variableType", &SetVariablesPatternElement::variableType);
}

// Slots for this element need the kind named here, since SetDataToTarget checks for the same one
// before it sets the variable.
DataElement::Type SetVariablesPatternElement::GetDataType() const {
    switch (variableType) {
        case VariableType::ColorVariable:
            return DataElement::Type::Color;
        case VariableType::FloatVariable:
            return DataElement::Type::Float;
        case VariableType::Vector3Variable:
            return DataElement::Type::Vector3;
    }
    BadKind("a variable type", static_cast<int>(variableType));
}

// Converts by offset: variable types 0, 1 and 2 become target types 2, 3 and 4. This holds only
// while both enums list the variables in the same order, so a new entry in either one affects the
// sum. The range test comes first because the cast would accept any number.
TargetElement::Type SetVariablesPatternElement::GetTargetType() const {
    const int kind = static_cast<int>(variableType);
    if (kind < 0 || kind > 2) BadKind("a variable type", kind);
    return static_cast<TargetElement::Type>(kind + 2);
}

void SetVariablesPatternElement::SetDataToTarget(const TargetElement& target, const DataElement& data) const {
    // A target of another type is treated as having no variable, even if the matching reference is
    // filled in. GetTargetType also throws on an unknown variable type, before the switch is
    // reached.
    const bool fits = target.type == GetTargetType();
    switch (variableType) {
        case VariableType::ColorVariable:
            // The slot's kind is checked only once a variable is found. Without one, a colour logs
            // an error, while the float and vector cases below return silently.
            if (ColorVariable* variable = fits ? target.targetColorVariable.get() : nullptr)
                return variable->SetValue(Expect(data, DataElement::Type::Color, data.colorData));
            DLog::Error({}, "Has no color variable to get!");
            return;
        case VariableType::FloatVariable:
            if (FloatVariable* variable = fits ? target.targetFloatVariable.get() : nullptr)
                variable->SetValue(Expect(data, DataElement::Type::Float, data.floatData));
            return;
        case VariableType::Vector3Variable:
            if (Vector3Variable* variable = fits ? target.targetVector3Variable.get() : nullptr)
                variable->SetValue(Expect(data, DataElement::Type::Vector3, data.vectorData));
            return;
    }
    BadKind("a variable type", static_cast<int>(variableType));
}

// Uses the same match of target type and variable as writing does. When it fails, the slot keeps
// the value and kind it had.
void SetVariablesPatternElement::GetDataFromTarget(DataElement& data, const TargetElement& target) const {
    const bool fits = target.type == GetTargetType();
    switch (variableType) {
        case VariableType::ColorVariable:
            if (ColorVariable* variable = fits ? target.targetColorVariable.get() : nullptr)
                return data.Set(variable->Value(), DataElement::Type::Color);
            DLog::Error({}, "Has no color variable to get!");
            return;
        case VariableType::FloatVariable:
            if (FloatVariable* variable = fits ? target.targetFloatVariable.get() : nullptr)
                data.Set(variable->Value(), DataElement::Type::Float);
            return;
        case VariableType::Vector3Variable:
            if (Vector3Variable* variable = fits ? target.targetVector3Variable.get() : nullptr)
                data.Set(variable->Value(), DataElement::Type::Vector3);
            return;
    }
    BadKind("a variable type", static_cast<int>(variableType));
}

// The settings of all four element types are registered whatever currentType is, so those of the
// types not in use are kept alongside the selected one.
void PatternElementSerializer::Describe(Type<PatternElementSerializer>& type) {
    type.Field("currentType", &PatternElementSerializer::currentType);
    type.Field("matCopySerialization", &PatternElementSerializer::matCopySerialization);
    type.Field("matChangeSerialization", &PatternElementSerializer::matChangeSerialization);
    type.Field("renderSettingsSerialization", &PatternElementSerializer::renderSettingsSerialization);
    type.Field("setVariablesSerialization", &PatternElementSerializer::setVariablesSerialization);
    type.Field("isConstant", &PatternElementSerializer::isConstant);
    type.Field("dataConst", &PatternElementSerializer::dataConst);
}

// Returns a reference to a member, so it lives as long as the serializer, and a later change of
// currentType does not redirect it.
const PatternElement& PatternElementSerializer::GetPatternElement() const {
    switch (currentType) {
        case PatternElementType::MaterialCopy:
            return matCopySerialization;
        case PatternElementType::MaterialChange:
            return matChangeSerialization;
        case PatternElementType::RenderSettings:
            return renderSettingsSerialization;
        case PatternElementType::SetVariables:
            return setVariablesSerialization;
    }
    BadKind("a pattern element type", static_cast<int>(currentType));
}

void PatternElementSerializer::SetDataToTarget(const TargetElement& settedTarget,
                                               const DataElement& dataForTarget) const {
    // A constant element writes its own value and ignores the slot passed in, so the caller's slot
    // may then be of any kind.
    GetPatternElement().SetDataToTarget(settedTarget, isConstant ? dataConst : dataForTarget);
}

void PatternElementSerializer::GetDataFromTarget(DataElement& dataToChange, const TargetElement& targetForData) const {
    // A constant is never overwritten from the game, and the caller's slot stays as it is.
    if (isConstant) return;
    GetPatternElement().GetDataFromTarget(dataToChange, targetForData);
}

void PatternElementSerializer::Validate(PatternElementType type) {
    // The type is stored before the kind and name are asked for, so that answers which depend on
    // it describe the new type. The constant then takes both over, as its kind has to match what
    // the selected element writes.
    currentType = type;
    dataConst.SetDataType(GetDataType());
    dataConst.SetName(GetDataName());
}

void PatternSO::Describe(Type<PatternSO>& type) {
    type.Field("targetTypeRestriction", &PatternSO::targetTypeRestriction);
    type.Field("currentType", &PatternSO::currentType);
    type.Field("elements", &PatternSO::elements);
}

// Without a pattern the target keeps its default type. Either way its references are left for the
// caller to fill.
TargetElement PatternSO::InitTarget(const PatternSO* fromPattern) {
    TargetElement target;
    if (fromPattern) target.type = fromPattern->targetTypeRestriction;
    return target;
}

// Builds slots that carry a name and a kind but no value yet. A missing pattern gives an empty
// list, the same result as a pattern made up of constants.
std::vector<DataElement> PatternSO::InitData(const PatternSO* fromPattern) {
    std::vector<DataElement> data;
    if (!fromPattern) return data;
    for (const PatternElementSerializer& element : fromPattern->elements) {
        // Constants bring their own value and get no slot, so slot and element indices can differ.
        // With three elements of which the second is constant, slot 1 belongs to element 2, and
        // code that walks both has to move to the next slot only for elements that are not
        // constant.
        if (element.IsConstant()) continue;
        DataElement slot;
        slot.name = element.GetDataName();
        slot.type = element.GetDataType();
        data.push_back(std::move(slot));
    }
    return data;
}

// One type holds for the whole pattern: a type set on a single serializer is replaced by the
// pattern's own.
void PatternSO::Validate() {
    for (PatternElementSerializer& element : elements) element.Validate(currentType);
}

}  // namespace tf
