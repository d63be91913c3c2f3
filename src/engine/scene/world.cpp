/*
 * Carries scenes, objects and components through their life, from waking to destruction. Wake runs
 * OnCreate and OnEnable, and Enable also puts the component on the per-frame lists and queues its
 * OnStart, which RunPendingStarts and Dispatch work through later. Destruction and scene loads
 * asked for by the game are queued, then carried out by RunDestruction and RunSceneLoads. Hooks
 * may change the world while it is being walked, so the loops use copies, Ref handles checked for
 * null, or indices into lists whose entries are blanked instead of erased. The Scenes functions at
 * the end act on World::Current().
 */
#include "engine/scene/world.h"

#include "engine/core/fault.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace tf {
namespace {
// Not owned: the World constructor sets it and the destructor clears it, unless a later World has
// taken its place.
World* current = nullptr;

// Builds the label for fault reports, such as "Door.OnStart on Gate" for a Door component on an
// object named Gate.
std::string Where(const Component& component, const char* hook) {
    return fmt::format("{}.{} on {}", component.TypeName(), hook, component.object().name());
}

/// Where a component stands in the per-frame lists: the start-order table first, then creation, so
/// that the order stays the same however often a component is disabled and enabled again.
struct ListKey {
    int order;
    std::uint64_t sequence;
    // The defaulted comparison goes through the fields in the order they are declared, so order
    // must stay above sequence: {-5, 9} comes before {0, 2}, and that before {0, 7}.
    auto operator<=>(const ListKey&) const = default;
};

// The sort is stable, so components with equal start order keep the order they came in. A type
// without TypeInfo counts as order 0. With orders A 0, B -10 and C 0 the result is B, A, C.
void SortByOrder(std::vector<Component*>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Component* a, const Component* b) {
        const TypeInfo* ta = Types::OfObject(*a);
        const TypeInfo* tb = Types::OfObject(*b);
        return (ta ? ta->startOrder : 0) < (tb ? tb->startOrder : 0);
    });
}
}  // namespace

// Handles are counted up before use, so the first is 1 and 0 stays free for "no scene". The
// template scene is kept outside scenes_, which hides it from Count, At, ByName and Broadcast; the
// persistent scene is inside scenes_ and is skipped by pointer where needed.
World::World() : frameList_(Component::kFrameHook), stepList_(Component::kStepHook), lateList_(Component::kLateHook) {
    current = this;
    templates_ = std::make_unique<Scene>();
    templates_->handle_ = ++nextHandle_;
    templates_->name_ = "[templates]";
    templates_->asleep_ = true;
    templates_->loaded_ = true;
    persistent_ = &NewScene("DontDestroyOnLoad", "", -1);
}

World::~World() {
    // Runs while current is still set, because OnDisable and OnDestroy hooks may call
    // World::Current(), which throws without a world.
    DestroyEverything();
    if (current == this) current = nullptr;
}

World& World::Current() {
    if (!current) throw std::logic_error("no world: the application has not started");
    return *current;
}

// The returned reference stays good when scenes_ grows, since the vector holds pointers and the
// Scene itself does not move. An empty path falls back to the name, which is read from the scene
// because the argument has been moved from by then.
Scene& World::NewScene(std::string name, std::string path, int buildIndex) {
    auto scene = std::make_unique<Scene>();
    scene->handle_ = ++nextHandle_;
    scene->name_ = std::move(name);
    scene->path_ = path.empty() ? scene->name_ : std::move(path);
    scene->buildIndex_ = buildIndex;
    scene->loaded_ = true;
    Scene& made = *scene;
    scenes_.push_back(std::move(scene));
    return made;
}

Scene& World::CreateScene(std::string name) {
    // Looked up first, because name is moved away on the next line.
    const int index = Scenes::BuildIndexOf(name);
    Scene& scene = NewScene(std::move(name), "", index);
    if (!active_) SetActiveScene(&scene);
    return scene;
}

Scene* World::Find(SceneId id) const {
    for (const auto& scene : scenes_)
        if (scene->handle_ == id.handle) return scene.get();
    // Templates can be found by id as well, so callers that must not touch them check asleep() on
    // the result.
    if (templates_ && templates_->handle_ == id.handle) return templates_.get();
    return nullptr;
}

