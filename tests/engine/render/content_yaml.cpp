/*
 * Turns a parsed YAML tree into the engine's node tree, with source places on scalars, lists and
 * maps, and loads struct fields from such a tree while refusing references.
 */
#include "content_yaml.h"

#include "engine/core/codec.h"

#include <yaml-cpp/yaml.h>

#include <memory>
#include <stdexcept>

namespace tf::testing {
namespace {

Node Convert(const YAML::Node& yaml, const std::shared_ptr<const std::string>& file) {
    // YAML marks count lines and columns from zero and places count from one, so the first
    // character of a file becomes 1:1.
    SourcePlace place{file, yaml.Mark().line + 1, yaml.Mark().column + 1};
    switch (yaml.Type()) {
        case YAML::NodeType::Scalar:
            return Node::Scalar(yaml.Scalar(), place);
        case YAML::NodeType::Sequence: {
            Node list = Node::Sequence(place);
            for (const YAML::Node& item : yaml) list.Push(Convert(item, file));
            return list;
        }
        case YAML::NodeType::Map: {
            Node map = Node::Map(place);
            for (const auto& entry : yaml) map.Set(entry.first.Scalar(), Convert(entry.second, file));
            return map;
        }
        // Null and undefined values end up here and become an empty node without a place.
        default:
            return Node();
    }
}

class NoReferences : public LoadContext {
public:
    void ResolveRef(const Node& node, const RefTarget&, std::function<void(Object*)>) override {
        node.Fail("references are not loaded in this test");
    }
    void ResolveObjectPath(const Node& node, std::function<void(Object*)>) override {
        node.Fail("references are not loaded in this test");
    }
};

}  // namespace

Node ReadYaml(const std::filesystem::path& file) {
    // The nodes share one path string, so it lives on after this call for as long as a node's
    // place holds it.
    return Convert(YAML::LoadFile(file.string()), std::make_shared<const std::string>(file.string()));
}

void LoadFields(const TypeInfo& type, void* value, const Node& node) {
    NoReferences context;
    detail::LoadStruct(type, value, node, context);
}

}  // namespace tf::testing
