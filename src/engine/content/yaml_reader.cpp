/*
 * Parses text with yaml-cpp and copies the result into Node values. ParseYaml loads the text, then
 * Convert walks the parsed tree depth first, giving each node its place and the shared file name.
 * Parser errors become ContentError, so callers handle one error type.
 */
#include "engine/content/yaml_reader.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

namespace tf {
namespace {

SourcePlace PlaceOf(const YAML::Mark& mark, const std::shared_ptr<const std::string>& file) {
    // yaml-cpp counts from 0 and gives -1 where it knows nothing.
    return SourcePlace{file, mark.line >= 0 ? mark.line + 1 : 0, mark.column >= 0 ? mark.column + 1 : 0};
}

Node Convert(const YAML::Node& from, const std::shared_ptr<const std::string>& file) {
    const SourcePlace place = PlaceOf(from.Mark(), file);
    switch (from.Type()) {
        case YAML::NodeType::Scalar:
            return Node::Scalar(from.Scalar(), place);
        case YAML::NodeType::Sequence: {
            Node list = Node::Sequence(place);
            for (const YAML::Node& item : from) list.Push(Convert(item, file));
            return list;
        }
        case YAML::NodeType::Map: {
            Node map = Node::Map(place);
            for (const auto& entry : from) {
                const SourcePlace keyPlace = PlaceOf(entry.first.Mark(), file);
                if (!entry.first.IsScalar()) throw ContentError(keyPlace, "expected a plain key");
                const std::string& key = entry.first.Scalar();
                // Must come before Set, which would quietly replace the first value.
                if (map.Find(key)) throw ContentError(keyPlace, fmt::format("\"{}\" is given twice", key));
                map.Set(key, Convert(entry.second, file), keyPlace);
            }
            return map;
        }
        // Null and undefined nodes both end here, so empty text gives a Null root.
        default:
            return Node::Null(place);
    }
}

}  // namespace

Node ParseYaml(std::string_view text, std::shared_ptr<const std::string> file) {
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::Exception& error) {
        // msg is the bare text; what() would repeat the position that the place already gives.
        throw ContentError(PlaceOf(error.mark, file), error.msg);
    }
    return Convert(root, file);
}

}  // namespace tf
