/*
 * Moves colour scheme values between typed lists and the scene. A scheme hands its work down to
 * its configurations, and these to their targets, where the pattern's elements are walked in
 * order: an element's data kind picks a list and that list's position picks the slot. GetData and
 * SetData share these positions, so a pass has to reset them first and then visit the elements
 * from first to last. Applying a scheme reads slots and gives them to the pattern's elements;
 * capturing rebuilds the lists, then fills them with what those elements read. Two schemes can
 * also be compared, with the first difference logged.
 */
#include "framework/schemes/color_scheme_so.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/render/value_codecs.h"
#include "engine/scene/scene_object.h"
#include "framework/dlog.h"
#include "framework/schemes/ref_connector.h"
#include "framework/variables/variables.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tf {
namespace {

using Configuration = ColorSchemeSO::PatternConfiguration;
using ConfigElement = ColorSchemeSO::ConfigurationElement;

// The order follows the alternatives of SchemeValue less the empty one, since GetDataType answers
// with the same numbers: a float has variant index 2, so its kind is 1, kFloat. kKinds is the
// count that sizes the per-kind arrays, so a new kind goes before it and needs an entry in
// Position and a case in the switches below.
enum Kind { kColor = 0, kFloat, kInt, kTexture, kMaterial, kSprite, kGradient, kKinds };

// A value of another type is skipped just as an empty one is. An index outside the list throws
// instead, and -1 counts as outside because the cast turns it into a huge unsigned number.
template <class T>
void Store(std::vector<T>& list, int at, const SchemeValue& value) {
    // A read that found nothing leaves the slot at its default.
    if (const T* given = std::get_if<T>(&value)) list.at(static_cast<std::size_t>(at)) = *given;
}

}  // namespace

// The list positions are not registered, as they mean something only during a pass.
void ConfigElement::Describe(Type<ConfigElement>& type) {
    type.Field("tarGO", &ConfigElement::tarGO);
    type.Field("tarMat", &ConfigElement::tarMat);
    type.Field("tarCol", &ConfigElement::tarCol);
    type.Field("tarFloat", &ConfigElement::tarFloat);
    type.Field("colorData", &ConfigElement::colorData);
    type.Field("floatData", &ConfigElement::floatData);
    type.Field("intData", &ConfigElement::intData);
    type.Field("textureData", &ConfigElement::textureData);
    type.Field("materialData", &ConfigElement::materialData);
    type.Field("spriteData", &ConfigElement::spriteData);
    type.Field("gradientData", &ConfigElement::gradientData);
    type.Field("myPattern", &ConfigElement::myPattern);
}

// Callers use the result without a test, so a target without a pattern stops here with an
// exception.
const ColorSchemePattern& ConfigElement::Pattern() const {
    const ColorSchemePattern* pattern = myPattern.get();
    if (!pattern) throw std::logic_error("a colour scheme's target has no pattern");
    return *pattern;
}

// An empty tarGO is no error at this point, because the target may be a material or a variable
// instead; the null is passed on to the pattern's elements.
RefConnector* ConfigElement::Connector() const {
    SceneObject* object = tarGO.get();
    return object ? object->Get<RefConnector>() : nullptr;
}

// The kind indexes the array unchecked, so callers first turn away anything outside 0 to kKinds -
// 1. The order of the addresses must match Kind.
int& ConfigElement::Position(int kind) {
    int* positions[kKinds] = {&nColor, &nFloat, &nInt, &nTexture, &nMaterial, &nSprite, &nGradient};
    return *positions[kind];
}

std::size_t ConfigElement::Size(int kind) const {
    switch (kind) {
        case kColor:
            return colorData.size();
        case kFloat:
            return floatData.size();
        case kInt:
            return intData.size();
        case kTexture:
            return textureData.size();
        case kMaterial:
            return materialData.size();
        case kSprite:
            return spriteData.size();
        case kGradient:
            return gradientData.size();
    }
    return 0;
}

void ConfigElement::ResetCounters() {
    nColor = nFloat = nInt = nTexture = nMaterial = nSprite = nGradient = 0;
}

