/*
 * Builds objects, templates and assets from parsed node trees in two phases: values are written
 * first, while references wait in a Stage until Finish, when the file's whole tree exists.
 * Template, LoadAsset, BuildScene and Spawn run inside Operation, which gathers errors in one sink
 * through Try and throws them together at the end. TemplateFor and AssetFor look up a table entry
 * or build it on first use, and the entry remembers failure and reveals things made from
 * themselves. Apply and LoadFields do the filling for new objects, instances and overrides alike.
 */
#include "engine/content/loader.h"

#include "engine/content/asset.h"
#include "engine/content/content.h"
#include "engine/content/content_access.h"
#include "engine/core/type.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace tf {
namespace {

constexpr std::string_view kObjectExpected = "an object: a map with name, components, children and such";
constexpr std::string_view kObjectKeys =
    "name, active, layer, tag, position, rotation, scale, rect, components, children, template, override";

// Gives the last part without its extension: guard for templates/guard, coin for sprites/coin.svg.
std::string BaseName(std::string_view path) {
    return std::filesystem::path(std::string(path)).stem().string();
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// A slash at the end adds no part, while a leading or doubled one adds an empty part: "Body/Gun/"
// gives Body and Gun, "A//B" gives A, an empty part and B. An empty path gives no parts, which
// callers take as the starting object or refuse. The views point into path.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Looks at direct children only; the first of several with the same name wins.
SceneObject* ChildNamed(const SceneObject& object, std::string_view name) {
    for (Transform* child : object.transform().children())
        if (child->object().name() == name) return &child->object();
    return nullptr;
}

bool IsTransformType(const TypeInfo& type) {
    const TypeInfo* transform = Types::Of<Transform>();
    return transform && type.IsA(*transform);
}

// RectTransform is looked up by name, so this code needs no header for it. While the class is
// unregistered, nothing counts as a rectangle.
bool IsRect(const Transform& transform) {
    const TypeInfo* rect = Types::Find("RectTransform");
    return rect && rect->isInstance && rect->isInstance(transform);
}

/// The registered component class that `text` names, for adding or overriding.
const TypeInfo& ComponentType(std::string_view text, const SourcePlace& place) {
    const TypeInfo* type = Types::Find(text);
    if (!type || !type->isComponent) throw ContentError(place, fmt::format("unknown component type \"{}\"", text));
    if (IsTransformType(*type))
        throw ContentError(place, "the transform is set with position, rotation, scale and rect on the object");
    return *type;
}

// The field table must be that of the object's own class, or fields of the derived class would be
// missing. An unregistered class is an error in the program, hence logic_error; under Try it still
// becomes a content error with a place.
const TypeInfo& ExactType(const Object& object) {
    const TypeInfo* type = Types::OfObject(object);
    if (!type) throw std::logic_error(fmt::format("{} is not a registered class", object.TypeName()));
    return *type;
}

// Serves error messages: the names in skip are left out because LoadFields passes over them too.
std::string FieldList(const TypeInfo& type, std::initializer_list<std::string_view> skip) {
    std::string known;
    for (const FieldInfo& field : type.fields)
        if (std::find(skip.begin(), skip.end(), field.name) == skip.end())
            known += (known.empty() ? "" : ", ") + field.name;
    return known;
}

const RefTarget& SceneObjectTarget() {
    static const RefTarget target{typeid(SceneObject), false,
                                  [](Object* object) { return dynamic_cast<SceneObject*>(object) != nullptr; }};
    return target;
}

std::string Expectation(const RefTarget& target) {
    if (target.isAsset)
        return fmt::format("a reference to a {}: its path, such as variables/speed", TargetName(target));
    return fmt::format(
        "a reference to a {}: a path such as /Agent/Body, ../Pivot or .:Type, or a template as @templates/name",
        TargetName(target));
}

/// The object or component that a reference to `target` means at `object`: the component named by
/// `typeName`, else the object itself when the field takes objects, else its first fitting component.
Object* Pick(SceneObject& object, std::string_view typeName, const RefTarget& target, const Node& node) {
    // An unknown class, a class the object lacks and a class the field cannot take are told apart,
    // so that each mistake gets its own message.
    if (!typeName.empty()) {
        const TypeInfo* type = Types::Find(typeName);
        if (!type || !type->isComponent) node.Fail(fmt::format("unknown component type \"{}\"", typeName));
        Component* component = object.GetByTypeName(typeName);
        if (!component) node.Fail(fmt::format("{} has no {}", object.name(), typeName));
        if (!target.accepts(component))
            node.Fail(
                fmt::format("expected a {}, but {} of {} is not one", TargetName(target), typeName, object.name()));
        return component;
    }
    // The object is tried before its components, so a field that accepts both gets the scene
    // object itself. Among the components, the first live one that fits wins.
    if (target.accepts(&object)) return &object;
    for (const auto& component : object.components())
        if (component->IsAlive() && target.accepts(component.get())) return component.get();
    node.Fail(fmt::format("{} has no {}", object.name(), TargetName(target)));
}

}  // namespace

std::pair<std::string_view, std::string_view> SplitTypeSuffix(std::string_view text) {
    // The last colon splits: "../Pivot:Door" gives "../Pivot" and "Door". Text without a colon
    // comes back whole with an empty type. Both views point into text.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return {text, {}};
    return {text.substr(0, colon), text.substr(colon + 1)};
}

std::string TargetName(const RefTarget& target) {
    // The names further down stand in for base classes when they are not registered themselves.
    if (const TypeInfo* type = Types::Find(target.type)) return type->name;
    if (target.type == typeid(SceneObject)) return "SceneObject";
    if (target.type == typeid(Asset)) return "Asset";
    if (target.type == typeid(Object)) return "object";
    return "object of the field's kind";
}

void CheckContentPath(const Node& at, std::string_view path) {
    const std::filesystem::path p{std::string(path)};
    // has_root_name matters on Windows, where C:guard counts as relative though it names a drive.
    // A ".." part is refused even where it would stay inside, as in a/../b.
    bool inside = !path.empty() && p.is_relative() && !p.has_root_name();
    for (const auto& part : p)
        if (part == "..") inside = false;
    if (!inside) at.Fail(fmt::format("expected a path inside the content folder, not \"{}\"", path));
}

// Stage.

Stage::Stage(Loader& loader, Kind kind, std::function<std::vector<SceneObject*>()> roots)
    : loader_(loader), kind_(kind), roots_(std::move(roots)) {}

void Stage::ResolveRef(const Node& node, const RefTarget& target, std::function<void(Object*)> assign) {
    // Keeps the node's address and the object being filled, so the node tree must live until
    // Finish, and current must be right before fields are loaded. Content keeps the trees of
    // files; the tree given to Spawn lives in its caller.
    pending_.push_back(Pending{&node, Ref<SceneObject>(current), target, std::move(assign)});
}

void Stage::ResolveObjectPath(const Node& node, std::function<void(Object*)> assign) {
    ResolveRef(node, SceneObjectTarget(), std::move(assign));
}

void Stage::MarkLoaded(const void* field, const SourcePlace& place) {
    // Keyed by the field's address, so a field that one file sets by two routes, such as a
    // components entry and an override, is reported with both places. Each Stage has its own
    // record, so a file that extends another may still change what the base set.
    auto [at, added] = loaded_.emplace(field, place);
    if (!added) throw ContentError(place, fmt::format("this value is already set at {}", at->second.ToString()));
}

void Stage::Finish() {
    // Resolving may ask for more (an action's argument), so the list can grow while it is walked.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // Copied, because assign can append to pending_ and thereby move its elements.
        Pending pending = pending_[i];
        loader_.Try(pending.node->place(), [&] {
            // Relative paths start at the object the reference was written on, and so do
            // references that assign asks for in turn.
            current = pending.from.get();
            Object* found = Resolve(*pending.node, pending.target, current);
            pending.assign(found);
        });
    }
    pending_.clear();
    current = nullptr;
}

