/*
 * Turns a YAML file into content nodes that remember their place in it, and fills plain value
 * objects from such nodes. ReadYamlFile parses the file and hands the root to the recursive
 * Convert; LoadPlainStruct takes a finished node tree. Syntax errors and repeated keys both leave
 * as ContentError under the name the caller wants shown.
 */
#include "engine/animation/content_file.h"

#include "engine/core/codec.h"

#include <yaml-cpp/yaml.h>

#include <fmt/format.h>

namespace tf::detail {
namespace {

// The animation files come before the content loader's own reader; this one keeps their places
// and errors in the same form.
Node Convert(const YAML::Node& yaml, const std::shared_ptr<const std::string>& file) {
    const YAML::Mark mark = yaml.Mark();
    const SourcePlace place{file, mark.line + 1, mark.column + 1};
    switch (yaml.Type()) {
        case YAML::NodeType::Scalar:
            return Node::Scalar(yaml.Scalar(), place);
        case YAML::NodeType::Sequence: {
            Node sequence = Node::Sequence(place);
            for (const YAML::Node& item : yaml) sequence.Push(Convert(item, file));
            return sequence;
        }
        case YAML::NodeType::Map: {
            Node map = Node::Map(place);
            for (const auto& entry : yaml) {
                const std::string key = entry.first.Scalar();
                if (map.Find(key)) {
                    const YAML::Mark at = entry.first.Mark();
                    throw ContentError(SourcePlace{file, at.line + 1, at.column + 1},
                                       fmt::format("the key \"{}\" is given twice", key));
                }
                map.Set(key, Convert(entry.second, file));
            }
            return map;
        }
        default:
            // A null value, such as a key with nothing after it, becomes an empty node that
            // carries no place.
            return Node();
    }
}

// LoadStruct wants a context for resolving references; this one answers each request with an error
// at the node concerned.
class NoReferences : public LoadContext {
public:
    void ResolveRef(const Node& node, const RefTarget&, std::function<void(Object*)>) override {
        node.Fail("a reference cannot stand here");
    }
    void ResolveObjectPath(const Node& node, std::function<void(Object*)>) override {
        node.Fail("a reference cannot stand here");
    }
};

}  // namespace

Node ReadYamlFile(const std::filesystem::path& path, const std::string& shownName) {
    auto file = std::make_shared<const std::string>(shownName);
    YAML::Node root;
    try {
        root = YAML::LoadFile(path.string());
    } catch (const YAML::BadFile&) {
        // BadFile derives from YAML::Exception, so its handler has to come first; no line applies,
        // hence 0, 0.
        throw ContentError(SourcePlace{file, 0, 0}, "the file cannot be read");
    } catch (const YAML::Exception& error) {
        throw ContentError(SourcePlace{file, error.mark.line + 1, error.mark.column + 1}, error.msg);
    }
    return Convert(root, file);
}

void LoadPlainStruct(const TypeInfo& type, void* value, const Node& node) {
    NoReferences context;
    LoadStruct(type, value, node, context);
}

}  // namespace tf::detail
