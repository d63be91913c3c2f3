/*
 * Turns shared variables into text, keeps that text in result and hands it to a Text widget, a
 * world TextMesh or both. A simple label joins prefix, one value and postfix; a complex one fills
 * the placeholders of formatString from dataArray. UpdateText runs the two halves in order:
 * UpdateResultString composes, then UpdateTextGraphics copies result to the widgets found by
 * OnStart. The GetStringFrom methods do just the composing, from a value passed in, so with
 * updateEveryFrame on, the next frame composes result afresh from the variables.
 */
#include "framework/bindings/ui_dynamic_label.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "framework/variables/variables.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <cmath>

namespace tf {
namespace detail {

/// A colour, vector or rotation as the engine writes it: "(1.0, 2.0)", "RGBA(1.000, 0.500, 0.000,
/// 1.000)". A format specifier, when given, applies to each component instead.
struct EngineVector {
    // Only the first count entries are meaningful; the rest stay zero.
    float v[4] = {};
    int count = 0;
    bool colour = false;
};

}  // namespace detail
}  // namespace tf

// Inherits the float formatter so that a specifier is parsed and stored once by the base and then
// reused for every component. For (1.5, 2) a bare placeholder gives "(1.5, 2.0)", and ":.2f" gives
// "(1.50, 2.00)".
template <>
struct fmt::formatter<tf::detail::EngineVector> : fmt::formatter<float> {
    bool plain = true;

    constexpr auto parse(format_parse_context& ctx) {
        auto it = ctx.begin();
        // A bare placeholder leaves nothing before the closing brace, or nothing at all. Anything
        // else is a specifier for the base to read.
        plain = it == ctx.end() || *it == '}';
        return plain ? it : fmt::formatter<float>::parse(ctx);
    }

    auto format(const tf::detail::EngineVector& value, format_context& ctx) const {
        auto out = fmt::format_to(ctx.out(), "{}", value.colour ? "RGBA(" : "(");
        for (int i = 0; i < value.count; ++i) {
            if (i > 0) out = fmt::format_to(out, ", ");
            if (plain) {
                out = value.colour ? fmt::format_to(out, "{:.3f}", value.v[i])
                                   : fmt::format_to(out, "{:.1f}", value.v[i]);
            } else {
                // The base formatter writes at the context's position, so the context must first
                // catch up with the bracket and separators already written through out.
                ctx.advance_to(out);
                out = fmt::formatter<float>::format(value.v[i], ctx);
            }
        }
        return fmt::format_to(out, ")");
    }
};