Object* Stage::Resolve(const Node& node, const RefTarget& target, SceneObject* from) {
    if (!node.IsScalar() || node.Text().empty()) node.Fail("expected " + Expectation(target));
    const std::string& text = node.Text();
    // The @ selects a content path for fields that take objects. Fields that take assets read
    // their text as a content path with or without it.
    if (text[0] == '@') return ResolveContentPath(node, std::string_view(text).substr(1), target);
    if (target.isAsset) return ResolveContentPath(node, text, target);
    if (kind_ == Kind::Asset)
        node.Fail(
            fmt::format("expected a reference to a {}: an asset holds no objects, so name a template as "
                        "@templates/name",
                        TargetName(target)));
    return ResolveTreePath(node, text, target, from);
}

Object* Stage::ResolveContentPath(const Node& node, std::string_view text, const RefTarget& target) {
    auto [path, typeName] = SplitTypeSuffix(text);
    if (StartsWith(path, "templates/")) {
        // toCopy is false because a reference needs only the root to exist, so even a template
        // still being built can be pointed at.
        SceneObject& root = loader_.TemplateFor(path, node, false);
        return Pick(root, typeName, target, node);
    }
    if (!typeName.empty())
        node.Fail(fmt::format("expected an asset path, not \"{}\": only objects have components", text));
    Asset& asset = loader_.AssetFor(path, node);
    if (!target.accepts(&asset))
        node.Fail(fmt::format("expected a {}, but {} is a {}", TargetName(target), path, asset.TypeName()));
    return &asset;
}