// Walks parent before children and leaves out the whole subtree of an inactive or doomed object.
// It looks at activeSelf_ only, so the caller must know that the ancestors are active.
void World::CollectWake(SceneObject& object, std::vector<Component*>& out) {
    if (!object.activeSelf_ || object.destroyQueued_) return;
    for (const auto& component : object.components_)
        if (!component->destroyQueued_) out.push_back(component.get());
    for (Transform* child : object.transform_->children_) CollectWake(child->object(), out);
}

// Collects the subtree first and calls hooks afterwards, so objects added by a hook are not part
// of this round. OnCreate and OnEnable run back to back for one component before the next one gets
// its OnCreate.
void World::Wake(SceneObject& root) {
    if (!root.activeInHierarchy()) return;
    std::vector<Component*> order;
    CollectWake(root, order);
    SortByOrder(order);
    // OnCreate or OnEnable may destroy components further down the list, so they are held by Ref
    // and looked up again before use.
    std::vector<Ref<Component>> refs(order.begin(), order.end());
    for (const Ref<Component>& ref : refs) {
        Component* component = ref.get();
        // An earlier hook may have deactivated or destroyed this one.
        if (!component || component->destroyQueued_ || !component->object().activeInHierarchy()) continue;
        if (!component->awake_) {
            // Set before the hook, so that a nested Wake from inside OnCreate does not call it a
            // second time.
            component->awake_ = true;
            Guarded(Where(*component, "OnCreate"), [&] { component->OnCreate(); });
        }
        // OnCreate itself may have destroyed, disabled or deactivated its component, so the
        // conditions are checked afresh.
        component = ref.get();
        if (component && component->enabled_ && !component->destroyQueued_ && component->object().activeInHierarchy())
            Enable(*component);
    }
}

// Does nothing if OnEnable has already been called without an OnDisable since. The flag is set
// before the hook, so a Disable made from inside OnEnable still finds the component enabled and
// calls OnDisable.
void World::Enable(Component& component) {
    if (component.enabledCalled_) return;
    component.enabledCalled_ = true;
    Track(component);
    // startPending_ keeps a component that is enabled, disabled and enabled again before its start
    // from being queued twice.
    if (!component.started_ && !component.startPending_) {
        component.startPending_ = true;
        pendingStarts_.push_back(&component);
    }
    Guarded(Where(component, "OnEnable"), [&] { component.OnEnable(); });
}

// Leaves the component in the hook lists and in pendingStarts_. Dispatch and RunPendingStarts drop
// it when they next come across it, so switching off and on again in between costs no new sorting.
void World::Disable(Component& component) {
    if (!component.enabledCalled_) return;
    component.enabledCalled_ = false;
    Guarded(Where(component, "OnDisable"), [&] { component.OnDisable(); });
}

void World::Deactivate(SceneObject& root) {
    // `root` is already inactive: visit what was active below it.
    std::vector<Component*> order;
    const bool was = root.activeSelf_;
    // CollectWake turns back at an inactive object, so the flag is raised for the walk and put
    // back before hooks run. Objects below that are inactive themselves are left out; they were
    // off already.
    root.activeSelf_ = true;
    CollectWake(root, order);
    root.activeSelf_ = was;
    for (Component* component : order) {
        if (component->awake_) Disable(*component);
        routines_.StopAll(*component);
    }
}

void World::Track(Component& component) {
    // Every enabled component is listed for the three per-frame hooks; one that does not override
    // a hook drops out of that list the first time the hook is called.
    for (HookList* list : {&frameList_, &stepList_, &lateList_}) {
        // listed_ holds one bit for each list. A component disabled and enabled between two
        // dispatches still has its bit, and its old place, so it is not added again.
        if ((component.hookMissing_ & list->hook) || (component.listed_ & list->hook)) continue;
        component.listed_ |= list->hook;
        list->items.push_back(&component);
    }
}

// sorted has to go back to 0 together with the items, since Order uses it as an offset into them.
void World::HookList::Clear() {
    items.clear();
    sorted = 0;
    holes = false;
}

