/*
 * Enters the framework's classes and enumerations in the field table under fixed text names and
 * remembers the class names in the order they went in. One public function drives the work: it
 * registers a few classes itself and calls a helper for each group, and each class passes through
 * Add, which registers it and then notes its name. Enumerations go straight to RegisterEnum and
 * leave no trace in the name list. The list is shared by Add and the public getter through one
 * function-local static. A class or enumeration value that has no line here is not registered by
 * this code.
 */
#include "framework/framework_types.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/input/input.h"
#include "framework/bindings/set_borders.h"
#include "framework/bindings/transform_extended.h"
#include "framework/bindings/ui_dynamic_label.h"
#include "framework/bindings/ui_progress_bar.h"
#include "framework/debugdraw/ddraw.h"
#include "framework/extensions/template_connection_recovery.h"
#include "framework/input/input_helper.h"
#include "framework/meshes/mesh_generator.h"
#include "framework/meshes/progress_bar_mesh.h"
#include "framework/pools/cache_me.h"
#include "framework/pools/pool_watcher.h"
#include "framework/pools/singleton_pools.h"
#include "framework/rendering/lamp.h"
#include "framework/rendering/no_graphic.h"
#include "framework/rendering/shake_transform.h"
#include "framework/schemes/color_scheme.h"
#include "framework/schemes/color_scheme_pattern.h"
#include "framework/schemes/color_scheme_so.h"
#include "framework/schemes/pattern_so.h"
#include "framework/schemes/ref_connector.h"
#include "framework/schemes/scheme_swapper.h"
#include "framework/timers/singleton_timer.h"
#include "framework/triggers/projection_clicker.h"
#include "framework/triggers/trigger.h"
#include "framework/triggers/trigger_fans.h"
#include "framework/triggers/trigger_on_collision.h"
#include "framework/triggers/trigger_on_input.h"
#include "framework/triggers/trigger_on_timer.h"
#include "framework/triggers/trigger_to_destroy.h"
#include "framework/triggers/trigger_to_pause.h"
#include "framework/triggers/trigger_to_push_rigidbody.h"
#include "framework/triggers/trigger_to_restart_scene.h"
#include "framework/triggers/trigger_to_shoot.h"
#include "framework/variables/approximators.h"
#include "framework/variables/generate_me.h"
#include "framework/variables/variable_reference.h"
#include "framework/variables/variables.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tf {
namespace {

// Hands out the one list behind both Add and FrameworkTypeNames. Because the static lives inside
// the function, it is built on the first call, so asking for the names before anything is
// registered gives an empty list instead of touching an unbuilt object.
std::vector<std::string>& Registered() {
    static std::vector<std::string> names;  // as the field table itself, once per process
    return names;
}

// Registers T under the given name and lists that name once. The name is passed as text and not
// derived from T, so renaming the C++ class leaves the registered name as it was, while editing
// the text changes it for whoever looks the class up by name.
template <class T>
void Add(std::string_view name) {
    // Registration comes first, so a name is listed only after Register has returned; if it
    // throws, the list stays unchanged.
    Types::Register<T>(name);
    // Keeps the list free of duplicates when registration runs again: the second Add of "DDraw"
    // finds the name and appends nothing. The search is linear, which costs little for 64 names.
    // emplace_back builds an owned std::string from the view, so the list does not depend on the
    // lifetime of the caller's text.
    if (std::find(Registered().begin(), Registered().end(), name) == Registered().end())
        Registered().emplace_back(name);
}

// Adds 23 names: the bases, the typed templates, the named variable classes, the approximators and
// GenerateMe.
void RegisterVariableTypes() {
    using Mode = VariableReference::UseMode;
    // Each enumerator is paired with its text explicitly, so reordering the C++ enumeration cannot
    // shift the names, but a new enumerator has no name until a pair is added here. Only the mode
    // of VariableReference is registered; the class itself is not added.
    RegisterEnum<Mode>({{"useConstant", Mode::useConstant},
                        {"useVariable", Mode::useVariable},
                        {"monitorVariable", Mode::monitorVariable}});
    // The abstract bases are registered too, so that the field table knows the whole line of descent.
    Add<GeneratableAsset>("GeneratableAsset");
    Add<ScriptableWithDefault>("ScriptableWithDefault");
    Add<ScriptObj_Variable>("ScriptObj_Variable");
    // Each instantiation is a class of its own and needs its own line. The text in the brackets is
    // chosen by hand and differs from the C++ argument in places: std::string is written "string",
    // glm::vec2 "Vector2" and glm::quat "Quaternion".
    Add<TemplateVariable<bool>>("TemplateVariable<bool>");
    Add<TemplateVariable<int>>("TemplateVariable<int>");
    Add<TemplateVariable<float>>("TemplateVariable<float>");
    Add<TemplateVariable<std::string>>("TemplateVariable<string>");
    Add<TemplateVariable<Color>>("TemplateVariable<Color>");
    Add<TemplateVariable<glm::vec2>>("TemplateVariable<Vector2>");
    Add<TemplateVariable<glm::vec3>>("TemplateVariable<Vector3>");
    Add<TemplateVariable<glm::quat>>("TemplateVariable<Quaternion>");
    Add<BooleanVariable>("BooleanVariable");
    Add<IntegerVariable>("IntegerVariable");
    Add<FloatVariable>("FloatVariable");
    Add<StringVariable>("StringVariable");
    Add<ColorVariable>("ColorVariable");
    Add<Vector2Variable>("Vector2Variable");
    Add<Vector3Variable>("Vector3Variable");
    Add<QuaternionVariable>("QuaternionVariable");
    Add<ApproximatorColor>("ApproximatorColor");
    Add<ApproximatorFloat>("ApproximatorFloat");
    Add<ApproximatorVector3>("ApproximatorVector3");
    Add<GenerateMe>("GenerateMe");
}

// Names the enumerations first, then adds 17 classes. The Key table is all or nothing: if any key
// name is already registered, none of the twelve pairs below is added, even one the existing table
// lacks. The other enumerations here are registered on every call.
void RegisterTriggerTypes() {
    using Press = TriggerOnButton::PressType;
    RegisterEnum<Press>({{"OnPress", Press::OnPress},
                         {"OnHold", Press::OnHold},
                         {"OnRelease", Press::OnRelease},
                         {"OnNotHold", Press::OnNotHold}});
    // Key names for content, unless the input layer has named them already.
    if (EnumNames<Key>::List().empty())
        RegisterEnum<Key>({{"Back", Key::Back},
                           {"Space", Key::Space},
                           {"Enter", Key::Enter},
                           {"Left", Key::Left},
                           {"Right", Key::Right},
                           {"Up", Key::Up},
                           {"Down", Key::Down},
                           {"W", Key::W},
                           {"A", Key::A},
                           {"S", Key::S},
                           {"D", Key::D},
                           {"R", Key::R}});
    Add<Trigger>("Trigger");
    Add<TriggerExtended>("TriggerExtended");
    Add<SimpleTrigger>("SimpleTrigger");
    Add<CollisionTrigger>("CollisionTrigger");
    Add<Vector2Trigger>("Vector2Trigger");
    Add<TriggerOnAnimationEvent>("TriggerOnAnimationEvent");
    Add<TriggerOnButton>("TriggerOnButton");
    Add<TriggerOnCollision>("TriggerOnCollision");
    Add<TriggerOnTimer>("TriggerOnTimer");
    Add<TriggerToDestroy>("TriggerToDestroy");
    Add<TriggerToPause>("TriggerToPause");
    Add<TriggerToPushRigidbody>("TriggerToPushRigidbody");
    Add<TriggerToRestartScene>("TriggerToRestartScene");
    Add<TriggerToShoot>("TriggerToShoot");
    Add<TriggerToTriggers>("TriggerToTriggers");
    Add<TriggersToTrigger>("TriggersToTrigger");
    using Axis = ProjectionClicker::Axis;
    // Registered apart from the trigger enumerations above because it belongs to
    // ProjectionClicker, the last class of this group.
    RegisterEnum<Axis>({{"XY", Axis::XY}, {"XZ", Axis::XZ}, {"Cam_Perpendicular", Axis::Cam_Perpendicular}});
    Add<ProjectionClicker>("ProjectionClicker");
}

// Adds seven names, from the shake event data to the progress bar mesh, and one enumeration.
void RegisterRenderingTypes() {
    using Shake = ShakeTransformEventData::Target;
    RegisterEnum<Shake>(
        {{"Position", Shake::Position}, {"Rotation", Shake::Rotation}, {"Directional", Shake::Directional}});
    Add<ShakeTransformEventData>("ShakeTransformEventData");
    Add<ShakeTransform>("ShakeTransform");
    Add<SingletonLampUpdater>("SingletonLampUpdater");
    Add<NoGraphic>("NoGraphic");
    Add<MeshGenerator>("MeshGenerator");
    Add<GeometryGenerator>("GeometryGenerator");
    Add<ProgressBarMesh>("ProgressBarMesh");
}

// Covers two sets of scheme types, the one around ColorSchemePattern and then the one around
// PatternSO. Their enumerations share many names but are separate C++ types, and RegisterEnum is
// called for each type, so "Material" under one type is a different entry from "Material" under
// another. Six classes are added in all.
void RegisterSchemeTypes() {
    using Pattern = ColorSchemePattern;
    using Element = ColorSchemePattern::PatternElement;
    RegisterEnum<Pattern::TargetType>({{"Object_RefConnector", Pattern::TargetType::Object_RefConnector},
                                       {"Material", Pattern::TargetType::Material},
                                       {"ColorVariable", Pattern::TargetType::ColorVariable},
                                       {"FloatVariable", Pattern::TargetType::FloatVariable},
                                       {"RenderSettings", Pattern::TargetType::RenderSettings}});
    RegisterEnum<Element::ElementType>({{"MaterialData", Element::ElementType::MaterialData},
                                        {"ComponentData", Element::ElementType::ComponentData},
                                        {"MaterialChange", Element::ElementType::MaterialChange}});
    // "MaterialData" is also a value of ElementType just above; the two do not collide because
    // each belongs to its own enumeration type.
    RegisterEnum<Element::MaterialDataType>({{"ColorData", Element::MaterialDataType::ColorData},
                                             {"FloatData", Element::MaterialDataType::FloatData},
                                             {"IntegerData", Element::MaterialDataType::IntegerData},
                                             {"TextureData", Element::MaterialDataType::TextureData},
                                             {"MaterialData", Element::MaterialDataType::MaterialData}});
    RegisterEnum<Element::MBDataType>({{"PS_StartColor", Element::MBDataType::PS_StartColor},
                                       {"TR_ColorGradient", Element::MBDataType::TR_ColorGradient}});
    RegisterEnum<Element::MaterialChangeType>({{"ChangeMaterial", Element::MaterialChangeType::ChangeMaterial},
                                               {"ChangeSprite", Element::MaterialChangeType::ChangeSprite}});
    // The same seven names appear again for RenderSettingsPatternElement further down. The two
    // tables are independent, so a setting added to one must be added to the other if both are to
    // know it.
    RegisterEnum<Element::RenderSettingsType>({{"SkyColor", Element::RenderSettingsType::SkyColor},
                                               {"EquatorColor", Element::RenderSettingsType::EquatorColor},
                                               {"GroundColor", Element::RenderSettingsType::GroundColor},
                                               {"FogColor", Element::RenderSettingsType::FogColor},
                                               {"FogDensity", Element::RenderSettingsType::FogDensity},
                                               {"FogStart", Element::RenderSettingsType::FogStart},
                                               {"FogEnd", Element::RenderSettingsType::FogEnd}});
    Add<RefConnector>("RefConnector");
    Add<ColorSchemePattern>("ColorSchemePattern");
    Add<ColorSchemeSO>("ColorSchemeSO");

    // From here on come the enumerations used around PatternSO. Unlike the earlier TargetType,
    // this one has a "None" value and a "Vector3Variable", and no render settings entry.
    RegisterEnum<TargetElement::Type>({{"None", TargetElement::Type::None},
                                       {"Material", TargetElement::Type::Material},
                                       {"ColorVariable", TargetElement::Type::ColorVariable},
                                       {"FloatVariable", TargetElement::Type::FloatVariable},
                                       {"Vector3Variable", TargetElement::Type::Vector3Variable}});
    RegisterEnum<DataElement::Type>({{"Bool", DataElement::Type::Bool},
                                     {"Int", DataElement::Type::Int},
                                     {"Float", DataElement::Type::Float},
                                     {"Color", DataElement::Type::Color},
                                     {"Vector3", DataElement::Type::Vector3},
                                     {"Texture", DataElement::Type::Texture},
                                     {"Material", DataElement::Type::Material},
                                     {"Gradient", DataElement::Type::Gradient}});
    using Kind = PatternElementSerializer::PatternElementType;
    RegisterEnum<Kind>({{"MaterialCopy", Kind::MaterialCopy},
                        {"MaterialChange", Kind::MaterialChange},
                        {"RenderSettings", Kind::RenderSettings},
                        {"SetVariables", Kind::SetVariables}});
    using Change = MaterialChangePatternElement::MaterialDataType;
    // Close to Element::MaterialDataType but not interchangeable with it: the last name here is
    // "KeywordSet", where the other table ends with "MaterialData".
    RegisterEnum<Change>({{"ColorData", Change::ColorData},
                          {"FloatData", Change::FloatData},
                          {"IntegerData", Change::IntegerData},
                          {"TextureData", Change::TextureData},
                          {"KeywordSet", Change::KeywordSet}});
    using Setting = RenderSettingsPatternElement::RenderSettingsType;
    RegisterEnum<Setting>({{"SkyColor", Setting::SkyColor},
                           {"EquatorColor", Setting::EquatorColor},
                           {"GroundColor", Setting::GroundColor},
                           {"FogColor", Setting::FogColor},
                           {"FogDensity", Setting::FogDensity},
                           {"FogStart", Setting::FogStart},
                           {"FogEnd", Setting::FogEnd}});
    using Variable = SetVariablesPatternElement::VariableType;
    RegisterEnum<Variable>({{"ColorVariable", Variable::ColorVariable},
                            {"FloatVariable", Variable::FloatVariable},
                            {"Vector3Variable", Variable::Vector3Variable}});
    // The pattern element classes whose enumerations are named above are not added as classes
    // themselves; these three are.
    Add<PatternSO>("PatternSO");
    Add<ColorScheme>("ColorScheme");
    Add<SchemeSwapper>("SchemeSwapper");
}

// Adds the last four names, after the label and updater enumerations.
void RegisterBindingTypes() {
    using Label = UIDynamicLabel::LabelType;
    RegisterEnum<Label>({{"Simple", Label::Simple}, {"Complex", Label::Complex}});
    using Style = TransformExtended::UpdaterStyle;
    RegisterEnum<Style>({{"DoNothing", Style::DoNothing},
                         {"SetGlobal", Style::SetGlobal},
                         {"SetLocal", Style::SetLocal},
                         {"ReadGlobal", Style::ReadGlobal},
                         {"ReadLocal", Style::ReadLocal}});
    Add<UIDynamicLabel>("UIDynamicLabel");
    Add<UIProgressBar>("UIProgressBar");
    Add<TransformExtended>("TransformExtended");
    Add<SetBorders>("SetBorders");
}

}  // namespace

