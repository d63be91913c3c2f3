/*
 * Gives an object tree its own copies of the shared assets whose names start with an underscore. A
 * walk over the described fields of the tree's components, and of connected trees, hands
 * references and slots to two callbacks. Those callbacks decide what a walk does: clone assets,
 * copy one slot's data to its fellows, or find a fellow slot. They are members, as is the slot
 * being compared, so each operation installs its own before walking. The parallel lists `gens_`
 * and `clones_` make an asset met twice resolve to the same copy.
 */
#include "framework/variables/generate_me.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/dlog.h"
#include "framework/extensions/helper.h"

#include <fmt/format.h>

namespace tf {

namespace {

IGeneratable* AsGeneratable(Object* object) {
    return dynamic_cast<IGeneratable*>(object);
}

int IndexOf(const std::vector<Ref<Asset>>& list, const Asset* asset) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == asset) return static_cast<int>(i);
    return -1;
}

// Whether a reference field is declared with a class of cloneable assets.
bool DeclaresGeneratable(const RefTarget& target) {
    if (!target.isAsset) return false;
    // The field's declared class decides, not the object it holds, so a field declared as a plain
    // Asset is passed over even while it refers to a cloneable one.
    const TypeInfo* declared = Types::Find(target.type);
    const TypeInfo* generatable = Types::Of<GeneratableAsset>();
    return declared && generatable && declared->IsA(*generatable);
}

}  // namespace

/// Walks one component's fields with a GenerateMe's callbacks: fields that hold cloneable assets or
/// references, and lists of them. Value objects (those deriving FieldStruct) are not looked into;
/// the fields of plain value objects are walked as the holder's own.
class GenerateWalk final : public FieldVisitor {
public:
    GenerateWalk(GenerateMe& owner, std::string field) : owner_(owner), field_(std::move(field)) {}

    void OnRef(const RefSlot& slot) override {
        // Depth 0 is a field of its own and depth 1 an element of a list; lists inside lists are
        // left alone.
        if (depth_ > 1 || !DeclaresGeneratable(*slot.target)) return;
        if (depth_ == 1) owner_.addr0_ = fmt::format("{} [{}]", field_, index_);
        // Empty while data is propagated or a slot is searched for, so those walks change no plain
        // references.
        if (!owner_.transformIGen) return;
        IGeneratable* answer = owner_.transformIGen(AsGeneratable(slot.get(slot.value)));
        Object* replacement = AsAsset(answer);
        // A null answer means the asset is not to be cloned, and the field then keeps what it had.
        if (replacement && slot.target->accepts(replacement)) slot.set(slot.value, replacement);
    }
    bool OnStruct(FieldStruct& value) override {
        if (depth_ <= 1 && owner_.transformIGenSlot)
            if (auto* slot = dynamic_cast<IGeneratableSlot*>(&value)) owner_.transformIGenSlot(*slot);
        return false;
    }
    void OnListBegin(std::size_t) override { ++depth_; }
    void OnListElement(std::size_t index) override { index_ = index; }
    void OnListEnd() override { --depth_; }

private:
    GenerateMe& owner_;
    std::string field_;
    int depth_ = 0;
    std::size_t index_ = 0;
};

void GenerateMe::Describe(Type<GenerateMe>& type) {
    type.Field("externalConnections", &GenerateMe::externalConnections);
    type.Field("external", &GenerateMe::external);
}

void GenerateMe::OnCreate() {
    DLog::Log({DLog::Level::Normal, this, ""}, "GenerateMe started for {}", object().name());
    // An external tree is walked by the GenerateMe it was connected to; walking it here as well
    // would make a second set of copies that the two trees do not share.
    if (external) return;
    UseCloningCallbacks();
    RunThroughAll();
}

void GenerateMe::UseCloningCallbacks() {
    transformIGen = [this](IGeneratable* igen) { return CreateCloneForIGen(igen); };
    transformIGenSlot = [this](IGeneratableSlot& slot) { CreateCloneForIGenSlot(slot); };
}

IGeneratable* GenerateMe::GetClone(IGeneratable* source) const {
    // An entry in `gens_` is the source of the clone at the same index in `clones_`. The result is
    // null for an asset that was not cloned here.
    const int index = IndexOf(gens_, AsAsset(source));
    return index < 0 ? nullptr : AsGeneratable(clones_[static_cast<std::size_t>(index)].get());
}

void GenerateMe::AddAsExternalConnection(GenerateMe& gm) {
    externalConnections.push_back(Ref<GenerateMe>(gm));
    gm.externalConnections.push_back(Ref<GenerateMe>(*this));
    gm.external = true;
    UseCloningCallbacks();
    // Walks the other tree with this object's callbacks and lists, so a "_Health" already cloned
    // here resolves to the same clone there. The lists are handed over afterwards, to include
    // clones made by this walk; they are copies, so later additions on one side do not reach the
    // other.
    RunThroughThis(gm.transform());
    gm.clones_ = clones_;
    gm.gens_ = gens_;
}

