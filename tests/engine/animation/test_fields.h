/*
 * Turns key and text pairs into a map of scalar nodes and feeds it to the struct loader for the
 * component's own type, so a test sets fields by key as content would. The loader takes a context
 * for resolving references; the one given here fails the node if asked.
 */
#pragma once

#include "engine/content/node.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/component.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace tf::testing {

/// Loads scalar fields into a component the way content does; references are not needed here.
inline void LoadFields(Component& component, std::initializer_list<std::pair<std::string, std::string>> values) {
    Node fields = Node::Map();
    for (const auto& [key, value] : values) fields.Set(key, Node::Scalar(value));
    struct NoReferences : LoadContext {
        void ResolveRef(const Node& node, const RefTarget&, std::function<void(Object*)>) override {
            node.Fail("no references in these tests");
        }
        void ResolveObjectPath(const Node& node, std::function<void(Object*)>) override {
            node.Fail("no references in these tests");
        }
    } context;
    detail::LoadStruct(*Types::OfObject(component), &component, fields, context);
}

}  // namespace tf::testing
