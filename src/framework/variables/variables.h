#pragma once

#include "engine/core/color.h"
#include "framework/variables/template_variable.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace tf {

/// Stored as the whole number 1 or 0 under "<name>_boolPrefs"; only a stored 1 reads as true.
class BooleanVariable : public TemplateVariable<bool> {
public:
    static void Describe(Type<BooleanVariable>& type);
    void SetToPrefs(bool val) override;
    bool GetFromPrefs() override;
};

/// Stored under "<name>_intPrefs".
class IntegerVariable : public TemplateVariable<int> {
public:
    static void Describe(Type<IntegerVariable>& type);
    void SetToPrefs(int val) override;
    int GetFromPrefs() override;
};

/// Stored under "<name>_floatPrefs".
class FloatVariable : public TemplateVariable<float> {
public:
    static void Describe(Type<FloatVariable>& type);
    void SetToPrefs(float val) override;
    float GetFromPrefs() override;
};

/// Stored under "<name>_stringPrefs".
class StringVariable : public TemplateVariable<std::string> {
public:
    static void Describe(Type<StringVariable>& type);
    void SetToPrefs(std::string val) override;
    std::string GetFromPrefs() override;
};

/// Stored as four floats under "<name>_R_colorPrefs", "_G_", "_B_" and "_A_colorPrefs".
class ColorVariable : public TemplateVariable<Color> {
public:
    static void Describe(Type<ColorVariable>& type);
    void SetToPrefs(Color val) override;
    Color GetFromPrefs() override;
};

/// Stored under "<name>_X_v2Prefs" and "<name>_Y_v2Prefs".
class Vector2Variable : public TemplateVariable<glm::vec2> {
public:
    static void Describe(Type<Vector2Variable>& type);
    void SetToPrefs(glm::vec2 val) override;
    glm::vec2 GetFromPrefs() override;
};

/// Stored under "<name>_X_v3Prefs", "_Y_v3Prefs" and "_Z_v3Prefs".
class Vector3Variable : public TemplateVariable<glm::vec3> {
public:
    static void Describe(Type<Vector3Variable>& type);
    void SetToPrefs(glm::vec3 val) override;
    glm::vec3 GetFromPrefs() override;
};

/// Stored as x, y, z and w under "<name>_X_quatPrefs" to "<name>_W_quatPrefs". Content writes the
/// value as Euler degrees.
class QuaternionVariable : public TemplateVariable<glm::quat> {
public:
    static void Describe(Type<QuaternionVariable>& type);
    QuaternionVariable() { value = _defaultValue = glm::quat(1, 0, 0, 0); }
    void SetToPrefs(glm::quat val) override;
    glm::quat GetFromPrefs() override;
};

}  // namespace tf
