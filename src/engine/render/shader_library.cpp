/*
 * Turns a named .shader file into linked GL programs. Source parses the header lines and splits
 * off the two stages, and Program picks the declared keywords, prepends their defines, expands
 * includes, then compiles, links and records uniform locations. Both results are cached behind
 * unique_ptr, so references stay valid while the maps grow. Each program points back at its
 * source, which is why sources are never dropped while the library lives. Program and Clear make
 * GL calls and need a current context.
 */
#include "engine/render/shader_library.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tf {
namespace {

// Must follow the order of FrameUniform, since Program uses the enum value as the index here. The
// assertion below checks the count only, so two swapped names would pass it and feed the wrong
// uniforms.
constexpr const char* kFrameUniformNames[] = {
    "tf_ViewProj",       "tf_Model",         "tf_CameraPos", "tf_SunDir",    "tf_SunColor",     "tf_AmbientSky",
    "tf_AmbientEquator", "tf_AmbientGround", "tf_FogColor",  "tf_FogParams", "tf_ShadowMatrix", "tf_ShadowParams",
    "tf_ShadowMap",      "tf_ObjectParams",  "tf_Time",      "tf_Bones[0]",  "tf_NormalMatrix"};
static_assert(std::size(kFrameUniformNames) == static_cast<std::size_t>(FrameUniform::Count));

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("cannot read the shader file {}", path.string()));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Strips carriage returns too, so files with Windows line ends, read in binary, still match
// section names and keys.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

GLuint Compile(GLenum stage, const std::string& source, const std::string& what) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length can be 0, so the buffer holds at least one character; c_str() below
        // then cuts the text at its terminating null.
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("the {} stage of shader {} does not compile: {}",
                                             stage == GL_VERTEX_SHADER ? "vertex" : "fragment", what, log.c_str()));
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    // Also releases the program when linking fails, as the exception then destroys the half-built
    // ShaderProgram.
    if (id) glDeleteProgram(id);
}

ShaderLibrary::ShaderLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

ShaderLibrary::~ShaderLibrary() = default;

void ShaderLibrary::Clear() {
    // Deletes the GL programs, so references that Program returned are invalid afterwards. Parsed
    // sources stay: the next Program call recompiles without rereading the .shader file, though
    // included files are read anew.
    programs_.clear();
}

std::string ShaderLibrary::Expand(const std::string& text, int depth) {
    // The stage text is depth 0, so eight levels of includes work and a ninth throws. This also
    // ends a file that includes itself.
    if (depth > 8) throw std::runtime_error("shader includes nest too deeply");
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::string trimmed = Trim(line);
        if (trimmed.rfind("#include", 0) == 0) {
            const auto open = trimmed.find('"'), close = trimmed.rfind('"');
            if (open == std::string::npos || close <= open)
                throw std::runtime_error(fmt::format("bad include line in a shader: {}", trimmed));
            // The path between the quotes is relative to the library's folder, not to the
            // including file: #include "a.glsl" has its quotes at 9 and 16, which leaves the 6
            // characters from 10.
            out += Expand(ReadFile(folder_ / trimmed.substr(open + 1, close - open - 1)), depth + 1);
            continue;
        }
        out += line;
        out += '\n';
    }
    return out;
}