// Brings the list into ListKey order before a dispatch. Without holes or newcomers it returns
// without sorting.
void World::Order(HookList& list) {
    std::vector<Component*>& items = list.items;
    if (list.holes) {
        // Close the holes in the ordered part and in the newcomers alike, keeping both apart.
        const auto tail = items.begin() + static_cast<std::ptrdiff_t>(list.sorted);
        const auto orderedEnd = std::remove(items.begin(), tail, nullptr);
        const auto tailEnd = std::remove(tail, items.end(), nullptr);
        // Moves the newcomers down against the ordered part and cuts off the rest. With items A,
        // null, C, D, null and sorted 3, the parts shrink to A, C and D; D moves to index 2, the
        // list becomes A, C, D and sorted becomes 2.
        items.erase(std::move(tail, tailEnd, orderedEnd), items.end());
        list.sorted = static_cast<std::size_t>(orderedEnd - items.begin());
        list.holes = false;
    }
    if (list.sorted == items.size()) return;
    // Only the newcomers are sorted, then merged into the ordered part.
    auto key = [](const Component* component) {
        const TypeInfo* type = Types::OfObject(*component);
        return ListKey{type ? type->startOrder : 0, component->sequence_};
    };
    auto before = [&key](const Component* a, const Component* b) { return key(a) < key(b); };
    const auto tail = items.begin() + static_cast<std::ptrdiff_t>(list.sorted);
    // The creation sequence breaks ties, so this sort need not be stable, and a component that
    // dropped out and came back is merged into its former place.
    std::sort(tail, items.end(), before);
    std::inplace_merge(items.begin(), tail, items.end(), before);
    list.sorted = items.size();
}

// Calls one hook on the listed components. Entries are set to null and never erased here, so the
// indices hold while hooks run; Order closes the holes at the next dispatch.
void World::Dispatch(HookList& list) {
    Order(list);
    const std::uint8_t hook = list.hook;
    const char* name = hook == Component::kFrameHook  ? "OnFrame"
                       : hook == Component::kStepHook ? "OnStep"
                                                      : "OnLateFrame";
    // By index and up to the size at the start: a hook may list more, which wait for the next call.
    const std::size_t end = list.items.size();
    for (std::size_t i = 0; i < end; ++i) {
        Component* component = list.items[i];
        if (!component) continue;
        // This is where a disabled component leaves the list. Clearing its bit lets Track list it
        // again when it is next enabled.
        if (!component->enabledCalled_ || component->destroyQueued_ || (component->hookMissing_ & hook)) {
            component->listed_ &= static_cast<std::uint8_t>(~hook);
            list.items[i] = nullptr;
            list.holes = true;
            continue;
        }
        // The label from Where is formatted only when a hook throws, not for each call in each
        // frame. A hook that throws is reported and the loop goes on with the next component.
        try {
            if (hook == Component::kFrameHook)
                component->OnFrame();
            else if (hook == Component::kStepHook)
                component->OnStep();
            else
                component->OnLateFrame();
        } catch (...) {
            faults::ReportCurrentException(Where(*component, name));
        }
        // The slot is read again because Purge may have blanked it during the hook, in which case
        // the old pointer must not be used.
        if (Component* after = list.items[i]; after && (after->hookMissing_ & hook)) {
            after->listed_ &= static_cast<std::uint8_t>(~hook);
            list.items[i] = nullptr;
            list.holes = true;
        }
    }
}

// Swaps the queue out first, so components enabled by an OnStart hook wait for the next call. The
// batch is held by Ref because Purge clears pendingStarts_ but cannot reach this copy.
void World::RunPendingStarts() {
    if (pendingStarts_.empty()) return;
    std::vector<Component*> batch;
    batch.swap(pendingStarts_);
    SortByOrder(batch);
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (const Ref<Component>& ref : refs) {
        Component* component = ref.get();
        if (!component) continue;
        // Cleared before the checks below, so that a component skipped for being disabled can be
        // queued again by Enable.
        component->startPending_ = false;
        if (component->started_ || component->destroyQueued_) continue;
        if (!component->enabledCalled_) continue;  // disabled before its start; it starts when enabled again
        component->started_ = true;
        Guarded(Where(*component, "OnStart"), [&] { component->OnStart(); });
    }
}