void GenerateMe::PropagateData(IGeneratableSlot& igs) {
    transformIGen = nullptr;
    mySlot_ = &igs;
    transformIGenSlot = [this](IGeneratableSlot& slot) { PropagateDataForIGenSlot(slot); };
    RunThroughAll();
    // Cleared because the callback stays installed after the walk; without a source slot it
    // returns at once and does not read a stale pointer.
    mySlot_ = nullptr;
}

IGeneratableSlot* GenerateMe::FindTrend(IGeneratableSlot& igs) {
    resSlot_ = nullptr;
    mySlot_ = &igs;
    transformIGen = nullptr;
    transformIGenSlot = [this](IGeneratableSlot& slot) { FindTrendDataForIGenSlot(slot); };
    RunThroughAll();
    mySlot_ = nullptr;
    // Each match overwrites the one before, so this is the last matching slot in walk order, or
    // null. It points into a component's field and is valid only as long as that component.
    IGeneratableSlot* found = resSlot_;
    resSlot_ = nullptr;
    return found;
}

void GenerateMe::RunThroughAll() {
    RunThroughThis(transform());
    // A copy: a callback may connect further trees while this walk runs.
    const std::vector<Ref<GenerateMe>> connections = externalConnections;
    // Only direct connections are walked, not the connections of those. Connected trees list each
    // other, so following the links further would go round without end.
    for (const Ref<GenerateMe>& connection : connections)
        if (GenerateMe* other = connection.get()) RunThroughThis(other->transform());
}

void GenerateMe::RunThroughThis(Transform& t) {
    CheckComponents(t);
    Helper::RunActionToAllChildren(t, [this](Transform& child) { CheckComponents(child); });
}

void GenerateMe::CheckComponents(Transform& t) {
    DLog::Log({DLog::Level::Normal, this, ""}, "Entering the {}.{}", object().name(), t.object().name());
    // Listed first: the walk may add components (a copy's own), which wait for the next walk.
    std::vector<Component*> components;
    for (const auto& component : t.object().components()) components.push_back(component.get());
    for (Component* component : components) {
        const TypeInfo* type = Types::OfObject(*component);
        if (!type) continue;
        // Casting to void* gives the address of the most derived object, which is what the field
        // table of the component's runtime type is applied to; the Component base may lie at
        // another address.
        void* base = dynamic_cast<void*>(component);
        for (const FieldInfo& field : type->fields) {
            // Rebuilt for each field because the walk overwrites it with list indices, as in
            // "Orc.Arm.Weapon [2]". It only labels the log lines.
            addr0_ = fmt::format("{}.{}.{}", object().name(), t.object().name(), type->name);
            GenerateWalk walk(*this, addr0_);
            field.codec->Visit(field.address(base), walk);
        }
    }
}

IGeneratable* GenerateMe::CloneIfNeeded(IGeneratable* igen, bool& needed) {
    needed = false;
    Asset* asset = AsAsset(igen);
    if (!asset) return nullptr;
    const std::string& name = asset->name();
    // The underscore is the mark for cloning: "_Health" is copied per object, "Health" stays
    // shared, and an unnamed asset counts as unmarked.
    if (name.empty() || name.front() != '_') return nullptr;
    IGeneratable* answer = nullptr;
    if (const int index = IndexOf(gens_, asset); index >= 0) {
        answer = AsGeneratable(clones_[static_cast<std::size_t>(index)].get());
        DLog::Log({DLog::Level::Normal, this, ""}, "{} gets existing clone reference", addr0_);
    } else {
        answer = igen->GetClone(object().name());
        // Both lists must grow together, or the index found in one would pick the wrong entry in
        // the other.
        clones_.push_back(Ref<Asset>(AsAsset(answer)));
        gens_.push_back(Ref<Asset>(asset));
        DLog::Log({DLog::Level::Normal, this, ""}, "{} gets new clone!", addr0_);
    }
    needed = true;
    return answer;
}

IGeneratable* GenerateMe::CreateCloneForIGen(IGeneratable* igenIn) {
    bool needed = false;
    IGeneratable* answer = CloneIfNeeded(igenIn, needed);
    return needed ? answer : nullptr;
}

void GenerateMe::CreateCloneForIGenSlot(IGeneratableSlot& slot) {
    if (!slot.UsesRef()) return;
    bool needed = false;
    IGeneratable* answer = CloneIfNeeded(slot.GetRef(), needed);
    // SetRef with null would empty the slot, so an asset that needs no clone must not reach it.
    if (needed) slot.SetRef(answer);
}

void GenerateMe::PropagateDataForIGenSlot(IGeneratableSlot& slot) {
    // Skips the source itself and slots that hold a value of their own, which share no asset with
    // it.
    if (!mySlot_ || &slot == mySlot_ || !slot.UsesRef()) return;
    if (slot.GetRef() == mySlot_->GetRef()) slot.SetData(*mySlot_);
}

void GenerateMe::FindTrendDataForIGenSlot(IGeneratableSlot& slot) {
    if (!mySlot_ || &slot == mySlot_ || !slot.UsesRef()) return;
    if (slot.GetRef() == mySlot_->GetRef()) resSlot_ = &slot;
}

}  // namespace tf
