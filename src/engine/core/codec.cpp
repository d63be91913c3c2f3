/*
 * Turns content nodes into engine values for the codecs: float lists, rotations, described
 * structs, colours, curves and gradients. The loaders check a node's shape before indexing into it
 * and fail at the closest node or key they have, so messages point at the offending text.
 * LoadStruct recurses through the codec of each field and hands the context on for references,
 * while the others need nothing but the node.
 */
#include "engine/core/codec.h"

#include "engine/core/math.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace tf::detail {

// With allowScalar, the number 2 fills three components as 2, 2, 2. `out` needs room for `count`
// floats and may be partly written when a later element fails.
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
        // A lone number was handled above and means one axis here, so the form that repeats it for
        // all three is turned off.
        LoadFloats(node, angles, 3, false);
    }
    return Euler(angles[0], angles[1], angles[2]);
}

// Fields the content leaves out are not touched, so `value` must arrive holding its defaults.
// Fields load in the order they are written, and required ones that are absent are looked for
// afterwards.
void LoadStruct(const TypeInfo& type, void* value, const Node& node, LoadContext& context) {
    node.Expect(Node::Kind::Map, "a map of fields");
    for (const auto& [key, entry] : node.entries()) {
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            std::string known;
            for (const FieldInfo& f : type.fields) known += (known.empty() ? "" : ", ") + f.name;
            throw ContentError(node.KeyPlace(key), fmt::format("unknown field \"{}\"{}", key,
                                                               known.empty() ? "" : " (expected " + known + ")"));
        }
        // Checked before the codec runs, because some codecs accept null: a reference is reset and
        // a list is emptied.
        if (field->required && entry.IsNull())
            entry.Fail(fmt::format("required field \"{}\" cannot be null", field->name));
        // A reference codec may keep this address and assign through it later, so the object must
        // not move until references are resolved.
        field->codec->Load(field->address(value), entry, context);
    }
    for (const FieldInfo& field : type.fields)
        if (field.required && !node.Find(field.name))
            node.Fail(fmt::format("missing required field \"{}\"", field.name));
}

}  // namespace tf::detail

