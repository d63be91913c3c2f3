#pragma once

#include "engine/scene/component.h"
#include "framework/variables/generatable.h"

#include <functional>
#include <string>
#include <vector>

namespace tf {

class Transform;

/// Gives its object's tree private copies of the assets named with a leading "_": when the object
/// is created, every such asset that a component of the tree names (directly, in a list, or through
/// a variable reference) is replaced by one copy made for this object, the same copy wherever the
/// same asset is named. Components are walked through the field table. The walk runs in its
/// `OnCreate`; a component of the tree that wakes before it (by the start-order table) meets the
/// shared assets first.
class GenerateMe : public Component {
public:
    static void Describe(Type<GenerateMe>& type);

    /// What a walk does to a field that holds an asset: an answer replaces the asset, none keeps it.
    using TransformIGen = std::function<IGeneratable*(IGeneratable*)>;
    /// What a walk does to a variable reference; it changes the reference in place.
    using TransformIGenSlot = std::function<void(IGeneratableSlot&)>;

    /// The copy made in this scope for `source`, or none when it was not copied here.
    IGeneratable* GetClone(IGeneratable* source) const;
    /// Joins `gm`'s tree to this scope: it gets this scope's copies (and takes over the tables),
    /// and it does no walk of its own when it is created.
    void AddAsExternalConnection(GenerateMe& gm);
    /// Copies the data of `igs` into every other reference of the scope that uses the same asset.
    void PropagateData(IGeneratableSlot& igs);
    /// Another reference of the scope that uses the same asset as `igs` (the last one in walk
    /// order), or none.
    IGeneratableSlot* FindTrend(IGeneratableSlot& igs);

    /// `CheckComponents` on this object and its descendants, then on each connected tree.
    void RunThroughAll();
    /// `CheckComponents` on `t` and its descendants, each before its own children.
    void RunThroughThis(Transform& t);
    /// Applies the walk's callbacks to the asset and reference fields of every component on `t`.
    void CheckComponents(Transform& t);

    const std::vector<Ref<Asset>>& gens() const { return gens_; }
    const std::vector<Ref<Asset>>& clones() const { return clones_; }

    std::vector<Ref<GenerateMe>> externalConnections;
    bool external = false;  // set once connected to another one: no walk of its own
    TransformIGen transformIGen;
    TransformIGenSlot transformIGenSlot;

protected:
    void OnCreate() override;

private:
    friend class GenerateWalk;

    IGeneratable* CloneIfNeeded(IGeneratable* igen, bool& needed);
    IGeneratable* CreateCloneForIGen(IGeneratable* igenIn);
    void CreateCloneForIGenSlot(IGeneratableSlot& slot);
    void PropagateDataForIGenSlot(IGeneratableSlot& slot);
    void FindTrendDataForIGenSlot(IGeneratableSlot& slot);
    void UseCloningCallbacks();

    // Set for the length of one `PropagateData` or `FindTrend` call only.
    IGeneratableSlot* mySlot_ = nullptr;
    IGeneratableSlot* resSlot_ = nullptr;
    std::string addr0_;               // the field being examined, for log lines
    std::vector<Ref<Asset>> gens_;    // the sources copied so far
    std::vector<Ref<Asset>> clones_;  // their copies, index for index
};

}  // namespace tf