Object* Stage::ResolveTreePath(const Node& node, std::string_view text, const RefTarget& target, SceneObject* from) {
    auto [path, typeName] = SplitTypeSuffix(text);
    SceneObject* at = from;
    if (StartsWith(path, "/")) {
        std::vector<std::string_view> parts = SplitPath(path.substr(1));
        if (parts.empty() || parts[0].empty()) node.Fail("expected an object's name after \"/\"");
        at = nullptr;
        // For /Canvas/Menu:UIMainMenu the suffix is already split off; this loop finds the first
        // root named Canvas, the next one its child Menu, and Pick then looks for a UIMainMenu
        // there.
        for (SceneObject* root : roots_())
            if (root->name() == parts[0]) {
                at = root;
                break;
            }
        if (!at) node.Fail(fmt::format("no object named \"{}\" at the top of this file", parts[0]));
        for (std::size_t i = 1; i < parts.size(); ++i) {
            SceneObject* child = ChildNamed(*at, parts[i]);
            if (!child) node.Fail(fmt::format("{} has no child named \"{}\"", at->name(), parts[i]));
            at = child;
        }
        return Pick(*at, typeName, target, node);
    }
    if (!at) node.Fail("there is no object here for a relative path to start from");
    for (std::string_view part : SplitPath(path)) {
        // "." and empty parts stay on the same object, so ".:Door" and ":Door" both mean a Door on
        // the object that holds the reference. "../Pivot" goes up to the parent and down to its
        // child Pivot.
        if (part == "." || part.empty()) continue;
        if (part == "..") {
            at = at->parentObject();
            if (!at) node.Fail("\"..\" goes above the top object of this file");
            continue;
        }
        SceneObject* child = ChildNamed(*at, part);
        if (!child) node.Fail(fmt::format("{} has no child named \"{}\"", at->name(), part));
        at = child;
    }
    return Pick(*at, typeName, target, node);
}

// Loader: operations and their errors.

Loader::Loader(Content& content) : content_(content) {}
Loader::~Loader() = default;

void Loader::Forget() {
    // Only the tables are cleared: owned_ keeps the assets and the templates stay in their scene,
    // so references handed out earlier remain good. A running build holds a reference to its
    // entry, so this must not be called during one.
    templates_.clear();
    assets_.clear();
}

std::size_t Loader::ErrorCount() const {
    return sink_ ? sink_->errors.size() : 0;
}

// Errors stop here and the caller goes on, which is how one pass reports several problems; code
// after a Try must therefore allow for work that stopped halfway. A sink must be open, or there is
// nowhere to put an error. A ContentError keeps its own place, while other exceptions get the
// place passed in.
void Loader::Try(const SourcePlace& place, const std::function<void()>& work) {
    try {
        work();
    } catch (const ContentFailed&) {
        // Its errors are gathered already.
    } catch (const ContentError& error) {
        sink_->errors.push_back(error);
    } catch (const std::exception& error) {
        sink_->errors.emplace_back(place, error.what());
    }
}

void Loader::Operation(const std::function<void()>& body) {
    // Inside another operation the body simply joins it: errors go to the outer sink, and what the
    // body throws reaches the nearest Try outside.
    if (sink_) {
        body();
        return;
    }
    bool done = false;
    std::vector<ContentError> errors = Collect([&] {
        body();
        done = true;
    });
    // done stays false when an exception ended the body. ContentFailed means that an error was
    // recorded earlier, so ending that way with an empty sink is a mistake in the program, not in
    // the content.
    if (errors.empty() && !done) throw std::logic_error("content work failed without saying why");
    if (errors.empty()) return;
    // The exception takes the first error's place, so only that error's message is needed here.
    // The others are added with what(), which includes their own places.
    std::string message = errors.front().message();
    for (std::size_t i = 1; i < errors.size(); ++i) message += "\n" + std::string(errors[i].what());
    throw ContentError(errors.front().place(), message);
}

std::vector<ContentError> Loader::Collect(const std::function<void()>& body) {
    if (sink_) throw std::logic_error("content operations do not nest");
    Sink sink;
    // Each operation gets a new id, by which FailedUse tells an entry that failed in this
    // operation from one that failed earlier.
    sink.id = ++nextSinkId_;
    sink_ = &sink;
    try {
        Try({}, body);
    } catch (...) {
        // Try lets through exceptions that do not derive from std::exception. The sink is a local
        // variable, so the pointer to it must be cleared on this way out too.
        sink_ = nullptr;
        throw;
    }
    sink_ = nullptr;
    return std::move(sink.errors);
}

void Loader::FailedUse(const Entry& entry, std::string_view path, const Node& use) {
    // Within the operation that found them, the errors are listed once; later ones are told why.
    if (entry.sinkId == sink_->id) throw ContentFailed(use.place(), fmt::format("{} has errors", path));
    use.Fail(fmt::format("{} has errors: {}", path, entry.firstError));
}

// A build succeeds when it made its object and the sink gained no error meanwhile, errors of
// nested builds included. A failed entry stays in the table, so later uses are refused without
// building it again.
void Loader::EndBuild(Entry& entry, std::size_t errorsBefore, bool made) {
    entry.building = false;
    if (made && ErrorCount() == errorsBefore) return;
    entry.failed = true;
    entry.sinkId = sink_->id;
    // errorsBefore is also the index of the first new error: with 2 errors before and 5 now, that
    // is errors[2]. No new error means that the build stopped at something whose errors were
    // recorded before it began.
    entry.firstError =
        ErrorCount() > errorsBefore ? sink_->errors[errorsBefore].what() : "something it is made from has errors";
    // Needs no real message or place, since the errors are in the sink; it only unwinds to the
    // nearest Try, which swallows it.
    throw ContentFailed(SourcePlace{}, "failed");
}

// Templates.

SceneObject& Loader::Template(std::string_view path) {
    SceneObject* found = nullptr;
    Operation([&] {
        // No node in a file asks for this path, so one is made whose place names the call, and
        // errors about the path itself point there.
        const Node use =
            Node::Scalar(std::string(path), SourcePlace{std::make_shared<const std::string>("Templates::Get")});
        found = &TemplateFor(path, use, false);
    });
    return *found;
}