// Old values are dropped, even where a list already had the right length. An element of kind -1
// gets no slot, which matches GetData and SetData passing over it without moving a position.
void ConfigElement::SetAllArrays() {
    colorData.clear();
    floatData.clear();
    intData.clear();
    textureData.clear();
    materialData.clear();
    spriteData.clear();
    gradientData.clear();
    for (const auto& element : Pattern().elements) {
        switch (element.GetDataType()) {
            case kColor:
                colorData.emplace_back();
                break;
            case kFloat:
                floatData.emplace_back();
                break;
            case kInt:
                intData.emplace_back();
                break;
            case kTexture:
                textureData.emplace_back();
                break;
            case kMaterial:
                materialData.emplace_back();
                break;
            case kSprite:
                spriteData.emplace_back();
                break;
            case kGradient:
                gradientData.emplace_back();
                break;
            default:
                break;
        }
    }
}

// Compares counts, not order or values. A pattern of colour, float, colour needs two colours, one
// float and five empty lists; swapping its first two elements would still pass.
bool ConfigElement::CheckValidity() const {
    std::size_t counts[kKinds] = {};
    for (const auto& element : Pattern().elements) {
        const int kind = element.GetDataType();
        if (kind >= 0 && kind < kKinds) ++counts[kind];
    }
    for (int kind = 0; kind < kKinds; ++kind)
        if (Size(kind) != counts[kind]) return false;
    return true;
}

SchemeValue ConfigElement::GetData(int elementN) {
    const auto& element = Pattern().elements.at(static_cast<std::size_t>(elementN));
    const int kind = element.GetDataType();
    if (kind < 0 || kind >= kKinds) return {};
    int& position = Position(kind);
    // Checked before the position moves, so a failed read leaves it where it was. The message can
    // use myPattern because Pattern() has already thrown if there is none.
    if (position < 0 || static_cast<std::size_t>(position) >= Size(kind))
        throw std::out_of_range(
            fmt::format("the colour scheme of pattern {} holds {} values for element \"{}\"; "
                        "it needs one more",
                        myPattern->name(), Size(kind), element.propertyName));
    const auto at = static_cast<std::size_t>(position++);
    switch (kind) {
        case kColor:
            return colorData[at];
        case kFloat:
            return floatData[at];
        case kInt:
            return intData[at];
        case kTexture:
            return textureData[at];
        case kMaterial:
            return materialData[at];
        case kSprite:
            return spriteData[at];
        case kGradient:
            return gradientData[at];
    }
    return {};
}

// The position counts the slots already filled, so the slot written is the one before it. From
// position 0 a normal call moves to 1 and writes slot 0; a following call with setToPrevElement
// stays at 1 and overwrites slot 0. The position advances even when the value is empty, which
// keeps later elements of the same kind on their own slots.
void ConfigElement::SetData(int elementN, const SchemeValue& obj, bool setToPrevElement) {
    const int kind = Pattern().elements.at(static_cast<std::size_t>(elementN)).GetDataType();
    if (kind < 0 || kind >= kKinds) return;
    int& position = Position(kind);
    if (!setToPrevElement) ++position;
    const int at = position - 1;
    switch (kind) {
        case kColor:
            return Store(colorData, at, obj);
        case kFloat:
            return Store(floatData, at, obj);
        case kInt:
            return Store(intData, at, obj);
        case kTexture:
            return Store(textureData, at, obj);
        case kMaterial:
            return Store(materialData, at, obj);
        case kSprite:
            return Store(spriteData, at, obj);
        case kGradient:
            return Store(gradientData, at, obj);
    }
}

// Values go out one at a time, so if a list turns out too short, the exception leaves the earlier
// elements already written.
void ConfigElement::SetToGO() {
    ResetCounters();
    RefConnector* connector = Connector();
    const auto& patternElements = Pattern().elements;
    for (std::size_t n = 0; n < patternElements.size(); ++n) {
        const SchemeValue value = GetData(static_cast<int>(n));
        patternElements[n].SetData(connector, tarMat.get(), tarCol.get(), tarFloat.get(), value);
    }
}

void ConfigElement::GetFromGO() {
    // Rebuilding the lists first guarantees a slot for each element that takes a value; a read
    // that finds nothing then leaves a default there, not the value from before.
    SetAllArrays();
    ResetCounters();
    RefConnector* connector = Connector();
    const auto& patternElements = Pattern().elements;
    for (std::size_t n = 0; n < patternElements.size(); ++n)
        SetData(static_cast<int>(n), patternElements[n].GetData(connector, tarMat.get(), tarCol.get(), tarFloat.get()),
                false);
}

