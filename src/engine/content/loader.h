#pragma once

#include "engine/content/node.h"
#include "engine/core/codec.h"
#include "engine/core/object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tf {

class Asset;
class Component;
class Content;
class Scene;
class SceneObject;
class Transform;
class TypeInfo;

/// Thrown where something failed whose errors are already gathered: it unwinds the work that needed
/// it without saying the same thing again.
class ContentFailed : public ContentError {
public:
    using ContentError::ContentError;
};

class Loader;

/// One file's worth of building: the references it asks for are resolved once all its objects exist,
/// and no field may be given twice within it.
class Stage final : public LoadContext {
public:
    enum class Kind { Tree, Asset };
    Stage(Loader& loader, Kind kind, std::function<std::vector<SceneObject*>()> roots);

    void ResolveRef(const Node& node, const RefTarget& target, std::function<void(Object*)> assign) override;
    void ResolveObjectPath(const Node& node, std::function<void(Object*)> assign) override;

    /// Throws when this field was set before in the same file.
    void MarkLoaded(const void* field, const SourcePlace& place);
    /// Resolves every reference asked for; each that fails is an error of its own.
    void Finish();

    SceneObject* current = nullptr;  // the object whose values are loading, for relative paths

private:
    struct Pending {
        const Node* node;
        Ref<SceneObject> from;
        RefTarget target;
        std::function<void(Object*)> assign;
    };
    Object* Resolve(const Node& node, const RefTarget& target, SceneObject* from);
    Object* ResolveContentPath(const Node& node, std::string_view path, const RefTarget& target);
    Object* ResolveTreePath(const Node& node, std::string_view path, const RefTarget& target, SceneObject* from);

    Loader& loader_;
    Kind kind_;
    std::function<std::vector<SceneObject*>()> roots_;
    std::vector<Pending> pending_;
    std::unordered_map<const void*, SourcePlace> loaded_;
};

/// Builds scenes, templates and assets from parsed content. Every public call is one operation that
/// gathers all the errors it meets and then throws them together as one `ContentError`; calls made
/// while another operation runs add to that one instead.
class Loader {
public:
    explicit Loader(Content& content);
    ~Loader();

    SceneObject& Template(std::string_view path);
    Asset& LoadAsset(std::string_view path);
    Asset& CloneAsset(const Asset& original, std::string name);
    /// False when there is no such scene.
    bool BuildScene(std::string_view name, Scene& scene);
    SceneObject& Spawn(const Node& node, Scene& scene);

    /// Runs `body` as one operation and returns its errors instead of throwing them.
    std::vector<ContentError> Collect(const std::function<void()>& body);
    /// Runs one item of work: its error is gathered, and the caller goes on.
    void Try(const SourcePlace& place, const std::function<void()>& work);

    /// Forgets every template and asset by path (the content folder changed); what was built lives on.
    void Forget();

    // For stages, which resolve references to templates and assets.
    SceneObject& TemplateFor(std::string_view path, const Node& use, bool toCopy);
    Asset& AssetFor(std::string_view path, const Node& use);

private:
    struct Sink {
        std::vector<ContentError> errors;
        int id = 0;
    };
    struct Entry {
        Ref<SceneObject> root;   // templates
        Asset* asset = nullptr;  // assets
        bool building = false;
        bool failed = false;
        int sinkId = 0;  // the operation in which it failed
        std::string firstError;
    };
    enum class Mode { New, Instance, Merge };

    void Operation(const std::function<void()>& body);
    std::size_t ErrorCount() const;
    [[noreturn]] void FailedUse(const Entry& entry, std::string_view path, const Node& use);
    void EndBuild(Entry& entry, std::size_t errorsBefore, bool made);

    SceneObject& BuildTemplate(const std::string& path);
    Asset& BuildAsset(const std::string& path);
    Asset& ReadOtherAsset(const std::string& path, std::string_view extension);
    void BuildSceneFile(const std::string& path, Scene& scene, std::vector<std::string>& chain);

    SceneObject& Make(const Node& node, Scene& scene, Transform* parent, Stage& stage);
    SceneObject& MakePlain(const Node& node, Scene& scene, Transform* parent, std::string_view defaultName);
    SceneObject& MakeCopy(SceneObject& original, Scene& scene, Transform* parent);
    void Apply(SceneObject& object, const Node& node, Stage& stage, Mode mode, std::string_view consumedKey);
    void ApplyRect(SceneObject& object, const Node& value, Stage& stage);
    void ApplyComponents(SceneObject& object, const Node& list, Stage& stage, Mode mode);
    void ApplyChildren(SceneObject& object, const Node& list, Stage& stage, Mode mode);
    void ApplyOverrides(const Node& map, Stage& stage,
                        const std::function<SceneObject*(std::string_view path, const SourcePlace& place)>& find);
    void LoadComponent(Component& component, const Node& node, Stage& stage, bool fresh);
    void LoadFields(const TypeInfo& type, void* object, const Node& node, Stage& stage,
                    std::initializer_list<std::string_view> skip, bool checkRequired);
    int LayerOf(const Node& node);

    Content& content_;
    Sink* sink_ = nullptr;
    int nextSinkId_ = 0;
    std::map<std::string, Entry, std::less<>> templates_;
    std::map<std::string, Entry, std::less<>> assets_;
    std::vector<std::unique_ptr<Asset>> owned_;  // every asset of the run, also forgotten ones
};

/// Splits "Body/Hand:Gun" into the path and the type name after the last colon.
std::pair<std::string_view, std::string_view> SplitTypeSuffix(std::string_view text);
/// The name a registered class goes by in messages: "Character", "SceneObject".
std::string TargetName(const RefTarget& target);
/// Throws unless `path` is a relative path that stays inside the content folder.
void CheckContentPath(const Node& at, std::string_view path);

}  // namespace tf
