#pragma once

#include "engine/core/codec.h"
#include "engine/core/object.h"
#include "engine/core/type.h"

#include <string>
#include <vector>

namespace tf {

/// Actions that content binds by name, such as a button's click or an animation event: each calls a
/// named action of a component's (or an asset's) class, with the argument content gave it.
///
///     onClick: [{target: "/Canvas/Menu:UIMainMenu", call: Play}, {target: ., call: SetLevel, arg: 3}]
class ActionList {
public:
    struct Call {
        Ref<Object> target;
        std::string action;
        ActionArgument argument;
    };

    /// Calls each action in order. A target that is gone is passed over; an action that throws is a
    /// fault, and the rest still run.
    void Invoke() const;

    bool empty() const { return calls_.empty(); }
    const std::vector<Call>& calls() const { return calls_; }

private:
    friend struct Codec<ActionList>;
    std::vector<Call> calls_;
};

template <>
struct Codec<ActionList> : ValueCodec {
    std::string Expected() const override;
    void Load(void* value, const Node& node, LoadContext& context) const override;
    void Copy(void* target, const void* source, const CloneMap& map) const override;
    void Visit(void* value, FieldVisitor& visitor) const override;
};

}  // namespace tf
