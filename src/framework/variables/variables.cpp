/*
 * Maps each kind of variable onto entries of the preference store. The template base decides when
 * this happens: on reads under `autoLoad`, on writes under `autoSave`, and in explicit saves,
 * loads and resets. The methods here only move data to and from the store; they neither change
 * `value` nor raise `onChange`. A suffix must match between a type's `SetToPrefs` and
 * `GetFromPrefs`, and changing it leaves values stored earlier out of reach.
 */
#include "framework/variables/variables.h"

#include "engine/application.h"
#include "engine/prefs/pref_store.h"

namespace tf {
namespace {

// Looks the store up on each call, so the application must be available whenever a variable saves
// or loads.
PrefStore& Store() {
    return Application::Get().prefs();
}

// Keys are built afresh on every access: the asset's name may have changed since (a clone).
std::string Key(const Asset& asset, const char* suffix) {
    // An asset named "_Speed" with the suffix "_floatPrefs" gives "_Speed_floatPrefs". Two assets
    // with the same name and kind therefore share one entry.
    return asset.name() + suffix;
}

}  // namespace

void BooleanVariable::Describe(Type<BooleanVariable>& type) {
    type.Base<TemplateVariable<bool>>();
}
void BooleanVariable::SetToPrefs(bool val) {
    Store().SetInt(Key(*this, "_boolPrefs"), val ? 1 : 0);
}
bool BooleanVariable::GetFromPrefs() {
    // The default takes the same 1 or 0 form as a stored value, so one comparison serves both:
    // with no key, a default of true gives 1 == 1.
    return Store().GetInt(Key(*this, "_boolPrefs"), _defaultValue ? 1 : 0) == 1;
}

void IntegerVariable::Describe(Type<IntegerVariable>& type) {
    type.Base<TemplateVariable<int>>();
}
void IntegerVariable::SetToPrefs(int val) {
    // The kind is part of the key, so an integer and a float variable of the same name keep
    // separate entries.
    Store().SetInt(Key(*this, "_intPrefs"), val);
}
int IntegerVariable::GetFromPrefs() {
    return Store().GetInt(Key(*this, "_intPrefs"), _defaultValue);
}

void FloatVariable::Describe(Type<FloatVariable>& type) {
    type.Base<TemplateVariable<float>>();
}
void FloatVariable::SetToPrefs(float val) {
    Store().SetFloat(Key(*this, "_floatPrefs"), val);
}
float FloatVariable::GetFromPrefs() {
    return Store().GetFloat(Key(*this, "_floatPrefs"), _defaultValue);
}

void StringVariable::Describe(Type<StringVariable>& type) {
    type.Base<TemplateVariable<std::string>>();
}
void StringVariable::SetToPrefs(std::string val) {
    Store().SetString(Key(*this, "_stringPrefs"), val);
}
std::string StringVariable::GetFromPrefs() {
    return Store().GetString(Key(*this, "_stringPrefs"), _defaultValue);
}

void ColorVariable::Describe(Type<ColorVariable>& type) {
    type.Base<TemplateVariable<Color>>();
}
void ColorVariable::SetToPrefs(Color val) {
    PrefStore& store = Store();
    store.SetFloat(Key(*this, "_R_colorPrefs"), val.r);
    store.SetFloat(Key(*this, "_G_colorPrefs"), val.g);
    store.SetFloat(Key(*this, "_B_colorPrefs"), val.b);
    store.SetFloat(Key(*this, "_A_colorPrefs"), val.a);
}
Color ColorVariable::GetFromPrefs() {
    const PrefStore& store = Store();
    Color read;
    // Each channel falls back on its own: with only red stored, as 0.2, and a default of (1, 1, 1,
    // 1), the result is (0.2, 1, 1, 1).
    read.r = store.GetFloat(Key(*this, "_R_colorPrefs"), _defaultValue.r);
    read.g = store.GetFloat(Key(*this, "_G_colorPrefs"), _defaultValue.g);
    read.b = store.GetFloat(Key(*this, "_B_colorPrefs"), _defaultValue.b);
    read.a = store.GetFloat(Key(*this, "_A_colorPrefs"), _defaultValue.a);
    return read;
}

void Vector2Variable::Describe(Type<Vector2Variable>& type) {
    type.Base<TemplateVariable<glm::vec2>>();
}
void Vector2Variable::SetToPrefs(glm::vec2 val) {
    PrefStore& store = Store();
    store.SetFloat(Key(*this, "_X_v2Prefs"), val.x);
    store.SetFloat(Key(*this, "_Y_v2Prefs"), val.y);
}
glm::vec2 Vector2Variable::GetFromPrefs() {
    const PrefStore& store = Store();
    // glm by default leaves a vector declared this way uninitialised, so each component has to be
    // assigned before the return.
    glm::vec2 read;
    read.x = store.GetFloat(Key(*this, "_X_v2Prefs"), _defaultValue.x);
    read.y = store.GetFloat(Key(*this, "_Y_v2Prefs"), _defaultValue.y);
    return read;
}

void Vector3Variable::Describe(Type<Vector3Variable>& type) {
    type.Base<TemplateVariable<glm::vec3>>();
}
void Vector3Variable::SetToPrefs(glm::vec3 val) {
    PrefStore& store = Store();
    // The "v3" in the suffix keeps x and y apart from those of a `Vector2Variable` with the same
    // name.
    store.SetFloat(Key(*this, "_X_v3Prefs"), val.x);
    store.SetFloat(Key(*this, "_Y_v3Prefs"), val.y);
    store.SetFloat(Key(*this, "_Z_v3Prefs"), val.z);
}
glm::vec3 Vector3Variable::GetFromPrefs() {
    const PrefStore& store = Store();
    glm::vec3 read;
    read.x = store.GetFloat(Key(*this, "_X_v3Prefs"), _defaultValue.x);
    read.y = store.GetFloat(Key(*this, "_Y_v3Prefs"), _defaultValue.y);
    read.z = store.GetFloat(Key(*this, "_Z_v3Prefs"), _defaultValue.z);
    return read;
}

void QuaternionVariable::Describe(Type<QuaternionVariable>& type) {
    type.Base<TemplateVariable<glm::quat>>();
}
void QuaternionVariable::SetToPrefs(glm::quat val) {
    PrefStore& store = Store();
    // Stores the raw components, not the Euler degrees used in content, so no angle conversion is
    // involved in a save and load.
    store.SetFloat(Key(*this, "_X_quatPrefs"), val.x);
    store.SetFloat(Key(*this, "_Y_quatPrefs"), val.y);
    store.SetFloat(Key(*this, "_Z_quatPrefs"), val.z);
    store.SetFloat(Key(*this, "_W_quatPrefs"), val.w);
}
glm::quat QuaternionVariable::GetFromPrefs() {
    const PrefStore& store = Store();
    glm::quat read;
    // Assigned by name because glm's quaternion constructor takes w first. With no keys stored and
    // the constructor's default, this gives x = y = z = 0 and w = 1, the identity rotation; the
    // result is not renormalised.
    read.x = store.GetFloat(Key(*this, "_X_quatPrefs"), _defaultValue.x);
    read.y = store.GetFloat(Key(*this, "_Y_quatPrefs"), _defaultValue.y);
    read.z = store.GetFloat(Key(*this, "_Z_quatPrefs"), _defaultValue.z);
    read.w = store.GetFloat(Key(*this, "_W_quatPrefs"), _defaultValue.w);
    return read;
}

}  // namespace tf