// The order of these calls is the order FrameworkTypeNames reports. A first run gives 64 names: 5
// added here, 23 variable and 17 trigger types, then "DDraw" in 46th place and "InputHelper" in
// 47th, followed by 7, 6 and 4 from the remaining helpers. A second run repeats the registrations
// but adds no names.
void RegisterFrameworkTypes() {
    RegisterEnum<Pool>({{"None", Pool::None},
                        {"Entities", Pool::Entities},
                        {"Decals", Pool::Decals},
                        {"Projectiles", Pool::Projectiles},
                        {"Audio", Pool::Audio}});
    Add<TemplateConnectionRecovery>("TemplateConnectionRecovery");
    Add<SingletonTimer>("SingletonTimer");
    Add<SingletonPools>("SingletonPools");
    Add<PoolWatcher>("PoolWatcher");
    Add<CacheMe>("CacheMe");
    RegisterVariableTypes();
    RegisterTriggerTypes();
    Add<DDraw>("DDraw");
    Add<InputHelper>("InputHelper");
    RegisterRenderingTypes();
    RegisterSchemeTypes();
    RegisterBindingTypes();
}

// Returns a reference to the live list, not a copy. While registration is still running the list
// can grow and invalidate iterators held into it; once a full run is over, later runs find every
// name present and leave it alone.
const std::vector<std::string>& FrameworkTypeNames() {
    return Registered();
}

}  // namespace tf
