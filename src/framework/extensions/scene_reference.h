#pragma once

#include <string>

namespace tf {

template <class T>
class Type;

/// One scene chosen in content, held as its path; the level flow loads scenes by it.
struct SceneReference {
    static void Describe(Type<SceneReference>& type);

    const std::string& ScenePath() const { return scenePath; }
    void SetScenePath(std::string path) { scenePath = std::move(path); }
    operator const std::string&() const { return scenePath; }

    std::string scenePath;
};

}  // namespace tf