SceneObject& Loader::TemplateFor(std::string_view path, const Node& use, bool toCopy) {
    CheckContentPath(use, path);
    if (!StartsWith(path, "templates/") || path.ends_with(".yaml"))
        use.Fail(fmt::format("expected a template's path such as templates/guard, not \"{}\"", path));
    if (auto found = templates_.find(path); found != templates_.end()) {
        Entry& entry = found->second;
        if (entry.failed) FailedUse(entry, path, use);
        // During its own build a template may be referred to once its root exists, but not copied,
        // as the copy would be half filled. A child of templates/guard that says template:
        // templates/guard ends here instead of recursing without end.
        if (entry.building && (toCopy || !entry.root)) use.Fail(fmt::format("{} is made from itself", path));
        return *entry.root;
    }
    if (!content_.Exists(std::string(path) + ".yaml"))
        use.Fail(fmt::format("no template {}: there is no file {}.yaml", path, path));
    return BuildTemplate(std::string(path));
}

SceneObject& Loader::BuildTemplate(const std::string& path) {
    // The entry is added before the work starts, so that a use of the same path during the build
    // is noticed. The reference is held while nested builds add entries, so the table must be one
    // that does not move its elements.
    Entry& entry = templates_[path];
    entry.building = true;
    const std::size_t before = ErrorCount();
    SceneObject* root = nullptr;
    const std::string file = path + ".yaml";
    // The lambda reads root when it is called: null now, but set by the time Finish resolves paths
    // that start with a slash.
    Stage stage(*this, Stage::Kind::Tree, [&root] { return root ? std::vector{root} : std::vector<SceneObject*>{}; });
    Try(SourcePlace{std::make_shared<const std::string>(file)}, [&] {
        const Node& node = content_.File(file);
        node.Expect(Node::Kind::Map, kObjectExpected);
        if (node.Find("template"))
            throw ContentError(node.KeyPlace("template"),
                               "a template is made from another with extends:, not template:");
        Scene& scene = World::Current().templates();
        if (const Node* base = node.Find("extends")) {
            root = &MakeCopy(TemplateFor(base->Text(), *base, true), scene, nullptr);
            // Replaces the name the copy came with. It is done before Apply, so a name: key in
            // this file still wins.
            root->SetName(BaseName(path));
            // Set before Apply, because a template used by one of the children may refer back to
            // this one and resolves that in its own Finish, while this one is still being filled.
            entry.root = root;
            Apply(*root, node, stage, Mode::Instance, "extends");
        } else {
            root = &MakePlain(node, scene, nullptr, BaseName(path));
            entry.root = root;
            Apply(*root, node, stage, Mode::New, "");
        }
    });
    // Stands outside the Try so that broken references are reported even when another part of the
    // file has failed.
    stage.Finish();
    // The entry keeps pointing at the destroyed root, so failed has to be tested before root is
    // used, as TemplateFor does.
    if (root && ErrorCount() > before) SceneObject::Destroy(*root);
    EndBuild(entry, before, root != nullptr);
    return *root;
}

// Assets.

Asset& Loader::LoadAsset(std::string_view path) {
    Asset* found = nullptr;
    Operation([&] {
        const Node use =
            Node::Scalar(std::string(path), SourcePlace{std::make_shared<const std::string>("Assets::Load")});
        found = &AssetFor(path, use);
    });
    return *found;
}

Asset& Loader::AssetFor(std::string_view path, const Node& use) {
    CheckContentPath(use, path);
    const std::string extension = std::filesystem::path(std::string(path)).extension().string();
    // The table is keyed by the path's text, so accepting both variables/speed and
    // variables/speed.yaml would build two assets where sharing by identity needs one.
    if (extension == ".yaml")
        use.Fail(fmt::format("expected an asset's path without .yaml, such as {}", path.substr(0, path.size() - 5)));
    if (StartsWith(path, "templates/") || StartsWith(path, "scenes/"))
        use.Fail(fmt::format("expected an asset, but {} is not one", path));
    if (auto found = assets_.find(path); found != assets_.end()) {
        // failed is tested first, because a failed entry may still point at an asset.
        if (found->second.failed) FailedUse(found->second, path, use);
        if (!found->second.asset) use.Fail(fmt::format("{} is made from itself", path));
        return *found->second.asset;  // possibly still filling, when assets point at each other
    }
    // What follows the last dot of the name counts as an extension, so a path such as tuning/v1.2
    // looks for a loader of .2 files and never reaches tuning/v1.2.yaml.
    if (!extension.empty()) {
        if (!Assets::FindLoader(extension)) use.Fail(fmt::format("no loader reads {} files", extension));
        if (!content_.Exists(path)) use.Fail(fmt::format("no asset {}: there is no such file", path));
        return ReadOtherAsset(std::string(path), extension);
    }
    if (!content_.Exists(std::string(path) + ".yaml"))
        use.Fail(fmt::format("no asset {}: there is no file {}.yaml", path, path));
    return BuildAsset(std::string(path));
}

