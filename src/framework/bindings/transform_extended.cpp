/*
 * Moves values between an object's transform and three shared vectors on each frame. Position,
 * rotation and scale are handled in that order, each by its own switch, so one can be driven by
 * its vector while another is read out. In the Set styles the vector is the source and the
 * transform is overwritten; in the Read styles it is the other way round.
 */
#include "framework/bindings/transform_extended.h"

#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/core/type.h"
#include "engine/scene/transform.h"

namespace tf {

void TransformExtended::Describe(Type<TransformExtended>& type) {
    type.Field("updPosition", &TransformExtended::updPosition);
    type.Field("updRotation", &TransformExtended::updRotation);
    type.Field("updScale", &TransformExtended::updScale);
    type.Field("position", &TransformExtended::position);
    type.Field("rotation", &TransformExtended::rotation);
    type.Field("scale", &TransformExtended::scale);
}

void TransformExtended::OnFrame() {
    Transform& own = transform();
    switch (updPosition) {
        case UpdaterStyle::SetGlobal:
            own.SetPosition(position.Value());
            break;
        case UpdaterStyle::SetLocal:
            own.SetLocalPosition(position.Value());
            break;
        case UpdaterStyle::ReadGlobal:
            position.SetValue(own.position());
            break;
        case UpdaterStyle::ReadLocal:
            position.SetValue(own.localPosition());
            break;
        case UpdaterStyle::DoNothing:
            break;
    }
    switch (updRotation) {
        case UpdaterStyle::SetGlobal:
            // The vector holds Euler degrees, which are turned into a rotation before being
            // applied.
            own.SetRotation(Euler(rotation.Value()));
            break;
        case UpdaterStyle::SetLocal:
            own.SetLocalRotation(Euler(rotation.Value()));
            break;
        case UpdaterStyle::ReadGlobal:
            // Different Euler triples can describe the same rotation, so the angles read here need
            // not equal the ones a rotation was once built from.
            rotation.SetValue(own.eulerAngles());
            break;
        case UpdaterStyle::ReadLocal:
            rotation.SetValue(own.localEulerAngles());
            break;
        case UpdaterStyle::DoNothing:
            break;
    }
    switch (updScale) {
        case UpdaterStyle::SetGlobal: {
            // What the parents add is taken out of the wanted scale; an axis flattened to nothing
            // above cannot be given a size and is left alone.
            const glm::vec3 world = own.lossyScale();
            // The ratio local / world undoes the parents' part. With a local scale of 2 under a
            // parent of 3 the world scale is 6; a wanted 12 gives 2 / 6 * 12 = 4, and 4 * 3 is 12
            // again.
            const glm::vec3 wanted = scale.Value();
            glm::vec3 local = own.localScale();
            for (int axis = 0; axis < 3; ++axis)
                if (world[axis] != 0) local[axis] = local[axis] / world[axis] * wanted[axis];
            own.SetLocalScale(local);
            break;
        }
        // The local scale needs no correction, since the parents' scale is applied on top of it.
        case UpdaterStyle::SetLocal:
            own.SetLocalScale(scale.Value());
            break;
        case UpdaterStyle::ReadGlobal:
            scale.SetValue(own.lossyScale());
            break;
        case UpdaterStyle::ReadLocal:
            scale.SetValue(own.localScale());
            break;
        case UpdaterStyle::DoNothing:
            break;
    }
}

}  // namespace tf