void ConfigElement::Interpolate(ConfigElement& other, float f) {
    (void)f;
    // Both sides need their own reset, since each target keeps its own positions. The values read
    // are dropped, but a list that is too short on either side still throws.
    ResetCounters();
    other.ResetCounters();
    const auto& patternElements = Pattern().elements;
    for (std::size_t n = 0; n < patternElements.size(); ++n) {
        GetData(static_cast<int>(n));
        other.GetData(static_cast<int>(n));
    }
}

void Configuration::Describe(Type<Configuration>& type) {
    type.Field("pattern", &Configuration::pattern);
    type.Field("elements", &Configuration::elements);
}

void Configuration::SetToGO() {
    for (ConfigElement& element : elements) element.SetToGO();
}

void Configuration::GetFromGO() {
    for (ConfigElement& element : elements) element.GetFromGO();
}

void Configuration::CheckValidity() {
    for (ConfigElement& element : elements)
        if (!element.CheckValidity()) element.SetAllArrays();
}

// Patterns are compared by identity, so two separate patterns with equal contents count as
// different.
bool Configuration::CheckValidityInterpolate(const std::string& name1, const std::string& name2,
                                             const Configuration& other) const {
    const ColorSchemePattern* own = pattern.get();
    if (own != other.pattern.get()) {
        DLog::Error({}, "Interpolate:{};{}. Patterns are not the same ({})", name1, name2, own ? own->name() : "");
        return false;
    }
    if (elements.size() != other.elements.size()) {
        DLog::Error({}, "Interpolate:{};{}. Scheme elements are not equal size ", name1, name2);
        return false;
    }
    // Two configurations that both lack a pattern match once their sizes agree, as there is no
    // target type to choose what to compare.
    if (!own) return true;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ConfigElement& a = elements[i];
        const ConfigElement& b = other.elements[i];
        // Only the reference that the pattern's target type selects is compared; a difference in
        // the other three goes unnoticed.
        if (own->GetTarget(a.tarGO.get(), a.tarMat.get(), a.tarCol.get(), a.tarFloat.get()) !=
            own->GetTarget(b.tarGO.get(), b.tarMat.get(), b.tarCol.get(), b.tarFloat.get())) {
            DLog::Error({}, "Interpolate:{};{}.  Different targets at {}[{}]", name1, name2, own->name(), i);
            return false;
        }
    }
    return true;
}

// The value lists keep their old lengths, so CheckValidity has to follow if the new pattern needs
// other counts.
void Configuration::SetPattern(ColorSchemePattern* newPattern) {
    pattern = newPattern;
    for (ConfigElement& element : elements) element.SetPattern(newPattern);
}

// Targets are paired by position, and those beyond the shorter list are left out.
void Configuration::InterpolateToGO(Configuration& patConfig, float f) {
    const std::size_t count = std::min(elements.size(), patConfig.elements.size());
    for (std::size_t i = 0; i < count; ++i) elements[i].Interpolate(patConfig.elements[i], f);
}

void ColorSchemeSO::Describe(Type<ColorSchemeSO>& type) {
    type.Field("autoupdate", &ColorSchemeSO::autoupdate);
    type.Field("elements", &ColorSchemeSO::elements);
}

// A target that was given its own pattern keeps it.
void ColorSchemeSO::OnLoad() {
    // Written by hand, a target need not repeat its configuration's pattern.
    for (Configuration& configuration : elements)
        for (ConfigElement& element : configuration.elements)
            if (!element.myPattern.WasSet()) element.myPattern = configuration.pattern;
}

// Configurations are applied in list order, so where two write the same property, the later one's
// value remains.
void ColorSchemeSO::SetSchemeToGame() {
    for (Configuration& configuration : elements) configuration.SetToGO();
}

void ColorSchemeSO::GetSchemeFromGame() {
    for (Configuration& configuration : elements) configuration.GetFromGO();
}

// Configurations are paired by position, so the same patterns in another order do not count as the
// same.
bool ColorSchemeSO::isSame(const ColorSchemeSO& other) const {
    if (elements.size() != other.elements.size()) {
        DLog::Error({}, "Interpolate:{};{}. Amount of patterns are not equal", name(), other.name());
        return false;
    }
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (!elements[i].CheckValidityInterpolate(name(), other.name(), other.elements[i])) return false;
    return true;
}

}  // namespace tf
