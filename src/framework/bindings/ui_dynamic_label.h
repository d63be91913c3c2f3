#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "framework/variables/variable_reference.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace tf {

class ScriptObj_Variable;
class SceneObject;
class Text;
class TextMesh;

/// Writes shared values as text into a text widget or a text in the world: one variable between a
/// prefix and a postfix, or several into a format with numbered placeholders ("{0} / {1}", with
/// format specifiers after a colon: "{0:.2f}").
class UIDynamicLabel : public Component {
public:
    enum class LabelType { Simple = 0, Complex = 1 };

    static void Describe(Type<UIDynamicLabel>& type);

    /// Composes the text and writes it now, whatever `updateEveryFrame` says.
    void UpdateText();

    // For binding to a variable's change: each takes its argument's plain text as the shown value
    // and composes `result` from it; the widgets take it on the next write.
    void GetStringFromBool(bool value);
    void GetStringFromInt(int value);
    void GetStringFromFloat(float value);
    void GetStringFromString(std::string value);
    void GetStringFromColor(Color value);
    void GetStringFromVector2(glm::vec2 value);
    void GetStringFromVector3(glm::vec3 value);
    void GetStringFromQuaternion(glm::quat value);

    /// The fixed-decimals text of `x` with `precisionPoint` decimals: digits are cut, not rounded,
    /// and zeros at the end are dropped unless `addZeros`.
    std::string ClampFloat(float x) const;

    LabelType labelType = LabelType::Simple;
    Ref<ScriptObj_Variable> data;  // the variable of a simple label
    StringReference prefix;
    StringReference postfix;
    StringReference result;  // the composed text; may write into a shared text variable
    std::string formatString;
    std::vector<Ref<ScriptObj_Variable>> dataArray;  // placeholder 0 first
    float shift = 0;                                 // added to whole numbers and numbers of a simple label
    int precisionPoint = -1;                         // decimals of numbers; -1: the plain number text
    bool addZeros = false;
    bool updateEveryFrame = true;
    bool bigNumberReduction = false;        // shorten large numbers of a complex label by `steps`
    std::vector<float> steps;               // successive dividers
    std::vector<std::string> stepPrefixes;  // the suffix after a number shortened by the matching step
    float tolerance = 1;                    // a step is taken when it is below value / tolerance
    Ref<SceneObject> target;                // whose widgets are written; none: this object

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    std::string TextOf(ScriptObj_Variable* variable) const;
    std::string Compose(const std::string& text) const;
    void UpdateResultString();
    void UpdateTextGraphics();

    Ref<Text> _textObj;
    Ref<TextMesh> _textMeshObj;
};

}  // namespace tf
