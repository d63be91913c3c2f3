/*
 * Reads a YAML sound recipe into a SoundRecipe and reports failures as a ContentError at the place
 * in the file. The text is parsed into nodes, the optional type entry is checked and removed, and
 * LoadStruct fills the fields under a context that rejects references. ValidateRecipe then checks
 * the values, and Locate maps the path in its error back to a node.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"
#include "engine/content/node.h"
#include "engine/content/yaml_reader.h"
#include "engine/core/codec.h"

#include <fmt/format.h>
#include <fstream>
#include <sstream>

#include <memory>
#include <string>

namespace tf {
namespace {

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
            // An index past the end stops at the sequence itself.
            if (!at->IsSequence() || index >= at->size()) return *at;
            at = &(*at)[index];
            i = close + 1;
            continue;
        }
        const std::size_t end = path.find_first_of(".[", i);
        const std::string key = path.substr(i, end == std::string::npos ? std::string::npos : end - i);
        const Node* next = at->IsMap() ? at->Find(key) : nullptr;
        // A field left out of the file has no node, so for "tracks[0].envelope" without an
        // envelope the error points at the first track.
        if (!next) return *at;
        at = next;
        i = end == std::string::npos ? path.size() : end;
    }
    return *at;
}

}  // namespace

SoundRecipe LoadSoundRecipe(const std::filesystem::path& file) {
    // The enums have to be registered before LoadStruct reads the fields.
    RegisterRecipeEnums();
    auto name = std::make_shared<const std::string>(file.string());
    std::ifstream in(file);
    if (!in) throw ContentError({name}, "cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    Node root = ParseYaml(text.str(), name);
    if (root.IsNull()) throw ContentError({name, 1, 1}, "the file is empty: expected a map of recipe fields");
    // A recipe in the content folder names its class like every asset does.
    if (const Node* type = root.IsMap() ? root.Find("type") : nullptr) {
        if (!type->IsScalar() || type->Text() != "AudioClip") type->Fail("expected type: AudioClip");
        // The entry is not a recipe field, so it goes before LoadStruct sees the map.
        root.Erase("type");
    }
    SoundRecipe recipe;
    NoReferences context;
    detail::LoadStruct(StructType<SoundRecipe>(), &recipe, root, context);
    try {
        ValidateRecipe(recipe);
    } catch (const RecipeError& error) {
        // The recipe's error knows only a field path; the node tree, still alive here, supplies
        // the place.
        throw ContentError(Locate(root, error.path()).place(), error.what());
    }
    return recipe;
}

}  // namespace tf