const ShaderSource& ShaderLibrary::Source(std::string_view name) {
    auto found = sources_.find(std::string(name));
    if (found != sources_.end()) return *found->second;
    const std::filesystem::path path = folder_ / (std::string(name) + ".shader");
    const std::string text = ReadFile(path);
    auto source = std::make_unique<ShaderSource>();
    source->name = std::string(name);
    auto fail = [&](int line, std::string_view why) {
        throw std::runtime_error(fmt::format("{}:{}: {}", path.string(), line, why));
    };

    std::istringstream in(text);
    // Null while the header is read; after a section line it points at the stage that collects the
    // text.
    std::string* stage = nullptr;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::string trimmed = Trim(line);
        if (trimmed == "[vertex]") {
            stage = &source->vertex;
            continue;
        }
        if (trimmed == "[fragment]") {
            stage = &source->fragment;
            continue;
        }
        // Comes before the '#' test below, so that preprocessor lines inside a stage are kept,
        // while in the header a '#' starts a comment. The untrimmed line is stored and includes
        // wait for Program.
        if (stage) {
            *stage += line + "\n";
            continue;
        }
        if (trimmed.empty() || trimmed[0] == '#') continue;
        const auto colon = trimmed.find(':');
        if (colon == std::string::npos) fail(number, "expected \"key: value\" before the [vertex] section");
        const std::string key = Trim(trimmed.substr(0, colon));
        const std::string value = Trim(trimmed.substr(colon + 1));
        if (key == "queue") {
            if (value == "geometry")
                source->queue = kQueueGeometry;
            else if (value == "transparent")
                source->queue = kQueueTransparent;
            else if (value == "overlay")
                source->queue = kQueueOverlay;
            else
                fail(number, "queue is geometry, transparent or overlay");
        } else if (key == "blend") {
            if (value == "off")
                source->blend = BlendMode::Off;
            else if (value == "alpha")
                source->blend = BlendMode::Alpha;
            else if (value == "premultiplied")
                source->blend = BlendMode::Premultiplied;
            else if (value == "additive")
                source->blend = BlendMode::Additive;
            else
                fail(number, "blend is off, alpha, premultiplied or additive");
        } else if (key == "zwrite") {
            if (value != "on" && value != "off") fail(number, "zwrite is on or off");
            source->zwrite = value == "on";
        } else if (key == "ztest") {
            if (value == "less")
                source->ztest = DepthTest::Less;
            else if (value == "lequal")
                source->ztest = DepthTest::LessEqual;
            else if (value == "greater")
                source->ztest = DepthTest::Greater;
            else if (value == "always")
                source->ztest = DepthTest::Always;
            else
                fail(number, "ztest is less, lequal, greater or always");
        } else if (key == "cull") {
            if (value == "back")
                source->cull = CullMode::Back;
            else if (value == "front")
                source->cull = CullMode::Front;
            else if (value == "off")
                source->cull = CullMode::Off;
            else
                fail(number, "cull is back, front or off");
        } else if (key == "keywords") {
            source->keywords = Words(value);
        } else if (key.rfind("default ", 0) == 0) {
            // Skips the 8 characters of "default ", so "default _Gloss: 0.5" stores (0.5, 0, 0, 0)
            // under _Gloss. Components that are not given stay 0.
            const std::string property = Trim(key.substr(8));
            const std::vector<std::string> numbers = Words(value);
            if (numbers.empty() || numbers.size() > 4) fail(number, "a default is 1 to 4 numbers");
            glm::vec4 v(0);
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                try {
                    v[static_cast<int>(i)] = std::stof(numbers[i]);
                } catch (const std::exception&) {
                    // Replaces the exception of std::stof with one that names the file and line.
                    fail(number, "a default is 1 to 4 numbers");
                }
            }
            source->defaults[property] = v;
        } else {
            fail(number, fmt::format("unknown key \"{}\"", key));
        }
    }
    if (source->vertex.empty() || source->fragment.empty()) fail(number, "a shader needs [vertex] and [fragment]");
    const ShaderSource& made = *source;
    // Reached only when the whole file parsed, so a malformed file is not cached and is read again
    // on the next request. The reference taken above stays good because moving the pointer does
    // not move the object.
    sources_.emplace(std::string(name), std::move(source));
    return made;
}