namespace tf {
namespace {

using detail::EngineVector;

// The colour flag selects both the RGBA prefix and three decimals instead of one.
EngineVector Vector(Color c) {
    return EngineVector{{c.r, c.g, c.b, c.a}, 4, true};
}
EngineVector Vector(glm::vec2 v) {
    return EngineVector{{v.x, v.y}, 2, false};
}
EngineVector Vector(glm::vec3 v) {
    return EngineVector{{v.x, v.y, v.z}, 3, false};
}
// The scalar part w goes last, unlike in the argument order of glm's usual quaternion constructor.
EngineVector Vector(glm::quat q) {
    return EngineVector{{q.x, q.y, q.z, q.w}, 4, false};
}

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

/// The general form with up to seven significant digits: 0.1, 12.5, 1E+07.
std::string DefaultFloatText(float value) {
    // Handled before formatting because fmt would write these values as NAN and INF under the G
    // specifier.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{:.7G}", value);
}

}  // namespace

void UIDynamicLabel::Describe(Type<UIDynamicLabel>& type) {
    type.Field("labelType", &UIDynamicLabel::labelType);
    type.Field("data", &UIDynamicLabel::data);
    type.Field("prefix", &UIDynamicLabel::prefix);
    type.Field("postfix", &UIDynamicLabel::postfix);
    type.Field("result", &UIDynamicLabel::result);
    type.Field("formatString", &UIDynamicLabel::formatString);
    type.Field("dataArray", &UIDynamicLabel::dataArray);
    type.Field("shift", &UIDynamicLabel::shift);
    type.Field("precisionPoint", &UIDynamicLabel::precisionPoint);
    type.Field("addZeros", &UIDynamicLabel::addZeros);
    type.Field("updateEveryFrame", &UIDynamicLabel::updateEveryFrame);
    type.Field("bigNumberReduction", &UIDynamicLabel::bigNumberReduction);
    type.Field("steps", &UIDynamicLabel::steps);
    type.Field("stepPrefixes", &UIDynamicLabel::stepPrefixes);
    type.Field("tolerance", &UIDynamicLabel::tolerance);
    type.Field("target", &UIDynamicLabel::target);
    type.Action("UpdateText", &UIDynamicLabel::UpdateText);
    type.Action("GetStringFromBool", &UIDynamicLabel::GetStringFromBool);
    type.Action("GetStringFromInt", &UIDynamicLabel::GetStringFromInt);
    type.Action("GetStringFromFloat", &UIDynamicLabel::GetStringFromFloat);
    type.Action("GetStringFromString", &UIDynamicLabel::GetStringFromString);
}

std::string UIDynamicLabel::ClampFloat(float x) const {
    // The digits come from the size of the number; a minus goes before them unless all are zero.
    std::string text = fmt::format("{:.0f}", std::trunc(std::abs(x)));
    // Tracks whether any digit shown differs from zero, so that a cut-down negative never reads as
    // minus zero: -0.0625 with one decimal gives "0".
    bool nonZero = text != "0";
    // With zero or negative precision only the whole part is shown.
    if (precisionPoint > 0) {
        std::string heldZeros;
        bool point = false;
        float r = std::abs(x);
        for (int i = 0; i < precisionPoint; ++i) {
            // Takes one decimal per pass by shifting the fraction up a place. For 0.0625 and three
            // decimals, a is 0.625, 6.25 and 2.5, so the digits are 0, 6 and 2 and the text is
            // "0.062".
            const float a = (r - std::trunc(r)) * 10.0f;
            const int digit = static_cast<int>(a);
            if (digit != 0 || addZeros) {
                // The point waits for the first digit that is kept, so 2.0 without addZeros is "2"
                // and has no bare point at the end.
                if (!point) text += '.';
                point = true;
                text += heldZeros;
                text += static_cast<char>('0' + digit);
                heldZeros.clear();
                nonZero = nonZero || digit != 0;
            } else {
                // A zero is held back until a later non-zero digit proves it is needed. For 2.5
                // with two decimals the second digit stays held and is dropped, giving "2.5";
                // addZeros gives "2.50".
                heldZeros += '0';
            }
            r = a;
        }
    }
    return x < 0 && nonZero ? "-" + text : text;
}

std::string UIDynamicLabel::TextOf(ScriptObj_Variable* variable) const {
    // Tries each variable kind in turn. A null variable fails every cast and ends as empty text,
    // so an unset data slot shows just prefix and postfix.
    if (auto* flag = dynamic_cast<BooleanVariable*>(variable)) return BoolText(flag->Value());
    // The shift is added as a float and the fraction is then cut toward zero: 7 with a shift of
    // 0.5 stays 7.
    if (auto* whole = dynamic_cast<IntegerVariable*>(variable))
        return fmt::format("{}", static_cast<int>(static_cast<float>(whole->Value()) + shift));
    if (auto* number = dynamic_cast<FloatVariable*>(variable)) {
        const float v = number->Value() + shift;
        return precisionPoint == -1 ? DefaultFloatText(v) : ClampFloat(v);
    }
    if (auto* words = dynamic_cast<StringVariable*>(variable)) return words->Value();
    if (auto* colour = dynamic_cast<ColorVariable*>(variable)) return fmt::format("{}", Vector(colour->Value()));
    if (auto* v2 = dynamic_cast<Vector2Variable*>(variable)) return fmt::format("{}", Vector(v2->Value()));
    if (auto* v3 = dynamic_cast<Vector3Variable*>(variable)) return fmt::format("{}", Vector(v3->Value()));
    if (auto* turn = dynamic_cast<QuaternionVariable*>(variable)) return fmt::format("{}", Vector(turn->Value()));
    return {};
}

void UIDynamicLabel::UpdateResultString() {
    if (labelType == LabelType::Simple) {
        result.SetValue(prefix.Value() + TextOf(data.get()) + postfix.Value());
        return;
    }
    // The store keeps its own copies of strings and of EngineVector values, so the temporaries
    // pushed below are still valid when vformat reads them.
    fmt::dynamic_format_arg_store<fmt::format_context> values;
    // Every pass pushes exactly one value, whatever the slot holds, so placeholder n always refers
    // to dataArray[n]. The shift plays no part here.
    for (const Ref<ScriptObj_Variable>& slot : dataArray) {
        ScriptObj_Variable* variable = slot.get();
        if (auto* flag = dynamic_cast<BooleanVariable*>(variable)) {
            values.push_back(BoolText(flag->Value()));
        } else if (auto* whole = dynamic_cast<IntegerVariable*>(variable)) {
            values.push_back(whole->Value());
        } else if (auto* number = dynamic_cast<FloatVariable*>(variable)) {
            float v = number->Value();
            if (bigNumberReduction) {
                // Each step that the value still exceeds divides it again.
                int taken = -1;
                // With steps {1000, 1000} and tolerance 1, 2500000 becomes 2500 and then 2.5, and
                // taken ends at 1. The comparison is strict, so exactly 1000 is not divided. A
                // tolerance of 10 would hold off the first division until the value is above
                // 10000.
                for (std::size_t i = 0; i < steps.size(); ++i)
                    if (steps[i] < v / tolerance) {
                        taken = static_cast<int>(i);
                        v /= steps[i];
                    }
                // The suffix belongs to the last step taken alone. at() throws when stepPrefixes
                // has no entry for that step, so it must be at least as long as the steps that can
                // be taken.
                const std::string suffix = taken < 0 ? "" : stepPrefixes.at(static_cast<std::size_t>(taken));
                values.push_back((precisionPoint == -1 ? DefaultFloatText(v) : ClampFloat(v)) + suffix);
            } else if (precisionPoint != -1) {
                values.push_back(ClampFloat(v));
            } else {
                // Pushed as a number, so a specifier such as "{0:.2f}" works on it. The branches
                // above push finished text, for which fmt rejects a numeric specifier.
                values.push_back(v);
            }
        } else if (auto* words = dynamic_cast<StringVariable*>(variable)) {
            values.push_back(words->Value());
        } else if (auto* colour = dynamic_cast<ColorVariable*>(variable)) {
            values.push_back(Vector(colour->Value()));
        } else if (auto* v2 = dynamic_cast<Vector2Variable*>(variable)) {
            values.push_back(Vector(v2->Value()));
        } else if (auto* v3 = dynamic_cast<Vector3Variable*>(variable)) {
            values.push_back(Vector(v3->Value()));
        } else if (auto* turn = dynamic_cast<QuaternionVariable*>(variable)) {
            values.push_back(Vector(turn->Value()));
        } else {
            // An empty or unknown slot still takes its place; skipping it would move later values
            // to lower placeholder numbers.
            values.push_back(std::string());
        }
    }
    // fmt throws a format_error when the format names a placeholder beyond the values or is
    // malformed.
    result.SetValue(fmt::vformat(formatString, values));
}

// Wraps text that is already finished. In a complex label it is the sole argument, so formatString
// may refer to placeholder 0 but not to further ones.
std::string UIDynamicLabel::Compose(const std::string& text) const {
    if (labelType == LabelType::Simple) return prefix.Value() + text + postfix.Value();
    return fmt::format(fmt::runtime(formatString), text);
}

void UIDynamicLabel::GetStringFromBool(bool value) {
    result.SetValue(Compose(BoolText(value)));
}
void UIDynamicLabel::GetStringFromInt(int value) {
    result.SetValue(Compose(fmt::format("{}", value)));
}
// Uses the general number form directly: shift, precisionPoint and bigNumberReduction have no
// effect on this route.
void UIDynamicLabel::GetStringFromFloat(float value) {
    result.SetValue(Compose(DefaultFloatText(value)));
}
void UIDynamicLabel::GetStringFromString(std::string value) {
    result.SetValue(Compose(value));
}
void UIDynamicLabel::GetStringFromColor(Color value) {
    result.SetValue(Compose(fmt::format("{}", Vector(value))));
}
void UIDynamicLabel::GetStringFromVector2(glm::vec2 value) {
    result.SetValue(Compose(fmt::format("{}", Vector(value))));
}
void UIDynamicLabel::GetStringFromVector3(glm::vec3 value) {
    result.SetValue(Compose(fmt::format("{}", Vector(value))));
}
void UIDynamicLabel::GetStringFromQuaternion(glm::quat value) {
    result.SetValue(Compose(fmt::format("{}", Vector(value))));
}

void UIDynamicLabel::UpdateTextGraphics() {
    const std::string text = result.Value();
    // Either widget may be absent; whichever exists gets the same text.
    if (Text* widget = _textObj.get()) widget->SetText(text);
    if (TextMesh* mesh = _textMeshObj.get()) mesh->text = text;
}

// Composing must come first, since the graphics step reads result and would otherwise show the
// previous text.
void UIDynamicLabel::UpdateText() {
    UpdateResultString();
    UpdateTextGraphics();
}

void UIDynamicLabel::OnStart() {
    // The widgets are looked up once, so a target assigned after this point is not picked up.
    SceneObject& holder = target ? *target : object();
    _textObj = holder.Get<Text>();
    _textMeshObj = holder.Get<TextMesh>();
}

void UIDynamicLabel::OnEnable() {
    // When this runs before OnStart has found the widgets, result is still composed but nothing is
    // drawn from it yet.
    if (updateEveryFrame) UpdateText();
}

void UIDynamicLabel::OnFrame() {
    if (updateEveryFrame) UpdateText();
}

}  // namespace tf
