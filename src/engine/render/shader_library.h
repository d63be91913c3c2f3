#pragma once

#include "engine/render/gl.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tf {

enum class BlendMode { Off, Alpha, Premultiplied, Additive };
enum class DepthTest { Less, LessEqual, Greater, Always };
enum class CullMode { Back, Front, Off };

inline constexpr int kQueueGeometry = 2000;
inline constexpr int kQueueTransparent = 3000;
inline constexpr int kQueueOverlay = 4000;
inline constexpr int kMaxBones = 48;

/// A shader file of the content folder: its render state, keywords, property defaults and the
/// two stages' source.
struct ShaderSource {
    std::string name;
    int queue = kQueueGeometry;
    BlendMode blend = BlendMode::Off;
    bool zwrite = true;
    DepthTest ztest = DepthTest::LessEqual;
    CullMode cull = CullMode::Back;
    std::vector<std::string> keywords;
    std::map<std::string, glm::vec4, std::less<>> defaults;  // a number is its first component
    std::string vertex, fragment;
};

/// The uniforms that every frame or object sets, looked up once per program.
enum class FrameUniform {
    ViewProj,
    Model,
    CameraPos,
    SunDir,
    SunColor,
    AmbientSky,
    AmbientEquator,
    AmbientGround,
    FogColor,
    FogParams,
    ShadowMatrix,
    ShadowParams,
    ShadowMap,
    ObjectParams,
    Time,
    Bones,
    NormalMatrix,
    Count
};

/// One compiled variant of a shader: the keywords it was built with decide its `#define`s.
struct ShaderProgram {
    struct Slot {
        std::string name;
        GLint location = -1;
        GLenum type = 0;
        int unit = -1;  // texture unit of a sampler
        glm::vec4 fallback{0};
    };
    GLuint id = 0;
    const ShaderSource* source = nullptr;
    GLint frame[static_cast<int>(FrameUniform::Count)];
    std::vector<Slot> properties;  // uniforms that materials fill
    std::uint64_t frameStamp = 0;  // the pass whose frame uniforms it holds
    bool skinned = false;
    ~ShaderProgram();
};

/// Reads shader files from the content folder and compiles their variants on first use.
class ShaderLibrary {
public:
    explicit ShaderLibrary(std::filesystem::path folder);
    ~ShaderLibrary();

    /// Throws std::runtime_error naming the file when it is missing or malformed.
    const ShaderSource& Source(std::string_view name);
    /// The variant of `source` with `keywords` (those the shader declares) and the frame's
    /// `defines`. Throws with the compiler's message when it does not build.
    ShaderProgram& Program(const ShaderSource& source, const std::vector<std::string>& keywords,
                           const std::string& defines);

    /// Forgets every compiled program (the quality changed, or the context went away).
    void Clear();

private:
    std::string Expand(const std::string& text, int depth);
    std::filesystem::path folder_;
    std::unordered_map<std::string, std::unique_ptr<ShaderSource>> sources_;
    std::unordered_map<std::string, std::unique_ptr<ShaderProgram>> programs_;
};

}  // namespace tf
