#include "engine/core/codec.h"

#include "engine/core/math.h"

#include <fmt/format.h>

namespace tf::detail {

void LoadFloats(const Node& node, float* out, int count, bool allowScalar) {
    if (allowScalar && node.IsScalar()) {
        const float value = node.AsFloat();
        for (int i = 0; i < count; ++i) out[i] = value;
        return;
    }
    if (!node.IsSequence() || static_cast<int>(node.size()) != count)
        node.Fail(fmt::format("expected a list of {} numbers", count));
    for (int i = 0; i < count; ++i) out[i] = node[static_cast<std::size_t>(i)].AsFloat();
}

glm::quat LoadRotation(const Node& node) {
    float angles[3] = {0, 0, 0};
    if (node.IsScalar()) {
        // A single number turns about the vertical axis, the common case for floor plans.
        angles[1] = node.AsFloat();
    } else {
        LoadFloats(node, angles, 3, false);
    }
    return Euler(angles[0], angles[1], angles[2]);
}

void LoadStruct(const TypeInfo& type, void* value, const Node& node, LoadContext& context) {
    node.Expect(Node::Kind::Map, "a map of fields");
    for (const auto& [key, entry] : node.entries()) {
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            std::string known;
            for (const FieldInfo& f : type.fields) known += (known.empty() ? "" : ", ") + f.name;
            entry.Fail(fmt::format("unknown field \"{}\"{}", key, known.empty() ? "" : " (known: " + known + ")"));
        }
        field->codec->Load(field->address(value), entry, context);
    }
    for (const FieldInfo& field : type.fields)
        if (field.required && !node.Find(field.name))
            node.Fail(fmt::format("missing required field \"{}\"", field.name));
}

}  // namespace tf::detail
