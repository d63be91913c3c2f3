/*
 * Copies values between a scheme's slots and the targets they belong to. A scheme walks its
 * elements, an element walks the patterns on its one target, and each pattern pairs its
 * non-constant elements with the data slots in order. Validation comes before applying: it remakes
 * slots that no longer fit their pattern, and reports that upwards so that the scheme does not
 * apply itself with them.
 */
#include "framework/schemes/color_scheme.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "framework/variables/variables.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tf {
namespace {

using PatternAndData = ColorScheme::PatternAndData;
using SchemeElement = ColorScheme::ColorSchemeElement;

}  // namespace

void PatternAndData::Describe(Type<PatternAndData>& type) {
    type.Field("pattern", &PatternAndData::pattern);
    type.Field("data", &PatternAndData::data);
}

// Constant elements write their own value and use up no slot: in a pattern of a constant followed
// by two others, those two take data[0] and data[1]. With too few slots it throws at the first
// element left without one, after the earlier ones have been written.
void PatternAndData::SetToTarget(const TargetElement& target) const {
    const PatternSO* used = pattern.get();
    if (!used) return;
    std::size_t index = 0;
    for (const PatternElementSerializer& element : used->Elements()) {
        if (element.IsConstant()) {
            element.SetDataToTarget(target, element.dataConst);
            continue;
        }
        if (index >= data.size())
            throw std::out_of_range(fmt::format("pattern {} has more elements than the {} data slots its scheme gives",
                                                used->name(), data.size()));
        element.SetDataToTarget(target, data[index++]);
    }
}

// Counts slots as SetToTarget does, but stops quietly when they run out. Constants are not read
// back.
void PatternAndData::GetFromTarget(const TargetElement& target) {
    const PatternSO* used = pattern.get();
    if (!used) return;
    std::size_t index = 0;
    for (const PatternElementSerializer& element : used->Elements()) {
        if (element.IsConstant()) continue;
        if (index >= data.size()) return;
        element.GetDataFromTarget(data[index++], target);
    }
}

// Compares only the target's type and the number and types of the slots, so stored values survive
// a pattern edit that keeps these.
bool PatternAndData::ShouldInit(const TargetElement& target) const {
    const PatternSO* used = pattern.get();
    if (!used) return false;
    if (target.type != used->TargetTypeRestriction()) return true;
    const std::vector<DataElement> fresh = PatternSO::InitData(used);
    if (fresh.size() != data.size()) return true;
    for (std::size_t i = 0; i < fresh.size(); ++i)
        if (fresh[i].type != data[i].type) return true;
    return false;
}

void PatternAndData::Init(TargetElement& target) {
    arrayLabel = "data";
    const PatternSO* used = pattern.get();
    if (!used) {
        data.clear();
        return;
    }
    arrayLabel = used->name();
    // Set before the read below, which needs the target in the pattern's type. Patterns that share
    // a target must agree on this type, or each would undo the other's on every validation.
    target.type = used->TargetTypeRestriction();
    data = PatternSO::InitData(used);
    GetFromTarget(target);
}

bool PatternAndData::Validate(TargetElement& targetElement) {
    if (!ShouldInit(targetElement)) return true;
    Init(targetElement);
    return false;
}

void SchemeElement::Describe(Type<SchemeElement>& type) {
    type.Field("target", &SchemeElement::target);
    type.Field("patterns", &SchemeElement::patterns);
}

void SchemeElement::SetToTarget() const {
    for (const PatternAndData& entry : patterns) entry.SetToTarget(target);
}

void SchemeElement::GetFromTarget() {
    for (PatternAndData& entry : patterns) entry.GetFromTarget(target);
}

bool SchemeElement::Validate() {
    bool valid = true;
    // The call stands before the && so that every pattern is validated even after one has failed.
    for (PatternAndData& entry : patterns) valid = entry.Validate(target) && valid;
    if (target.type == TargetElement::Type::None)
        arrayLabel = "Non-target";
    else if (const Object* held = target.Get())
        arrayLabel = held->name();
    else
        arrayLabel = "Patterns";
    return valid;
}

void ColorScheme::Describe(Type<ColorScheme>& type) {
    type.Field("autoUpdate", &ColorScheme::autoUpdate);
    type.Field("elements", &ColorScheme::elements);
    type.Action("Apply", &ColorScheme::Apply);
    type.Action("Read", &ColorScheme::Read);
}

// Elements are written in list order, so where two set the same value the later one wins. OnApply
// is not raised here.
void ColorScheme::ApplyPublic() const {
    for (const ColorSchemeElement& element : elements) element.SetToTarget();
}

void ColorScheme::Apply() {
    ApplyPublic();
    OnApply.Invoke();
}

void ColorScheme::Read() {
    for (ColorSchemeElement& element : elements) element.GetFromTarget();
}

void ColorScheme::Validate() {
    bool valid = true;
    // As with the patterns, the call comes first so that no element is skipped.
    for (ColorSchemeElement& element : elements) valid = element.Validate() && valid;
    if (!valid)
        autoUpdate = false;
    else if (autoUpdate)
        Apply();
}

}  // namespace tf
