/*
 * Loads the classes that the framework registers from YAML, to show that field tables, loader and
 * content format agree. kDeclarations holds one text per class name, and the fixture writes the
 * shared files that those texts refer to. The first test walks the registered names, looks up each
 * text, checks that it sets the fields of the type, then writes it as an asset or a template and
 * loads it back. The second test reads values out of two of the same texts, to check how a
 * reference chooses between its constant and a shared variable.
 */
#include "engine/content/asset.h"
#include "engine/content/templates.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "framework/bindings/transform_extended.h"
#include "framework/bindings/ui_progress_bar.h"
#include "framework/framework_fixture.h"
#include "framework/variables/variables.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace tf {
namespace {

// How content declares each class that the framework registers, with every field of its table set.
// Components are declared as templates, so that they are built but never wake; assets as files.
const std::map<std::string, std::string> kDeclarations = {
    // Shared variables and their approximators.
    {"BooleanVariable", "{type: BooleanVariable, value: true, _defaultValue: true, autoLoad: false, autoSave: false}"},
    {"IntegerVariable", "{type: IntegerVariable, value: 3, _defaultValue: 1, autoLoad: false, autoSave: false}"},
    {"FloatVariable", "{type: FloatVariable, value: 2.5, _defaultValue: 1, autoLoad: false, autoSave: false}"},
    {"StringVariable", "{type: StringVariable, value: hi, _defaultValue: '', autoLoad: false, autoSave: false}"},
    {"ColorVariable",
     "{type: ColorVariable, value: '#FF8800', _defaultValue: [1, 1, 1, 1], autoLoad: false, autoSave: false}"},
    {"Vector2Variable",
     "{type: Vector2Variable, value: [1, 2], _defaultValue: [0, 0], autoLoad: false, autoSave: false}"},
    {"Vector3Variable",
     "{type: Vector3Variable, value: [1, 2, 3], _defaultValue: 0, autoLoad: false, autoSave: false}"},
    {"QuaternionVariable",
     "{type: QuaternionVariable, value: [0, 90, 0], _defaultValue: [0, 0, 0], autoLoad: false, autoSave: false}"},
    {"ApproximatorColor",
     "{type: ApproximatorColor, value: '#000000', _defaultValue: '#000000', autoLoad: false, autoSave: false, "
     "a: '#FF0000', b: {variable: shared/colour}, t: {variable: shared/number, useMode: monitorVariable}, "
     "ac: {linear: [0, 0, 1, 1]}}"},
    {"ApproximatorFloat",
     "{type: ApproximatorFloat, value: 0, _defaultValue: 0, autoLoad: false, autoSave: false, a: 0, b: 10, t: 0.5, "
     "ac: [[0, 0], [1, 1]]}"},
    {"ApproximatorVector3",
     "{type: ApproximatorVector3, value: 0, _defaultValue: 0, autoLoad: false, autoSave: false, a: [0, 0, 0], "
     "b: {variable: shared/vector3}, t: {variable: shared/number}, ac: {easeInOut: [0, 0, 1, 1]}}"},
    // Triggers.
    {"Trigger", "{type: Trigger}"},
    {"SimpleTrigger", "{type: SimpleTrigger}"},
    {"CollisionTrigger", "{type: CollisionTrigger}"},
    {"Vector2Trigger", "{type: Vector2Trigger}"},
    // Camera shake.
    {"ShakeTransformEventData",
     "{type: ShakeTransformEventData, target: Directional, amplitude: 0.3, frequency: 12, duration: 0.4, "
     "hasFixedDirection: true, fixedDirection: [1, 0, 0], blendOverLifetime: [[0, 1], [1, 0]]}"},
    // Colour schemes of both generations.
    {"ColorSchemePattern",
     "{type: ColorSchemePattern, targetType: Material, elements: [{propertyName: Colour, applyToElement: 0, "
     "elementType: MaterialData, materialDataType: ColorData, particleSystemDataType: PS_StartColor, "
     "materialChangeType: ChangeMaterial, renderSettingsType: SkyColor, shaderPropertyName: _Color}]}"},
    {"ColorSchemeSO",
     "{type: ColorSchemeSO, autoupdate: false, elements: [{pattern: shared/pattern, elements: [{tarMat: "
     "shared/material, tarCol: shared/colour, tarFloat: shared/number, colorData: ['#FF0000'], floatData: [1], "
     "intData: [2], textureData: [], materialData: [shared/material], spriteData: [], "
     "gradientData: [[[0, '#FFFFFF'], [1, '#000000']]], myPattern: shared/pattern}]}]}"},
    {"PatternSO",
     "{type: PatternSO, targetTypeRestriction: Material, currentType: MaterialChange, elements: [{currentType: "
     "MaterialChange, matCopySerialization: {}, matChangeSerialization: {materialDataType: ColorData, "
     "shaderPropertyName: _Color, schemePropertyName: Colour}, renderSettingsSerialization: {renderSettingsType: "
     "FogColor}, setVariablesSerialization: {variableType: ColorVariable}, isConstant: false, "
     "dataConst: {name: Colour, type: Color, colorData: '#FFFFFF'}}]}"},
    {"ColorScheme",
     "{type: ColorScheme, autoUpdate: false, elements: [{target: {type: Material, targetMaterial: shared/material}, "
     "patterns: [{pattern: shared/pattern2, data: [{type: Color, colorData: '#00FF00'}]}]}]}"},

    // Components.
    {"TemplateConnectionRecovery",
     "components: [{type: TemplateConnectionRecovery, possibleTemplates: ['@templates/shared/shot']}]"},
    {"SingletonTimer", "components: [{type: SingletonTimer, unscaled: true}]"},
    {"SingletonPools", "components: [{type: SingletonPools}]"},
    {"PoolWatcher", "components: [{type: PoolWatcher}]"},
    {"CacheMe", "components: [{type: CacheMe, pool: Projectiles}]"},
    {"GenerateMe",
     "components: [{type: GenerateMe, externalConnections: ['Child:GenerateMe'], external: false}]\n"
     "children: [{name: Child, components: [{type: GenerateMe, external: true}]}]"},
    {"TriggerOnAnimationEvent", "components: [{type: TriggerOnAnimationEvent, triggers: [shared/trigger]}]"},
    {"TriggerOnButton",
     "components: [{type: TriggerOnButton, pTypes: [OnPress, OnRelease], triggers: [shared/trigger, shared/trigger], "
     "buttons: [Space, R]}]"},
    {"TriggerOnCollision",
     "components: [{type: SphereCollider, isTrigger: true}, {type: TriggerOnCollision, collisionLayer: [Default], "
     "lookForName: Slug, lookForComponent: CacheMe, onEnter: shared/hit, onExit: shared/hit, onStay: shared/hit}]"},
    {"TriggerOnTimer",
     "components: [{type: TriggerOnTimer, trigger: shared/trigger, activated: true, loop: true, "
     "time: {variable: shared/number}, timer: 0}]"},
    {"TriggerToDestroy",
     "components: [{type: TriggerToDestroy, triggerToDestroy: shared/trigger, triggerOnDestruction: shared/trigger, "
     "delayFromTrigger: {variable: shared/number}, delayFromStart: 5, target: Child, self: false, onStart: true, "
     "destructionTimer: 0, destructed: false}]\nchildren: [{name: Child}]"},
    {"TriggerToPause", "components: [{type: TriggerToPause, trigger: shared/trigger, paused: false, time0: 1}]"},
    {"TriggerToPushRigidbody",
     "components: [{type: Rigidbody}, {type: TriggerToPushRigidbody, forcePower: 5, minAmplitude: 3, "
     "targetBody: '.:Rigidbody', pushTrigger: shared/position}]"},
    {"TriggerToRestartScene",
     "components: [{type: TriggerToRestartScene, trigger: shared/trigger, restartOnR: false, additive: true, "
     "additional: {scenePath: Extra}}]"},
    {"TriggerToShoot",
     "components: [{type: TriggerToShoot, bullet: '@templates/shared/shot', shootTrigger: shared/position, "
     "simpleTrigger: shared/trigger, triggerOnShoot: shared/trigger, reloadCD: {time: 0.5}}]"},
    {"TriggerToTriggers", "components: [{type: TriggerToTriggers, input: shared/trigger, output: [shared/trigger]}]"},
    {"TriggersToTrigger", "components: [{type: TriggersToTrigger, input: [shared/trigger], output: shared/trigger}]"},
    {"ProjectionClicker",
     "components: [{type: ProjectionClicker, axis: XZ, planeMask: [Default], distance0: 1, distanceMax: 100, "
     "onBegan: shared/position, onEnded: shared/position, cursorTarget: shared/vector2}]"},
    {"DDraw", "components: [{type: DDraw}]"},
    {"InputHelper", "components: [{type: InputHelper}]"},
    {"ShakeTransform", "components: [{type: ShakeTransform}]"},
    {"SingletonLampUpdater", "components: [{type: SingletonLampUpdater}]"},
    {"NoGraphic",
     "rect: true\ncomponents: [{type: NoGraphic, color: '#FFFFFF00', raycastTarget: true, material: shared/material}]"},
    {"ProgressBarMesh",
     "components: [{type: MeshFilter}, {type: MeshRenderer}, {type: ProgressBarMesh, maxVertices: 300, R0: 0.5, R1: 1, "
     "value: {variable: shared/number}}]"},
    {"RefConnector",
     "components: [{type: RefConnector, sceneObjs: [., Child], materials: [shared/material]}]\n"
     "children: [{name: Child}]"},
    {"SchemeSwapper",
     "components: [{type: SchemeSwapper, light: Sun, angX: 50, angY: {variable: shared/number}, angZ: 0, intensity: 1, "
     "camColor: {variable: shared/colour}, curScheme: shared/scheme1, curAdditionalScheme: shared/scheme2}]\n"
     "children: [{name: Sun, components: [{type: Light}]}]"},
    {"UIDynamicLabel",
     "components: [{type: TextMesh}, {type: UIDynamicLabel, labelType: Complex, data: shared/number, prefix: 'A ', "
     "postfix: {variable: shared/text}, result: {variable: shared/text}, formatString: '{0} {1}', "
     "dataArray: [shared/number, shared/colour], shift: 1, precisionPoint: 1, addZeros: true, "
     "updateEveryFrame: false, bigNumberReduction: true, steps: [1000, 1000], stepPrefixes: [K, M], tolerance: 1, "
     "target: .}]"},
    {"UIProgressBar",
     "rect: true\ncomponents: [{type: Image}, {type: UIProgressBar, progress: {variable: shared/number}, min: 0, "
     "max: 10, reverse: true}]"},
    {"TransformExtended",
     "components: [{type: TransformExtended, updPosition: SetGlobal, updRotation: ReadLocal, updScale: DoNothing, "
     "position: [1, 2, 3], rotation: {variable: shared/vector3}, scale: {variable: shared/vector3, useMode: "
     "useConstant, constantValue: [1, 1, 1]}}]"},
    {"SetBorders", "components: [{type: SetBorders, planeMask: [Default]}]\nchildren: [{name: Edge}]"},
};

/// Whether the declaration sets a key of this name somewhere.
bool Mentions(const std::string& yaml, const std::string& field) {
    // The name must stand at the start of the text or after white space, a brace or a comma, with
    // a colon right behind it, so a field called a is not found inside data:. Nesting is not
    // looked at: in ColorSchemeSO the inner elements key would also answer for the outer one. The
    // name goes into the pattern unescaped, so it must hold no characters with a meaning in a
    // regular expression.
    return std::regex_search(yaml, std::regex("(^|[\\s{,])" + field + ":"));
}

// Supplies the files under shared/ that the declarations name. A new declaration that refers to
// another shared file needs that file added here.
class FrameworkDeclarations : public testing::FrameworkTest {
protected:
    void SetUp() override {
        // GoogleTest calls just the most derived SetUp, so the framework's own has to be called by
        // hand, and before any content is written.
        FrameworkTest::SetUp();
        // The second test reads this 4 back through the progress bar, then changes it.
        WriteContent("shared/number.yaml", "{type: FloatVariable, value: 4}");
        // Fields may be left out of content. These files need nothing but the right type, since
        // the declarations merely point at them.
        WriteContent("shared/colour.yaml", "type: ColorVariable");
        WriteContent("shared/text.yaml", "type: StringVariable");
        WriteContent("shared/vector2.yaml", "type: Vector2Variable");
        // The value is given because the second test expects it as the rotation of
        // TransformExtended.
        WriteContent("shared/vector3.yaml", "{type: Vector3Variable, value: [0, 45, 0]}");
        // There are three trigger files because the fields differ in the kind they are given:
        // plain signals name shared/trigger, the collision events name shared/hit, and pushing,
        // shooting and clicking name shared/position.
        WriteContent("shared/trigger.yaml", "type: SimpleTrigger");
        WriteContent("shared/hit.yaml", "type: CollisionTrigger");
        WriteContent("shared/position.yaml", "type: Vector2Trigger");
        WriteContent("shared/material.yaml", "{type: Material, shader: lit}");
        // The two patterns serve the two generations of colour schemes: ColorSchemeSO refers to
        // this one and ColorScheme to the next. Both have a single element that is left almost
        // empty.
        WriteContent("shared/pattern.yaml", "{type: ColorSchemePattern, targetType: Material, elements: [{}]}");
        WriteContent("shared/pattern2.yaml", "{type: PatternSO, elements: [{matChangeSerialization: {}}]}");
        // SchemeSwapper names one scheme of each generation, and for loading it the schemes may be
        // empty.
        WriteContent("shared/scheme1.yaml", "{type: ColorSchemeSO, elements: []}");
        WriteContent("shared/scheme2.yaml", "{type: ColorScheme, elements: []}");
        // TemplateConnectionRecovery and TriggerToShoot refer to this file as
        // @templates/shared/shot, with the folder but without the extension.
        WriteContent("templates/shared/shot.yaml", "components: [{type: CacheMe, pool: Projectiles}]");
    }
};

// The registry drives the loop, not the table, so a newly registered class fails here until
// kDeclarations has a text for it, and a new field fails until that text sets it.
TEST_F(FrameworkDeclarations, EveryRegisteredClassLoadsFromContentWithEachOfItsFields) {
    // With no registered names the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(FrameworkTypeNames().empty());
    for (const std::string& name : FrameworkTypeNames()) {
        // Puts the class name into the messages of failures in this round, since the checks below
        // are the same for all classes.
        SCOPED_TRACE(name);
        const TypeInfo* type = Types::Find(name);
        // The pointer is used on the next line, so this check has to end the test, where most of
        // the others let it go on.
        ASSERT_NE(type, nullptr);
        if (!type->create) continue;  // abstract: its fields are declared through the classes above it
        const auto declared = kDeclarations.find(name);
        // A class without a text is reported and skipped, so that one run lists all such classes.
        if (declared == kDeclarations.end()) {
            ADD_FAILURE() << name << " is registered, but this test does not declare it";
            continue;
        }
        const std::string& yaml = declared->second;
        // Loading alone would not reveal a forgotten field, because content may leave fields out,
        // so the text itself is searched. The expectation is not fatal, and several missing fields
        // are reported together.
        for (const FieldInfo& field : type->fields)
            EXPECT_TRUE(Mentions(yaml, field.name)) << "the declaration leaves out " << field.name;
        // An exception from the loader becomes an ordinary failure of this class. Without the try
        // it would end the test, and the classes after it would go unchecked.
        try {
            // The two kinds need different files: an asset's text is the object itself, while a
            // component's text is a scene object with a components list, and so goes under
            // templates/.
            if (type->isAsset) {
                WriteContent("declared/" + name + ".yaml", yaml);
                // The path is given without the .yaml under which it was written. Loading as the
                // base class Asset works for whichever type the text names.
                const Asset& asset = Assets::Load<Asset>("declared/" + name);
                // The static type is just Asset, so the check asks for the run-time type. It
                // compares addresses, which means the object must lead back to the very entry that
                // Types::Find returned.
                EXPECT_EQ(Types::OfObject(asset), type);
            } else {
                WriteContent("templates/declared/" + name + ".yaml", yaml);
                SceneObject& object = Templates::Get("templates/declared/" + name);
                // The class is known here only by its name, so the typed Get cannot be used. The
                // name also picks the right component where a text declares several, such as the
                // SphereCollider next to TriggerOnCollision.
                const Component* component = object.GetByTypeName(name);
                // Being fatal, this leaves the whole test and not just the round, as the component
                // is dereferenced below.
                ASSERT_NE(component, nullptr);
                EXPECT_EQ(Types::OfObject(*component), type);
            }
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

// Three ways to write a reference are covered: a bare value, a block with a variable, and a block
// that names a variable but also sets useMode and a constant.
TEST_F(FrameworkDeclarations, ReferencesHoldAConstantOrASharedVariableAsDeclared) {
    // The files are written again and not taken over from the test above, so this test can run
    // alone or in another order.
    WriteContent("templates/declared/TransformExtended.yaml", kDeclarations.at("TransformExtended"));
    WriteContent("templates/declared/UIProgressBar.yaml", kDeclarations.at("UIProgressBar"));
    const auto& binding = *Templates::Get("templates/declared/TransformExtended").Get<TransformExtended>();
    const auto& bar = *Templates::Get("templates/declared/UIProgressBar").Get<UIProgressBar>();
    // These are the same paths that the declarations name. The address checks below therefore show
    // that a reference holds the one shared object, not a copy with equal values.
    auto& vector = Assets::Load<Vector3Variable>("shared/vector3");
    auto& number = Assets::Load<FloatVariable>("shared/number");

    EXPECT_TRUE(binding.position.UseConstant());
    EXPECT_EQ(binding.position.Value(), glm::vec3(1, 2, 3));
    // Naming a variable is enough to switch away from the constant; no useMode is needed.
    EXPECT_FALSE(binding.rotation.UseConstant());
    EXPECT_EQ(binding.rotation.variable.get(), &vector);
    EXPECT_EQ(binding.rotation.Value(), glm::vec3(0, 45, 0));
    // A variable named with the constant mode spelled out stays a constant.
    EXPECT_TRUE(binding.scale.UseConstant());
    // The variable is still bound although it is not used. Its value of (0, 45, 0) differs from
    // the constant (1, 1, 1), so the next check shows which of the two is read.
    EXPECT_EQ(binding.scale.variable.get(), &vector);
    EXPECT_EQ(binding.scale.Value(), glm::vec3(1));

    EXPECT_EQ(bar.progress.variable.get(), &number);
    EXPECT_FLOAT_EQ(bar.progress.Value(), 4);
    // This changes the shared asset itself, so it has to follow the check for 4. A reference that
    // had stored the value on loading would still answer 4.
    number.SetValue(6);
    EXPECT_FLOAT_EQ(bar.progress.Value(), 6) << "the reference reads the shared value";
    // A bare number gives a constant, just as the bare list does for the position above.
    EXPECT_TRUE(bar.max.UseConstant());
    EXPECT_FLOAT_EQ(bar.max.Value(), 10);
}

}  // namespace
}  // namespace tf