void World::RunStepHooks() {
    Dispatch(stepList_);
}
void World::RunFrameHooks() {
    Dispatch(frameList_);
}
void World::RunLateHooks() {
    Dispatch(lateList_);
}

// Gathers the enabled components before calling anything, so hooks may create or destroy objects.
// The order follows the scenes and their objects, not the start order.
void World::Broadcast(const std::function<void(Component&)>& hook) {
    std::vector<Ref<Component>> live;
    for (const auto& scene : scenes_)
        for (const auto& [key, object] : scene->objects_)
            for (const auto& component : object->components_)
                if (component->enabledCalled_) live.emplace_back(component.get());
    for (const Ref<Component>& ref : live)
        if (Component* component = ref.get()) Guarded(component->DebugName(), [&] { hook(*component); });
}

// Marks the target and queues it; RunDestruction does the work. A second request for the same
// target is ignored, and so is one for a Transform alone, since the object's place in the
// hierarchy depends on it.
void World::QueueDestroy(Object& target) {
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        if (object->destroyQueued_) return;
        object->destroyQueued_ = true;
        object->MarkDestroyRequested();
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        if (component->destroyQueued_ || component == component->object_->transform_) return;
        // The frame's lists pass over it from now on; its OnDisable and OnDestroy come at the end of
        // the frame, as for a whole object.
        component->destroyQueued_ = true;
        component->MarkDestroyRequested();
    } else {
        return;  // assets live for the run
    }
    destroyQueue_.emplace_back(&target);
}

// Must run before a component is freed, because the hook lists and pendingStarts_ hold raw
// pointers. The list entries are blanked, not erased, as Dispatch may be in the middle of that
// list.
void World::Purge(Component& component) {
    for (HookList* list : {&frameList_, &stepList_, &lateList_}) {
        if (!(component.listed_ & list->hook)) continue;
        std::replace(list->items.begin(), list->items.end(), &component, static_cast<Component*>(nullptr));
        list->holes = true;
    }
    component.listed_ = 0;
    std::erase(pendingStarts_, &component);
}

void World::DestroyComponentNow(Component& component) {
    // A component that never woke gets neither OnDisable nor OnDestroy.
    if (component.awake_) {
        Disable(component);
        Guarded(Where(component, "OnDestroy"), [&] { component.OnDestroy(); });
    }
    routines_.StopAll(component);
    // Comes after the hooks, so that it also removes whatever listing they caused.
    Purge(component);
    SceneObject& owner = *component.object_;
    // Frees the component, so the reference must not be used after this.
    std::erase_if(owner.components_, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void World::DestroyNow(SceneObject& object) {
    // Children first, then the object itself; hooks may queue more destruction, handled next pass.
    object.destroyQueued_ = true;
    object.MarkDestroyRequested();
    // A copy, because DestroyNow takes the child out of children_ as it goes.
    std::vector<Transform*> children = object.transform_->children_;
    for (Transform* child : children) DestroyNow(child->object());
    // By index: a hook may add components, which never wake on an object that is going.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* component = object.components_[i].get();
        component->MarkDestroyRequested();
        component->destroyQueued_ = true;
        if (component->awake_) {
            Disable(*component);
            Guarded(Where(*component, "OnDestroy"), [&] { component->OnDestroy(); });
        }
        routines_.StopAll(*component);
        Purge(*component);
    }
    // Children that those hooks made or moved here have never woken here; they go too.
    while (!object.transform_->children_.empty()) DestroyNow(object.transform_->children_.back()->object());
    // Last of all the object leaves its sibling list and its scene. DestroyAll relies on the first
    // to empty roots_; the second frees the object, so nothing may touch it afterwards.
    Scene& scene = *object.scene_;
    std::erase(object.SiblingList(), object.transform_);
    scene.objects_.erase(&object);
}

void World::RunDestruction() {
    const double now = Time::time();
    // The index stands still when an entry is erased, as the next one slides into its place. At
    // time 5, entries due at 4, 5 and 6 lose the first two, and only those are queued for this
    // pass.
    for (std::size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].at <= now) {
            if (Object* target = delayed_[i].target.get()) QueueDestroy(*target);
            delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // OnDestroy hooks may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        for (const Ref<Object>& ref : batch) {
            Object* target = ref.get();
            // Already gone, for instance as a child of an object destroyed earlier in the batch.
            if (!target) continue;
            if (auto* object = dynamic_cast<SceneObject*>(target))
                DestroyNow(*object);
            else if (auto* component = dynamic_cast<Component*>(target))
                DestroyComponentNow(*component);
        }
    }
}