Asset& Loader::BuildAsset(const std::string& path) {
    Entry& entry = assets_[path];
    entry.building = true;
    const std::size_t before = ErrorCount();
    const std::string file = path + ".yaml";
    Stage stage(*this, Stage::Kind::Asset, [] { return std::vector<SceneObject*>{}; });
    Try(SourcePlace{std::make_shared<const std::string>(file)}, [&] {
        const Node& node = content_.File(file);
        node.Expect(Node::Kind::Map, "an asset: a map with type: and its fields");
        const Node* typeNode = node.Find("type");
        if (!typeNode) node.Fail("an asset names its class with type:, such as type: FloatVariable");
        const TypeInfo* type = Types::Find(typeNode->Text());
        if (!type || !type->isAsset || !type->create)
            typeNode->Fail(fmt::format("unknown asset type \"{}\"", typeNode->Text()));
        std::unique_ptr<Object> made = type->create();
        // The cast is checked while made still owns the object, so a class that is no Asset is
        // deleted on failure. After that owned_ takes over, and it keeps the asset even if its
        // fields turn out to be broken.
        auto* asset = dynamic_cast<Asset*>(made.get());
        if (!asset) typeNode->Fail(fmt::format("{} does not derive Asset", type->name));
        made.release();
        owned_.emplace_back(asset);
        asset->SetName(BaseName(path));
        ContentAccess::SetPath(*asset, path);
        // Set before references are resolved, so that assets can point at each other: the Finish
        // of a builds b, and the Finish of b finds a here and takes its address, though a is not
        // done yet.
        entry.asset = asset;
        // dynamic_cast to void* gives the start of the most derived object, whatever base the
        // pointer had; the field table of the exact class works from that address.
        LoadFields(*type, dynamic_cast<void*>(asset), node, stage, {"type"}, true);
    });
    stage.Finish();
    // An asset that finds its own values unsound (a clip, a sound recipe) is a content problem too.
    if (entry.asset && ErrorCount() == before)
        Try(SourcePlace{std::make_shared<const std::string>(file)}, [&] { ContentAccess::OnLoad(*entry.asset); });
    EndBuild(entry, before, entry.asset != nullptr);
    return *entry.asset;
}

Asset& Loader::ReadOtherAsset(const std::string& path, std::string_view extension) {
    // While the loader runs, the entry exists without an asset, so a loader that asks for its own
    // path is told that it is made from itself.
    Entry& entry = assets_[path];
    const std::size_t before = ErrorCount();
    const SourcePlace place{std::make_shared<const std::string>(path)};
    Try(place, [&] {
        std::unique_ptr<Asset> made = (*Assets::FindLoader(extension))(content_.folder() / path);
        if (!made) throw ContentError(place, "its loader made nothing of it");
        made->SetName(BaseName(path));
        ContentAccess::SetPath(*made, path);
        entry.asset = made.get();
        // Ownership moves before OnLoad, so the pointer in the entry stays valid even if OnLoad
        // throws and the entry is marked as failed.
        owned_.push_back(std::move(made));
        ContentAccess::OnLoad(*entry.asset);
    });
    EndBuild(entry, before, entry.asset != nullptr);
    return *entry.asset;
}

// The clone gets no path and no entry in assets_, so AssetFor never finds it; owned_ keeps it
// alive. No operation is opened here, so failures are thrown directly as logic_error, and OnLoad
// goes through the guarded call.
Asset& Loader::CloneAsset(const Asset& original, std::string name) {
    const TypeInfo& type = ExactType(original);
    if (!type.create) throw std::logic_error(fmt::format("{} cannot be copied", type.name));
    std::unique_ptr<Object> made = type.create();
    auto* copy = dynamic_cast<Asset*>(made.get());
    if (!copy) throw std::logic_error(fmt::format("{} does not derive Asset", type.name));
    made.release();
    owned_.emplace_back(copy);
    type.CopyFields(dynamic_cast<void*>(copy), dynamic_cast<const void*>(&original), CloneMap::Identity());
    copy->SetName(std::move(name));
    ContentAccess::CallOnLoad(*copy);
    return *copy;
}

// Scenes.

bool Loader::BuildScene(std::string_view name, Scene& scene) {
    if (!content_.SceneExists(name)) return false;
    Operation([&] {
        std::vector<std::string> chain;
        BuildSceneFile("scenes/" + std::string(name), scene, chain);
    });
    return true;
}

