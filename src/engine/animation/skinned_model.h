#pragma once

#include "engine/animation/skeleton.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"

#include <string>
#include <vector>

namespace tf {

template <class T>
class Type;

/// One shape of a skinned model: a model part that follows one bone, placed in that bone's space.
struct SkinnedModelPart : ModelPart {
    static void Describe(Type<SkinnedModelPart>& type);

    std::string bone;
};

/// A figure's body as content describes it: low-poly primitive parts, each riding on a bone of a
/// skeleton, built on first use into a mesh with one bind pose per bone of the skeleton (in the
/// space of the object that holds the bones). A skinned mesh renderer draws it bent by those bones.
class SkinnedModel : public Mesh {
public:
    static void Describe(Type<SkinnedModel>& type);

    SkinnedModel();

    Ref<Skeleton> skeleton;
    std::vector<SkinnedModelPart> parts;

    /// Builds again from `parts`, after code has changed them.
    void Rebuild();

protected:
    /// Checks that every part names a bone of the skeleton, so that the content check reports it.
    void OnLoad() override;

private:
    void Build() override;
};

}  // namespace tf