// Marks the roots as doomed before destroying the first, so its hooks see the others as going too.
// The outer loop picks up roots that hooks add meanwhile.
void World::DestroyAll(Scene& scene) {
    // Objects that the hooks put into this scene meanwhile never wake, so the passes come to an end.
    scene.unloading_ = true;
    while (!scene.roots_.empty()) {
        std::vector<Transform*> roots = scene.roots_;
        for (Transform* root : roots) {
            root->object().destroyQueued_ = true;
            root->object().MarkDestroyRequested();
        }
        for (Transform* root : roots) DestroyNow(root->object());
    }
}

void World::UnloadNow(Scene& scene) {
    DestroyAll(scene);
    scene.loaded_ = false;
    // Id and active state are read now, because the scene is freed before they are needed.
    const SceneId id = scene.id();
    const bool wasActive = active_ == &scene;
    std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    if (wasActive) {
        // Cleared first, since SetActiveScene reads the id of the active scene and this one no
        // longer exists. Listeners therefore get an empty id as the previous scene. If only the
        // persistent scene is left, no scene is active.
        active_ = nullptr;
        for (const auto& other : scenes_)
            if (other.get() != persistent_) {
                SetActiveScene(other.get());
                break;
            }
    }
    sceneUnloaded_.Invoke(id);
}

// Null means no active scene and is passed on as an empty id. Setting the scene that is already
// active raises no event.
void World::SetActiveScene(Scene* scene) {
    if (scene == active_) return;
    const SceneId previous = active_ ? active_->id() : SceneId{};
    active_ = scene;
    activeSceneChanged_.Invoke(previous, scene ? scene->id() : SceneId{});
}

void World::LoadNow(Request& request) {
    int index = -1;
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == request.name) index = static_cast<int>(i);
    // The new scene is built before the old ones go, so that a missing or broken one leaves the game
    // where it was. Its objects sleep until it is done, so nothing of it runs before the old scenes go.
    Scene& scene = NewScene(request.name, request.name, index);
    bool built = false;
    scene.building_ = true;
    bool threw = false;
    if (builder_ && !request.name.empty()) {
        try {
            built = builder_(request.name, scene);
        } catch (...) {
            threw = true;
            faults::ReportCurrentException(fmt::format("loading scene {}", request.name));
        }
    }
    scene.building_ = false;
    if (!built) {
        // A scene whose content is broken has been reported already; only a missing one is said here.
        if (!threw && request.name.empty() && request.buildIndex >= 0)
            faults::Report("scene load", fmt::format("there is no scene at build index {} (the build list holds {})",
                                                     request.buildIndex, buildList_.size()));
        else if (!threw)
            faults::Report("scene load", fmt::format("there is no scene named {}", request.name));
        // Takes away whatever the builder had made before it failed. The operation is still marked
        // done, so code waiting for it can go on.
        UnloadNow(scene);
        if (request.operation) {
            request.operation->done_ = true;
            request.operation->completed.Invoke();
        }
        return;
    }
    if (request.mode == LoadMode::Single) {
        // It stands aside while the old scenes go, out of reach of their last hooks.
        auto at = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
        std::unique_ptr<Scene> kept = std::move(*at);
        scenes_.erase(at);
        std::vector<Scene*> old;
        for (const auto& other : scenes_)
            if (other.get() != persistent_) old.push_back(other.get());
        // With no active scene, UnloadNow does not promote the next old scene, which would soon go
        // as well, or raise an event for it.
        active_ = nullptr;
        for (Scene* other : old) UnloadNow(*other);
        // A hook may have made a scene active during the unloading. After this reset the new scene
        // takes over from an empty id.
        active_ = nullptr;
        scenes_.push_back(std::move(kept));
    }
    // Done before waking, so OnCreate hooks already see the new scene as active. An additive load
    // takes over only when nothing is active.
    if (request.mode == LoadMode::Single || !active_) SetActiveScene(&scene);
    std::vector<Transform*> roots = scene.roots_;
    // Roots wake one after another, so start order ranks components within one root here. OnStart
    // comes later, in RunPendingStarts, which sorts its whole batch.
    for (Transform* root : roots) Wake(root->object());
    sceneLoaded_.Invoke(scene.id(), request.mode);
    if (request.operation) {
        request.operation->progress_ = 1;
        request.operation->done_ = true;
        request.operation->completed.Invoke();
    }
}