void Loader::BuildSceneFile(const std::string& path, Scene& scene, std::vector<std::string>& chain) {
    const Node& node = content_.File(path + ".yaml");
    node.Expect(Node::Kind::Map, "a scene: a map with objects (and extends, override)");
    // Holds the files whose bases are being built. When scenes/a extends scenes/b and b extends
    // scenes/a, the chain is a, b when the second mention of a is checked, and the search finds
    // it.
    chain.push_back(path);
    if (const Node* base = node.Find("extends")) {
        // The base fills the same scene first and resolves its references in its own Stage, before
        // this file adds or changes anything. If it fails, the objects of this file are still
        // built so that their errors are found too.
        Try(base->place(), [&] {
            const std::string& basePath = base->Text();
            CheckContentPath(*base, basePath);
            if (!StartsWith(basePath, "scenes/") || basePath.ends_with(".yaml"))
                base->Fail(fmt::format("expected a scene's path such as scenes/rig, not \"{}\"", basePath));
            if (std::find(chain.begin(), chain.end(), basePath) != chain.end())
                base->Fail(fmt::format("{} extends itself", basePath));
            if (!content_.Exists(basePath + ".yaml"))
                base->Fail(fmt::format("no scene {}: there is no file {}.yaml", basePath, basePath));
            BuildSceneFile(basePath, scene, chain);
        });
    }
    chain.pop_back();

    Stage stage(*this, Stage::Kind::Tree, [&scene] { return scene.GetRootObjects(); });
    // Held back until the objects are made, so the key may stand anywhere in the file.
    const Node* override = nullptr;
    for (const auto& [key, value] : node.entries()) {
        if (key == "extends") continue;
        if (key == "override") {
            override = &value;
        } else if (key == "objects") {
            Try(value.place(), [&] {
                if (value.IsNull()) return;
                value.Expect(Node::Kind::Sequence, "a list of objects");
                for (const Node& item : value.items()) Try(item.place(), [&] { Make(item, scene, nullptr, stage); });
            });
        } else {
            Try(node.KeyPlace(key), [&] {
                throw ContentError(
                    node.KeyPlace(key),
                    fmt::format("unknown key \"{}\" for a scene (expected extends, objects, override)", key));
            });
        }
    }
    if (override) {
        ApplyOverrides(*override, stage, [&scene](std::string_view path, const SourcePlace& place) -> SceneObject* {
            // Paths start with a root's name and no slash: Body/Gun is the child Gun of the root
            // Body. A leading slash would make the first part empty.
            std::vector<std::string_view> parts = SplitPath(path);
            SceneObject* at = nullptr;
            if (!parts.empty())
                for (SceneObject* root : scene.GetRootObjects())
                    if (root->name() == parts[0]) {
                        at = root;
                        break;
                    }
            for (std::size_t i = 1; at && i < parts.size(); ++i) at = ChildNamed(*at, parts[i]);
            if (!at) throw ContentError(place, fmt::format("no object {} in this scene", path));
            return at;
        });
    }
    stage.Finish();
}

SceneObject& Loader::Spawn(const Node& node, Scene& scene) {
    SceneObject* root = nullptr;
    Operation([&] {
        const std::size_t before = ErrorCount();
        Stage stage(*this, Stage::Kind::Tree,
                    [&root] { return root ? std::vector{root} : std::vector<SceneObject*>{}; });
        Try(node.place(), [&] { root = &Make(node, scene, nullptr, stage); });
        stage.Finish();
        // A root with errors is destroyed here, before it can wake.
        if (root && ErrorCount() > before) {
            SceneObject::Destroy(*root);
            root = nullptr;
        }
    });
    // Comes after Finish, so the object's references are set when it wakes. In a sleeping scene it
    // stays asleep.
    if (!scene.asleep()) ContentAccess::Wake(*root);
    return *root;
}

// Objects.

SceneObject& Loader::MakeCopy(SceneObject& original, Scene& scene, Transform* parent) {
    SceneObject::CloneOptions options;
    options.parent = parent;
    options.scene = &scene;
    options.worldPositionStays = false;
    // The copy must not wake yet: Apply has still to write the instance's own values, and Finish
    // its references.
    options.wake = false;
    return SceneObject::Instantiate(original, options);
}

SceneObject& Loader::MakePlain(const Node& node, Scene& scene, Transform* parent, std::string_view defaultName) {
    // The default serves templates, which may leave out name: and take the file's base name. Other
    // objects pass an empty default and so must give one.
    std::string name(defaultName);
    if (const Node* given = node.Find("name"))
        name = given->Text();
    else if (name.empty())
        node.Fail("an object needs a name");
    bool rect = false;
    if (const Node* given = node.Find("rect")) {
        // A map means a rectangle, whose fields ApplyRect loads later; other values are read as
        // yes or no. The kind must be settled here, because ApplyRect can fill or check a
        // transform but not change its kind.
        rect = given->IsMap() || given->AsBool();
        if (rect && !Types::Find("RectTransform"))
            given->Fail("interface rectangles are not available: RectTransform is not registered");
    }
    if (rect) return parent ? SceneObject::CreateRect(name, *parent) : SceneObject::CreateRect(name, scene);
    return parent ? SceneObject::Create(name, *parent) : SceneObject::Create(name, scene);
}

SceneObject& Loader::Make(const Node& node, Scene& scene, Transform* parent, Stage& stage) {
    node.Expect(Node::Kind::Map, kObjectExpected);
    if (const Node* base = node.Find("template")) {
        SceneObject& copy = MakeCopy(TemplateFor(base->Text(), *base, true), scene, parent);
        Apply(copy, node, stage, Mode::Instance, "template");
        return copy;
    }
    SceneObject& made = MakePlain(node, scene, parent, "");
    // An object without template: may repeat no earlier part, so Mode::New makes each listed
    // component and child afresh and refuses override:.
    Apply(made, node, stage, Mode::New, "");
    return made;
}