ShaderProgram& ShaderLibrary::Program(const ShaderSource& source, const std::vector<std::string>& keywords,
                                      const std::string& defines) {
    std::vector<std::string> used;
    // Keywords that the shader does not declare are dropped, and the rest sorted and made unique,
    // so that equal variants share one program. With empty defines, a shader "lit" that declares
    // FOG and SKINNED gets the key "lit||FOG|SKINNED" for any order or repetition of the two.
    for (const std::string& keyword : keywords)
        if (std::find(source.keywords.begin(), source.keywords.end(), keyword) != source.keywords.end())
            used.push_back(keyword);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    std::string key = source.name + "|" + defines;
    for (const std::string& keyword : used) key += "|" + keyword;
    if (auto found = programs_.find(key); found != programs_.end()) return *found->second;

    // GLSL ES wants #version on the very first line, so everything else, the caller's defines
    // included, follows it. Each entry in defines must end its own line.
    std::string header = "#version 300 es\n" + defines;
    header += fmt::format("#define TF_MAX_BONES {}\n", kMaxBones);
    for (const std::string& keyword : used) header += "#define " + keyword + " 1\n";
    const std::string what = source.name + (used.empty() ? "" : " (" + fmt::format("{}", fmt::join(used, " ")) + ")");
    const GLuint vertex = Compile(GL_VERTEX_SHADER, header + "#define TF_VERTEX 1\n" + Expand(source.vertex, 0), what);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, header + "#define TF_FRAGMENT 1\n" + Expand(source.fragment, 0), what);
    } catch (...) {
        // The vertex shader is a bare GL name with no owner yet, so it must be freed by hand if
        // the fragment stage fails to expand or compile.
        glDeleteShader(vertex);
        throw;
    }
    auto program = std::make_unique<ShaderProgram>();
    program->source = &source;
    program->skinned = std::find(used.begin(), used.end(), "SKINNED") != used.end();
    program->id = glCreateProgram();
    glAttachShader(program->id, vertex);
    glAttachShader(program->id, fragment);
    const char* attributes[] = {"tf_Position", "tf_Normal", "tf_Color", "tf_UV", "tf_BoneIndex", "tf_BoneWeight"};
    // Bindings take effect at the next link, so they have to come before glLinkProgram. Fixed
    // locations 0 to 5 let one vertex layout serve every program.
    for (GLuint i = 0; i < 6; ++i) glBindAttribLocation(program->id, i, attributes[i]);
    glLinkProgram(program->id);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program->id, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program->id, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program->id, length, nullptr, log.data());
        throw std::runtime_error(fmt::format("shader {} does not link: {}", what, log.c_str()));
    }

    // A uniform that the variant does not use gets location -1, which glUniform calls ignore.
    for (int i = 0; i < static_cast<int>(FrameUniform::Count); ++i)
        program->frame[i] = glGetUniformLocation(program->id, kFrameUniformNames[i]);
    // glUniform1i writes to the program in use, so it is bound for the sampler setup. The shadow
    // map takes unit 7, and material samplers count up from 0 below, so the first seven stay clear
    // of it.
    glUseProgram(program->id);
    if (program->frame[static_cast<int>(FrameUniform::ShadowMap)] >= 0)
        glUniform1i(program->frame[static_cast<int>(FrameUniform::ShadowMap)], 7);

    GLint count = 0;
    glGetProgramiv(program->id, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program->id, static_cast<GLuint>(i), sizeof(name), &length, &size, &type, name);
        const std::string uniform(name, static_cast<std::size_t>(length));
        // Names with the tf_ prefix belong to the engine and are kept out of the slots that
        // materials fill.
        if (uniform.rfind("tf_", 0) == 0) continue;
        ShaderProgram::Slot slot;
        slot.name = uniform;
        slot.location = glGetUniformLocation(program->id, name);
        slot.type = type;
        // The file's own default wins. Without one, a name containing "Color" falls back to white,
        // (1, 1, 1, 1), and others keep the slot's zeros.
        if (auto found = source.defaults.find(uniform); found != source.defaults.end())
            slot.fallback = found->second;
        else if (uniform.find("Color") != std::string::npos)
            slot.fallback = glm::vec4(1);
        if (type == GL_SAMPLER_2D) {
            slot.unit = unit++;
            glUniform1i(slot.location, slot.unit);
        }
        program->properties.push_back(std::move(slot));
    }
    // Leaves no program in use, so the caller must bind the result before setting uniforms or
    // drawing.
    glUseProgram(0);
    ShaderProgram& made = *program;
    programs_.emplace(std::move(key), std::move(program));
    return made;
}

}  // namespace tf