namespace tf::detail {
namespace {

// The two times must differ; LoadCurve rejects equal ones before calling this.
float Slope(const Keyframe& from, const Keyframe& to) {
    return (to.value - from.value) / (to.time - from.time);
}

// A key as read, with flags for the tangents the content gave, so that LoadCurve computes only the
// others. `node` points into the content tree, which must outlive this, and lets errors found
// after sorting still name the right place.
struct KeyText {
    Keyframe key;
    bool hasIn = false, hasOut = false;
    const Node* node = nullptr;
};

KeyText LoadKey(const Node& node) {
    KeyText read;
    read.node = &node;
    if (node.IsSequence()) {
        if (node.size() != 2 && node.size() != 4) node.Fail("expected a key: [time, value] or [time, value, in, out]");
        read.key.time = node[0].AsFloat();
        read.key.value = node[1].AsFloat();
        if (node.size() == 4) {
            read.key.inTangent = node[2].AsFloat();
            read.key.outTangent = node[3].AsFloat();
            read.hasIn = read.hasOut = true;
        }
        return read;
    }
    node.Expect(Node::Kind::Map, "a key: [time, value] or {t, v, in, out}");
    // Without this check a misspelled tangent name would pass, and the key would quietly get a
    // computed slope.
    for (const auto& [name, value] : node.entries())
        if (name != "t" && name != "v" && name != "in" && name != "out")
            throw ContentError(node.KeyPlace(name),
                               fmt::format("unknown key \"{}\" for a curve key (expected t, v, in, out)", name));
    read.key.time = node.At("t").AsFloat();
    read.key.value = node.At("v").AsFloat();
    // In this form each tangent may be given alone; the list form takes both or neither.
    if (const Node* in = node.Find("in")) read.key.inTangent = in->AsFloat(), read.hasIn = true;
    if (const Node* out = node.Find("out")) read.key.outTangent = out->AsFloat(), read.hasOut = true;
    return read;
}

std::vector<float> Numbers(const Node& node, std::size_t count, std::string_view what) {
    if (!node.IsSequence() || node.size() != count) node.Fail(fmt::format("expected {}", what));
    std::vector<float> numbers;
    for (const Node& item : node.items()) numbers.push_back(item.AsFloat());
    return numbers;
}

float GradientTime(const Node& node) {
    const float time = node.AsFloat();
    if (time < 0 || time > 1) node.Fail("expected a time from 0 to 1");
    return time;
}

}  // namespace

Color LoadColor(const Node& node) {
    if (node.IsNull()) node.Fail("expected a colour; write \"#RRGGBB\" in quotes, since # starts a comment in YAML");
    if (node.IsScalar()) {
        // Color::Hex reports bad text as invalid_argument, which carries no place, so the message
        // is thrown again through this node.
        try {
            return Color::Hex(node.Text());
        } catch (const std::invalid_argument& error) {
            node.Fail(error.what());
        }
    }
    if (!node.IsSequence() || (node.size() != 3 && node.size() != 4))
        node.Fail("expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    Color color(node[0].AsFloat(), node[1].AsFloat(), node[2].AsFloat(), node.size() == 4 ? node[3].AsFloat() : 1.0f);
    return color;
}

AnimationCurve LoadCurve(const Node& node) {
    if (node.IsNull()) return {};
    if (node.IsMap()) {
        if (node.entries().size() != 1) node.Fail("expected one of linear:, easeInOut:, constant:");
        const auto& [form, value] = node.entries().front();
        if (form == "linear") {
            auto n = Numbers(value, 4, "[t0, v0, t1, v1]");
            return AnimationCurve::Linear(n[0], n[1], n[2], n[3]);
        }
        if (form == "easeInOut") {
            auto n = Numbers(value, 4, "[t0, v0, t1, v1]");
            return AnimationCurve::EaseInOut(n[0], n[1], n[2], n[3]);
        }
        if (form == "constant") {
            auto n = Numbers(value, 3, "[t0, t1, value]");
            return AnimationCurve::Constant(n[0], n[1], n[2]);
        }
        throw ContentError(node.KeyPlace(form),
                           fmt::format("unknown curve form \"{}\" (expected linear, easeInOut, constant)", form));
    }
    node.Expect(Node::Kind::Sequence, "a curve: a list of keys [time, value], or linear:, easeInOut: or constant:");
    std::vector<KeyText> keys;
    for (const Node& item : node.items()) keys.push_back(LoadKey(item));
    // Keys may be written in any order, but slopes need neighbours in time. Sorting also puts
    // equal times side by side, so the next loop finds them before Slope would divide by zero.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const KeyText& a, const KeyText& b) { return a.key.time < b.key.time; });
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (keys[i].key.time == keys[i - 1].key.time) keys[i].node->Fail("expected one key at each time");
    // Keys [0, 0], [1, 2], [3, 2] have slopes 2 and 0 between them: the middle key gets 2 in and 0
    // out, the first gets 2 on both sides and the last 0 on both. A lone key gets 0. Slopes use
    // only times and values, so tangents filled in earlier do not affect later keys.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Keyframe& key = keys[i].key;
        const float before = i > 0                 ? Slope(keys[i - 1].key, key)
                             : i + 1 < keys.size() ? Slope(key, keys[i + 1].key)
                                                   : 0;
        const float after = i + 1 < keys.size() ? Slope(key, keys[i + 1].key) : before;
        if (!keys[i].hasIn) key.inTangent = before;
        if (!keys[i].hasOut) key.outTangent = after;
    }
    AnimationCurve curve;
    for (const KeyText& key : keys)
        if (curve.AddKey(key.key) < 0) key.node->Fail("expected a key with finite numbers");
    return curve;
}

Gradient LoadGradient(const Node& node) {
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    GradientMode mode = GradientMode::Blend;
    // Hands back the checked item itself, so a caller can test its shape and index it in one
    // expression.
    auto pair = [](const Node& item) -> const Node& {
        if (!item.IsSequence() || item.size() != 2) item.Fail("expected a key: [time, value]");
        return item;
    };
    if (node.IsSequence()) {
        // Keys are [time, colour]; bare colours ("#FFF", [r, g, b]) are spread evenly from 0 to 1.
        const std::size_t count = node.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Node& item = node[i];
            // A list of two is read as [time, colour], which cannot clash with a bare colour list
            // of 3 or 4 numbers.
            const bool bare = item.IsScalar() || (item.IsSequence() && item.size() != 2);
            // Three bare colours land at 0, 0.5 and 1. A single one lands at 0, which also avoids
            // dividing by zero.
            const float time = bare ? (count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f)
                                    : GradientTime(pair(item)[0]);
            const Color color = LoadColor(bare ? item : item[1]);
            colors.push_back({color, time});
            alphas.push_back({color.a, time});
        }
        return Gradient(std::move(colors), std::move(alphas), mode);
    }
    node.Expect(Node::Kind::Map, "a gradient: a list of [time, colour], or colors: and alphas:");
    for (const auto& [key, value] : node.entries()) {
        if (key == "colors") {
            value.Expect(Node::Kind::Sequence, "a list of [time, colour]");
            // Braced values are evaluated left to right, so `pair` has checked the item before
            // item[0] is read. The alphas below rely on the same order.
            for (const Node& item : value.items()) colors.push_back({LoadColor(pair(item)[1]), GradientTime(item[0])});
        } else if (key == "alphas") {
            value.Expect(Node::Kind::Sequence, "a list of [time, alpha]");
            for (const Node& item : value.items()) alphas.push_back({pair(item)[1].AsFloat(), GradientTime(item[0])});
        } else if (key == "mode") {
            if (value.Text() == "Blend")
                mode = GradientMode::Blend;
            else if (value.Text() == "Fixed")
                mode = GradientMode::Fixed;
            else
                value.Fail("expected Blend or Fixed");
        } else {
            throw ContentError(node.KeyPlace(key),
                               fmt::format("unknown key \"{}\" for a gradient (expected colors, alphas, mode)", key));
        }
    }
    // `colors` or `alphas` may be left out, and that list is then passed on empty.
    return Gradient(std::move(colors), std::move(alphas), mode);
}

}  // namespace tf::detail