void Loader::Apply(SceneObject& object, const Node& node, Stage& stage, Mode mode, std::string_view consumedKey) {
    node.Expect(Node::Kind::Map, kObjectExpected);
    // These three wait until the loop is done, so the order of keys in the file does not matter.
    const Node* components = nullptr;
    const Node* children = nullptr;
    const Node* override = nullptr;
    Transform& transform = object.transform();
    for (const auto& [key, value] : node.entries()) {
        // The caller has already used this key, extends or template. Elsewhere consumedKey is
        // empty, so either of them is reported as unknown.
        if (key == consumedKey) continue;
        Try(value.place(), [&, &key = key, &value = value] {
            if (key == "name") {
                object.SetName(value.Text());
            } else if (key == "active") {
                ContentAccess::SetActiveSelf(object, value.AsBool());
            } else if (key == "layer") {
                object.SetLayer(LayerOf(value));
            } else if (key == "tag") {
                object.SetTag(value.Text());
            } else if (key == "position") {
                // Read into a local, so a bad value throws before the transform is touched.
                glm::vec3 position{0};
                detail::LoadFloats(value, &position[0], 3, false);
                transform.SetLocalPosition(position);
            } else if (key == "rotation") {
                transform.SetLocalRotation(detail::LoadRotation(value));
            } else if (key == "scale") {
                glm::vec3 scale{1};
                detail::LoadFloats(value, &scale[0], 3, true);
                transform.SetLocalScale(scale);
            } else if (key == "rect") {
                ApplyRect(object, value, stage);
            } else if (key == "components") {
                components = &value;
            } else if (key == "children") {
                children = &value;
            } else if (key == "override" && mode != Mode::New) {
                override = &value;
            } else if (key == "override") {
                throw ContentError(node.KeyPlace(key), "override is for an instance of a template");
            } else {
                throw ContentError(node.KeyPlace(key),
                                   fmt::format("unknown key \"{}\" for an object (expected {})", key, kObjectKeys));
            }
        });
    }
    // The order counts: overrides come last because they may reach into components and children
    // that the two steps before have just added.
    if (components) Try(components->place(), [&] { ApplyComponents(object, *components, stage, mode); });
    if (children) Try(children->place(), [&] { ApplyChildren(object, *children, stage, mode); });
    if (override) {
        ApplyOverrides(*override, stage, [&object](std::string_view path, const SourcePlace& place) -> SceneObject* {
            SceneObject* at = &object;
            for (std::string_view part : SplitPath(path)) {
                at = ChildNamed(*at, part);
                if (!at) throw ContentError(place, fmt::format("{} has nothing at {}", object.name(), path));
            }
            return at;
        });
    }
}

void Loader::ApplyRect(SceneObject& object, const Node& value, Stage& stage) {
    Transform& transform = object.transform();
    const bool isRect = IsRect(transform);
    if (value.IsMap()) {
        if (!isRect) value.Fail("this object is not an interface rectangle");
        stage.current = &object;
        // position, rotation and scale are passed over here, since they are keys of the object
        // itself. Required fields are not checked, because the transform already exists with its
        // values.
        LoadFields(ExactType(transform), dynamic_cast<void*>(&transform), value, stage,
                   {"position", "rotation", "scale"}, false);
        transform.SetLocalPosition(transform.localPosition());  // the fields were written directly
        return;
    }
    // A plain yes or no cannot turn one kind into the other; it only has to agree with what the
    // object is.
    if (value.AsBool() != isRect)
        value.Fail(isRect ? "this object is an interface rectangle" : "this object is not an interface rectangle");
}

void Loader::ApplyComponents(SceneObject& object, const Node& list, Stage& stage, Mode mode) {
    list.Expect(Node::Kind::Sequence, "a list of components, each a map with type: and its fields");
    // Counts the entries of each class met so far. If a template has two components of a class and
    // the instance lists three, the first two entries change the existing ones and the third is
    // added. Subclasses are counted apart.
    std::unordered_map<const TypeInfo*, std::size_t> seen;
    for (const Node& entry : list.items()) {
        Try(entry.place(), [&] {
            entry.Expect(Node::Kind::Map, "a component: a map with type: and its fields");
            const Node* typeNode = entry.Find("type");
            if (!typeNode) entry.Fail("a component names its class with type:");
            const TypeInfo& type = ComponentType(typeNode->Text(), typeNode->place());
            Component* target = nullptr;
            if (mode != Mode::New) {
                // The n-th entry of a class meets the n-th component of exactly that class.
                std::size_t wanted = seen[&type]++;
                // The count goes down only when the class matches, as && skips the right side
                // otherwise. With wanted at 1, the first match lowers it to 0 and the second is
                // taken.
                for (const auto& component : object.components())
                    if (Types::OfObject(*component) == &type && wanted-- == 0) {
                        target = component.get();
                        break;
                    }
            }
            const bool fresh = !target;
            // A component added here must be given its required fields, while one that came with
            // the copy already has values; fresh carries that difference to LoadFields.
            if (fresh) {
                if (!type.create) typeNode->Fail(fmt::format("{} cannot be added: it is abstract", type.name));
                target = &ContentAccess::AddComponent(object, type);
            }
            LoadComponent(*target, entry, stage, fresh);
        });
    }
}

