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

namespace tf {
namespace {

void RegisterVariableTypes() {
    using Mode = VariableReference::UseMode;
    RegisterEnum<Mode>({{"useConstant", Mode::useConstant},
                        {"useVariable", Mode::useVariable},
                        {"monitorVariable", Mode::monitorVariable}});
    // The abstract bases are registered too, so that the field table knows the whole line of descent.
    Types::Register<GeneratableAsset>("GeneratableAsset");
    Types::Register<ScriptableWithDefault>("ScriptableWithDefault");
    Types::Register<ScriptObj_Variable>("ScriptObj_Variable");
    Types::Register<TemplateVariable<bool>>("TemplateVariable<bool>");
    Types::Register<TemplateVariable<int>>("TemplateVariable<int>");
    Types::Register<TemplateVariable<float>>("TemplateVariable<float>");
    Types::Register<TemplateVariable<std::string>>("TemplateVariable<string>");
    Types::Register<TemplateVariable<Color>>("TemplateVariable<Color>");
    Types::Register<TemplateVariable<glm::vec2>>("TemplateVariable<Vector2>");
    Types::Register<TemplateVariable<glm::vec3>>("TemplateVariable<Vector3>");
    Types::Register<TemplateVariable<glm::quat>>("TemplateVariable<Quaternion>");
    Types::Register<BooleanVariable>("BooleanVariable");
    Types::Register<IntegerVariable>("IntegerVariable");
    Types::Register<FloatVariable>("FloatVariable");
    Types::Register<StringVariable>("StringVariable");
    Types::Register<ColorVariable>("ColorVariable");
    Types::Register<Vector2Variable>("Vector2Variable");
    Types::Register<Vector3Variable>("Vector3Variable");
    Types::Register<QuaternionVariable>("QuaternionVariable");
    Types::Register<ApproximatorColor>("ApproximatorColor");
    Types::Register<ApproximatorFloat>("ApproximatorFloat");
    Types::Register<ApproximatorVector3>("ApproximatorVector3");
    Types::Register<GenerateMe>("GenerateMe");
}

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
    Types::Register<Trigger>("Trigger");
    Types::Register<TriggerExtended>("TriggerExtended");
    Types::Register<SimpleTrigger>("SimpleTrigger");
    Types::Register<CollisionTrigger>("CollisionTrigger");
    Types::Register<Vector2Trigger>("Vector2Trigger");
    Types::Register<TriggerOnAnimationEvent>("TriggerOnAnimationEvent");
    Types::Register<TriggerOnButton>("TriggerOnButton");
    Types::Register<TriggerOnCollision>("TriggerOnCollision");
    Types::Register<TriggerOnTimer>("TriggerOnTimer");
    Types::Register<TriggerToDestroy>("TriggerToDestroy");
    Types::Register<TriggerToPause>("TriggerToPause");
    Types::Register<TriggerToPushRigidbody>("TriggerToPushRigidbody");
    Types::Register<TriggerToRestartScene>("TriggerToRestartScene");
    Types::Register<TriggerToShoot>("TriggerToShoot");
    Types::Register<TriggerToTriggers>("TriggerToTriggers");
    Types::Register<TriggersToTrigger>("TriggersToTrigger");
    using Axis = ProjectionClicker::Axis;
    RegisterEnum<Axis>({{"XY", Axis::XY}, {"XZ", Axis::XZ}, {"Cam_Perpendicular", Axis::Cam_Perpendicular}});
    Types::Register<ProjectionClicker>("ProjectionClicker");
}

void RegisterRenderingTypes() {
    using Shake = ShakeTransformEventData::Target;
    RegisterEnum<Shake>(
        {{"Position", Shake::Position}, {"Rotation", Shake::Rotation}, {"Directional", Shake::Directional}});
    Types::Register<ShakeTransformEventData>("ShakeTransformEventData");
    Types::Register<ShakeTransform>("ShakeTransform");
    Types::Register<SingletonLampUpdater>("SingletonLampUpdater");
    Types::Register<NoGraphic>("NoGraphic");
    Types::Register<MeshGenerator>("MeshGenerator");
    Types::Register<GeometryGenerator>("GeometryGenerator");
    Types::Register<ProgressBarMesh>("ProgressBarMesh");
}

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
    RegisterEnum<Element::MaterialDataType>({{"ColorData", Element::MaterialDataType::ColorData},
                                             {"FloatData", Element::MaterialDataType::FloatData},
                                             {"IntegerData", Element::MaterialDataType::IntegerData},
                                             {"TextureData", Element::MaterialDataType::TextureData},
                                             {"MaterialData", Element::MaterialDataType::MaterialData}});
    RegisterEnum<Element::MBDataType>({{"PS_StartColor", Element::MBDataType::PS_StartColor},
                                       {"TR_ColorGradient", Element::MBDataType::TR_ColorGradient}});
    RegisterEnum<Element::MaterialChangeType>({{"ChangeMaterial", Element::MaterialChangeType::ChangeMaterial},
                                               {"ChangeSprite", Element::MaterialChangeType::ChangeSprite}});
    RegisterEnum<Element::RenderSettingsType>({{"SkyColor", Element::RenderSettingsType::SkyColor},
                                               {"EquatorColor", Element::RenderSettingsType::EquatorColor},
                                               {"GroundColor", Element::RenderSettingsType::GroundColor},
                                               {"FogColor", Element::RenderSettingsType::FogColor},
                                               {"FogDensity", Element::RenderSettingsType::FogDensity},
                                               {"FogStart", Element::RenderSettingsType::FogStart},
                                               {"FogEnd", Element::RenderSettingsType::FogEnd}});
    Types::Register<RefConnector>("RefConnector");
    Types::Register<ColorSchemePattern>("ColorSchemePattern");
    Types::Register<ColorSchemeSO>("ColorSchemeSO");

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
    Types::Register<PatternSO>("PatternSO");
    Types::Register<ColorScheme>("ColorScheme");
    Types::Register<SchemeSwapper>("SchemeSwapper");
}

void RegisterBindingTypes() {
    using Label = UIDynamicLabel::LabelType;
    RegisterEnum<Label>({{"Simple", Label::Simple}, {"Complex", Label::Complex}});
    using Style = TransformExtended::UpdaterStyle;
    RegisterEnum<Style>({{"DoNothing", Style::DoNothing},
                         {"SetGlobal", Style::SetGlobal},
                         {"SetLocal", Style::SetLocal},
                         {"ReadGlobal", Style::ReadGlobal},
                         {"ReadLocal", Style::ReadLocal}});
    Types::Register<UIDynamicLabel>("UIDynamicLabel");
    Types::Register<UIProgressBar>("UIProgressBar");
    Types::Register<TransformExtended>("TransformExtended");
    Types::Register<SetBorders>("SetBorders");
}

}  // namespace

void RegisterFrameworkTypes() {
    RegisterEnum<Pool>({{"None", Pool::None},
                        {"Entities", Pool::Entities},
                        {"Decals", Pool::Decals},
                        {"Projectiles", Pool::Projectiles},
                        {"Audio", Pool::Audio}});
    Types::Register<TemplateConnectionRecovery>("TemplateConnectionRecovery");
    Types::Register<SingletonTimer>("SingletonTimer");
    Types::Register<SingletonPools>("SingletonPools");
    Types::Register<PoolWatcher>("PoolWatcher");
    Types::Register<CacheMe>("CacheMe");
    RegisterVariableTypes();
    RegisterTriggerTypes();
    Types::Register<DDraw>("DDraw");
    RegisterRenderingTypes();
    RegisterSchemeTypes();
    RegisterBindingTypes();
}

}  // namespace tf
