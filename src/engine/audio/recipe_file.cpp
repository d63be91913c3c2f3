#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"
#include "engine/content/node.h"
#include "engine/core/codec.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <memory>
#include <string>

namespace tf {
namespace {

SourcePlace PlaceOf(const YAML::Node& node, const std::shared_ptr<const std::string>& file) {
    const YAML::Mark mark = node.Mark();
    return {file, mark.line + 1, mark.column + 1};
}

Node Convert(const YAML::Node& yaml, const std::shared_ptr<const std::string>& file) {
    const SourcePlace place = PlaceOf(yaml, file);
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
            for (const auto& entry : yaml) {
                if (!entry.first.IsScalar()) throw ContentError(PlaceOf(entry.first, file), "expected a name as key");
                const std::string key = entry.first.Scalar();
                if (map.Find(key))
                    throw ContentError(PlaceOf(entry.first, file), fmt::format("\"{}\" is given twice", key));
                map.Set(key, Convert(entry.second, file));
            }
            return map;
        }
        default:
            return Node();
    }
}

/// Recipes hold plain values only.
class NoReferences : public LoadContext {
public:
    void ResolveRef(const Node& node, const RefTarget&, std::function<void(Object*)>) override {
        node.Fail("a sound recipe holds no references");
    }
    void ResolveObjectPath(const Node& node, std::function<void(Object*)>) override {
        node.Fail("a sound recipe holds no references");
    }
};

/// The node that a field path such as "tracks[0].instrument[1].envelope.attack" names, or the
/// nearest one that the file does give.
const Node& Locate(const Node& root, const std::string& path) {
    const Node* at = &root;
    std::size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '.') {
            ++i;
            continue;
        }
        if (path[i] == '[') {
            const std::size_t close = path.find(']', i);
            const std::size_t index = std::stoul(path.substr(i + 1, close - i - 1));
            if (!at->IsSequence() || index >= at->size()) return *at;
            at = &(*at)[index];
            i = close + 1;
            continue;
        }
        const std::size_t end = path.find_first_of(".[", i);
        const std::string key = path.substr(i, end == std::string::npos ? std::string::npos : end - i);
        const Node* next = at->IsMap() ? at->Find(key) : nullptr;
        if (!next) return *at;
        at = next;
        i = end == std::string::npos ? path.size() : end;
    }
    return *at;
}

}  // namespace

SoundRecipe LoadSoundRecipe(const std::filesystem::path& file) {
    RegisterRecipeEnums();
    auto name = std::make_shared<const std::string>(file.string());
    YAML::Node yaml;
    try {
        yaml = YAML::LoadFile(file.string());
    } catch (const YAML::BadFile&) {
        throw ContentError({name}, "cannot read the file");
    } catch (const YAML::Exception& error) {
        throw ContentError({name, error.mark.line + 1, error.mark.column + 1}, error.msg);
    }
    const Node root = Convert(yaml, name);
    if (root.IsNull()) throw ContentError({name, 1, 1}, "the file is empty: expected a map of recipe fields");
    SoundRecipe recipe;
    NoReferences context;
    detail::LoadStruct(StructType<SoundRecipe>(), &recipe, root, context);
    try {
        ValidateRecipe(recipe);
    } catch (const RecipeError& error) {
        throw ContentError(Locate(root, error.path()).place(), error.what());
    }
    return recipe;
}

}  // namespace tf