void Loader::ApplyChildren(SceneObject& object, const Node& list, Stage& stage, Mode mode) {
    list.Expect(Node::Kind::Sequence, "a list of objects");
    std::vector<SceneObject*> existing;
    // Listed before anything is added, so an entry can only meet a child that was there already,
    // not one made by an earlier entry of the same list.
    for (Transform* child : object.transform().children()) existing.push_back(&child->object());
    std::vector<bool> used(existing.size(), false);
    for (const Node& entry : list.items()) {
        Try(entry.place(), [&] {
            entry.Expect(Node::Kind::Map, kObjectExpected);
            const Node* name = entry.Find("name");
            // An entry that names an existing child changes it; used makes two entries of the same
            // name meet two different children. With template:, without a name or without a match,
            // a new child is made.
            if (mode != Mode::New && name && !entry.Find("template")) {
                for (std::size_t i = 0; i < existing.size(); ++i)
                    if (!used[i] && existing[i]->name() == name->Text()) {
                        used[i] = true;
                        Apply(*existing[i], entry, stage, Mode::Merge, "");
                        return;
                    }
            }
            Make(entry, object.scene(), &object.transform(), stage);
        });
    }
}

void Loader::ApplyOverrides(const Node& map, Stage& stage,
                            const std::function<SceneObject*(std::string_view path, const SourcePlace& place)>& find) {
    Try(map.place(), [&] {
        map.Expect(Node::Kind::Map, "a map from paths to what changes there, such as \"Body/Gun:Weapon\": {damage: 2}");
        for (const auto& [key, value] : map.entries()) {
            const SourcePlace& place = map.KeyPlace(key);
            Try(place, [&, &key = key, &value = value] {
                // "Body/Gun:Weapon" splits into the path Body/Gun, which the caller's find follows
                // from its own starting point, and the class Weapon. Without a class, the value is
                // applied to the object itself.
                auto [path, typeName] = SplitTypeSuffix(key);
                SceneObject* target = find(path, place);
                if (typeName.empty()) {
                    Apply(*target, value, stage, Mode::Merge, "");
                    return;
                }
                // Called for its errors alone: a misspelt class is reported as unknown rather than
                // as missing on the object, and transforms are refused.
                ComponentType(typeName, place);
                Component* component = target->GetByTypeName(typeName);
                if (!component) throw ContentError(place, fmt::format("{} has no {}", target->name(), typeName));
                value.Expect(Node::Kind::Map, "a map of the component's fields");
                if (value.Find("type"))
                    throw ContentError(value.KeyPlace("type"), "the path names the component already");
                LoadComponent(*component, value, stage, false);
            });
        }
    });
}

void Loader::LoadComponent(Component& component, const Node& node, Stage& stage, bool fresh) {
    // References among the fields start from this object, so current is set before a field is
    // loaded.
    stage.current = &component.object();
    // enabled is a state of the component, not an entry in its field table, so it is set here and
    // passed over in LoadFields. Its own Try lets the fields load even when this value is bad.
    if (const Node* enabled = node.Find("enabled"))
        Try(enabled->place(), [&] { ContentAccess::SetEnabled(component, enabled->AsBool()); });
    LoadFields(ExactType(component), dynamic_cast<void*>(&component), node, stage, {"type", "enabled"}, fresh);
}

void Loader::LoadFields(const TypeInfo& type, void* object, const Node& node, Stage& stage,
                        std::initializer_list<std::string_view> skip, bool checkRequired) {
    for (const auto& [key, value] : node.entries()) {
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            const std::string known = FieldList(type, skip);
            // Recorded directly instead of thrown, so the remaining keys are still loaded and
            // checked.
            sink_->errors.emplace_back(node.KeyPlace(key),
                                       fmt::format("unknown field \"{}\" of {}{}", key, type.name,
                                                   known.empty() ? " (it has none)" : " (expected " + known + ")"));
            continue;
        }
        Try(value.place(), [&, &value = value, &key = key] {
            // Written as null, a required field would be empty without saying so.
            if (field->required && value.IsNull())
                value.Fail(fmt::format("required field \"{}\" of {} cannot be null", field->name, type.name));
            void* at = field->address(object);
            // Marked before loading, so a second setting of the same field is refused before it
            // can replace the first.
            stage.MarkLoaded(at, node.KeyPlace(key));
            field->codec->Load(at, value, stage);
        });
    }
    // Only newly made things are held to their required fields; an override names just what it
    // changes.
    if (!checkRequired) return;
    for (const FieldInfo& field : type.fields)
        if (field.required && !node.Find(field.name))
            sink_->errors.emplace_back(node.place(),
                                       fmt::format("missing required field \"{}\" of {}", field.name, type.name));
}

int Loader::LayerOf(const Node& node) {
    const std::string& text = node.Text();
    // Text that begins with a digit or a minus sign is taken as a number, so -1 gets the message
    // about the range rather than the one about unknown names. A layer whose name starts with a
    // digit can therefore be given only by its number here.
    if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) {
        const int layer = node.AsInt();
        if (layer < 0 || layer >= Layers::kCount)
            node.Fail(fmt::format("expected a layer from 0 to {}", Layers::kCount - 1));
        return layer;
    }
    const int layer = content_.LayerNamed(text);
    if (layer < 0) node.Fail(fmt::format("unknown layer \"{}\" (layers are named in layers.yaml)", text));
    return layer;
}

}  // namespace tf
