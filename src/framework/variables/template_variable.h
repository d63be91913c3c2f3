#pragma once

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "framework/variables/scriptable_with_default.h"

namespace tf {

/// A shared value asset of type T with a default. By its flags it reads the preference store on
/// every read (`autoLoad`) and writes it on every write (`autoSave`), under keys made of the asset's
/// name and a suffix of its kind; every write raises `onChange`.
template <class T>
class TemplateVariable : public ScriptObj_Variable {
public:
    static void Describe(Type<TemplateVariable<T>>& type) {
        type.template Base<ScriptObj_Variable>();
        type.Field("value", &TemplateVariable::value);
        type.Field("_defaultValue", &TemplateVariable::_defaultValue);
        type.Field("autoLoad", &TemplateVariable::autoLoad);
        type.Field("autoSave", &TemplateVariable::autoSave);
    }

    /// The current value, reloaded from the store first when `autoLoad` is set.
    T Value() {
        if (autoLoad) value = GetFromPrefs();
        return value;
    }
    /// Stores, saves when `autoSave` is set, then raises `onChange`.
    void SetValue(T newValue) {
        value = newValue;
        if (autoSave) SetToPrefs(newValue);
        onChange.Invoke();
    }

    /// Writes the current `value` to the store, without reloading it first.
    void Save() { SetToPrefs(value); }
    /// `value` = the stored value, or the defaults for missing keys.
    void Load() { value = GetFromPrefs(); }
    /// Stores the default, then loads it.
    void Reset() {
        SetToPrefs(_defaultValue);
        Load();
    }

    void SaveDefault() override {}
    /// The stored value when `autoLoad` is set, otherwise the default; nothing is written and
    /// `onChange` is not raised.
    void SetToDefault(bool) override { value = autoLoad ? GetFromPrefs() : _defaultValue; }

    /// One store write per component, under this asset's current name.
    virtual void SetToPrefs(T val) = 0;
    /// One store read per component; a missing key gives that component of `_defaultValue`.
    virtual T GetFromPrefs() = 0;

    T value{};
    T _defaultValue{};
    bool autoLoad = false;
    bool autoSave = false;
};

}  // namespace tf