// Plain loads are due at once. An asynchronous request made in frame 10 is put off while the frame
// count is 10 and becomes due in frame 11.
bool World::RunSceneLoads() {
    // Loads asked for while loading (the core scene after a level) are done in the same pass.
    const std::uint64_t frame = Time::frameCount();
    bool any = false;
    // The limit of 64 passes stops scenes that keep asking for further loads from holding the
    // frame forever; what remains waits for the next call.
    for (int guard = 0; guard < 64 && !requests_.empty(); ++guard) {
        std::vector<Request> later;
        std::vector<Request> batch;
        // Hooks add to requests_ while the batch runs, so the references into the batch stay
        // valid.
        batch.swap(requests_);
        for (Request& request : batch) {
            if (request.operation && request.frame >= frame) {
                later.push_back(std::move(request));
                continue;
            }
            // Nothing is built while activation is held back. The operation shows 0.9 and is
            // looked at again in the next call.
            if (request.operation && !request.operation->allowSceneActivation) {
                request.operation->progress_ = 0.9f;
                later.push_back(std::move(request));
                continue;
            }
            any = true;
            if (request.kind == Request::Kind::Unload) {
                // The scene is looked up by id only now, as an earlier request may have unloaded
                // it; the operation completes either way.
                if (Scene* scene = Find(request.scene)) UnloadNow(*scene);
                request.operation->progress_ = 1;
                request.operation->done_ = true;
                request.operation->completed.Invoke();
            } else {
                LoadNow(request);
            }
        }
        // Without new requests the postponed ones go back and the pass ends. Otherwise they join
        // behind the new ones for another round.
        if (requests_.empty()) {
            requests_.swap(later);
            break;
        }
        for (Request& request : later) requests_.push_back(std::move(request));
    }
    return any;
}

// Routines stop first, so none runs on during the teardown. Requests that the last hooks queue are
// dropped, not carried out. A second run, as when the destructor follows an explicit call, finds
// no scenes left.
void World::DestroyEverything() {
    routines_.StopEverything();
    std::vector<Scene*> all;
    for (const auto& scene : scenes_) all.push_back(scene.get());
    active_ = nullptr;
    for (Scene* scene : all) DestroyAll(*scene);
    scenes_.clear();
    persistent_ = nullptr;
    if (templates_) DestroyAll(*templates_);
    destroyQueue_.clear();
    pendingStarts_.clear();
    frameList_.Clear();
    stepList_.Clear();
    lateList_.Clear();
}

// Scene ids and the game's view of loading.

bool SceneId::IsValid() const {
    // The test for 0 comes first, so an empty id can be checked even when no world exists.
    return handle != 0 && World::Current().Find(*this) != nullptr;
}

const std::string& SceneId::name() const {
    // Gives the returned reference something lasting to point to when the scene is gone.
    static const std::string none;
    const Scene* scene = World::Current().Find(*this);
    return scene ? scene->name() : none;
}

const std::string& SceneId::path() const {
    static const std::string none;
    const Scene* scene = World::Current().Find(*this);
    return scene ? scene->path() : none;
}

int SceneId::buildIndex() const {
    const Scene* scene = World::Current().Find(*this);
    // -1 stands both for a scene that is gone and for one outside the build list.
    return scene ? scene->buildIndex() : -1;
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> objects;
    for (Transform* root : roots_) objects.push_back(&root->object());
    return objects;
}

SceneId Scenes::Active() {
    World& world = World::Current();
    return world.active_ ? world.active_->id() : SceneId{};
}

bool Scenes::SetActive(SceneId id) {
    World& world = World::Current();
    Scene* scene = world.Find(id);
    // Neither the templates, which are asleep, nor the persistent scene can be made active.
    if (!scene || scene->asleep() || scene == world.persistent_) return false;
    world.SetActiveScene(scene);
    return true;
}

int Scenes::Count() {
    int count = 0;
    for (const auto& scene : World::Current().scenes_)
        if (scene.get() != World::Current().persistent_) ++count;
    return count;
}

// Skips the persistent scene just as Count does, so valid indices run from 0 to Count() - 1. With
// the persistent scene, A and B loaded, At(1) is B, and At(2) or At(-1) is an empty id.
SceneId Scenes::At(int index) {
    int at = 0;
    for (const auto& scene : World::Current().scenes_) {
        if (scene.get() == World::Current().persistent_) continue;
        if (at++ == index) return scene->id();
    }
    return {};
}

SceneId Scenes::ByName(std::string_view name) {
    for (const auto& scene : World::Current().scenes_)
        if (scene->name() == name) return scene->id();
    return {};
}

// Only queues the request. Without an operation it is not held back by the frame check, so the
// next RunSceneLoads carries it out.
void Scenes::Load(std::string_view name, LoadMode mode) {
    World& world = World::Current();
    world.requests_.push_back(World::Request{World::Request::Kind::Load, std::string(name), mode, {}, nullptr, 0});
}

void Scenes::Load(int buildIndex, LoadMode mode) {
    World& world = World::Current();
    // The index travels along with the name, so that LoadNow can report it when NameAt found
    // nothing.
    world.requests_.push_back(
        World::Request{World::Request::Kind::Load, NameAt(buildIndex), mode, {}, nullptr, 0, buildIndex});
}

std::shared_ptr<AsyncOperation> Scenes::LoadAsync(std::string_view name, LoadMode mode) {
    World& world = World::Current();
    auto operation = std::make_shared<AsyncOperation>();
    world.requests_.push_back(
        World::Request{World::Request::Kind::Load, std::string(name), mode, {}, operation, Time::frameCount()});
    return operation;
}

std::shared_ptr<AsyncOperation> Scenes::LoadAsync(int buildIndex, LoadMode mode) {
    World& world = World::Current();
    auto operation = std::make_shared<AsyncOperation>();
    world.requests_.push_back(World::Request{
        World::Request::Kind::Load, NameAt(buildIndex), mode, {}, operation, Time::frameCount(), buildIndex});
    return operation;
}

// Returns null when there is nothing that may be unloaded, so callers must check the result before
// waiting on it.
std::shared_ptr<AsyncOperation> Scenes::UnloadAsync(SceneId id) {
    World& world = World::Current();
    Scene* scene = world.Find(id);
    if (!scene || scene == world.persistent_ || scene->asleep()) return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    world.requests_.push_back(
        World::Request{World::Request::Kind::Unload, "", LoadMode::Single, id, operation, Time::frameCount()});
    return operation;
}

int Scenes::BuildIndexOf(std::string_view name) {
    const auto& list = World::Current().buildList_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

// An index out of range gives an empty name, which LoadNow does not pass to the builder. Load(7)
// with three scenes in the list thus ends in a report naming index 7 and a list of 3.
std::string Scenes::NameAt(int buildIndex) {
    const auto& list = World::Current().buildList_;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
    return list[static_cast<std::size_t>(buildIndex)];
}

int Scenes::BuildCount() {
    return static_cast<int>(World::Current().buildList_.size());
}

Event<SceneId, SceneId>& Scenes::activeSceneChanged() {
    return World::Current().activeSceneChanged_;
}
Event<SceneId, LoadMode>& Scenes::sceneLoaded() {
    return World::Current().sceneLoaded_;
}
Event<SceneId>& Scenes::sceneUnloaded() {
    return World::Current().sceneUnloaded_;
}

}  // namespace tf
