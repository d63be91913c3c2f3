/*
 * Walks the source tree and fails for a file that includes a wrapped library from outside the
 * folders allowed to use it, or from a header where the library is kept to .cpp files. Included
 * takes the header name out of a line, and the test compares it with the prefixes in kWrapped and
 * the file's relative path with the folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace tf {
namespace {

/// A library and the folders of src/ that wrap it, the only ones that may include it.
struct Wrapped {
    std::string_view library;
    std::vector<std::string_view> includes;  // how its headers' names begin
    // Relative to the source root, with forward slashes. The closing slash keeps "engine/render/"
    // from also admitting a folder such as "engine/renderer/".
    std::vector<std::string_view> folders;
    bool inHeaders = true;  // false: its header is slow to compile, so only .cpp files include it
};

// The same list as in docs/architecture.md. glm and fmt may be included anywhere.
const std::vector<Wrapped> kWrapped = {
    {"SDL2", {"SDL.h", "SDL_"}, {"engine/platform/", "engine/input/", "engine/render/"}},
    {"nlohmann-json", {"nlohmann/"}, {"engine/json/"}, false},
    {"yaml-cpp", {"yaml-cpp/"}, {"engine/content/"}, false},
    {"Bullet", {"btBullet", "Bullet", "LinearMath/"}, {"engine/physics/"}},
    {"Recast and Detour", {"Recast", "Detour"}, {"engine/navigation/"}},
    {"OpenAL Soft", {"AL/"}, {"engine/audio/"}},
    {"OpenGL ES", {"GLES", "EGL/"}, {"engine/render/"}},
    {"FreeType and fontconfig", {"ft2build.h", "freetype", "fontconfig/"}, {"engine/render/"}},
    {"CLI11", {"CLI/"}, {"app/"}},
};

// Returns the name between the delimiters, or an empty string if the line is no include. `
// #include <SDL.h>` has its hash at 2 and its bracket at 11, and gives "SDL.h". A commented-out
// include is ignored, since its first character is a slash.
std::string Included(const std::string& line) {
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) return {};
    const std::size_t open = line.find_first_of("<\"", hash + 8);
    const std::size_t close = open == std::string::npos ? open : line.find_first_of(">\"", open + 1);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

TEST(LibraryIncludes, EachLibraryIsIncludedOnlyByTheFoldersThatWrapIt) {
    const std::filesystem::path source = TF_SOURCE_TREE;
    ASSERT_TRUE(std::filesystem::is_directory(source)) << source;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        ++files;
        // The generic form uses forward slashes on every platform, which the folder prefixes rely
        // on.
        const std::string file = std::filesystem::relative(entry.path(), source).generic_string();
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const std::string header = Included(line);
            for (const Wrapped& wrapped : kWrapped) {
                bool matches = false;
                for (std::string_view begin : wrapped.includes) matches = matches || header.starts_with(begin);
                // Project headers, standard headers and the empty string of ordinary lines match
                // no prefix and drop out here.
                if (!matches) continue;
                bool inside = false;
                for (std::string_view folder : wrapped.folders) inside = inside || file.starts_with(folder);
                EXPECT_TRUE(inside) << file << " includes " << header << ", but " << wrapped.library
                                    << " is wrapped by " << ::testing::PrintToString(wrapped.folders);
                // Separate from the folder check: a header in engine/json/ that includes nlohmann/
                // passes the first and fails this one.
                EXPECT_TRUE(wrapped.inHeaders || extension == ".cpp")
                    << file << " includes " << header << " in a header";
            }
        }
    }
    // A wrong or nearly empty source path would find no violations and pass, so a minimum number
    // of scanned files is required.
    EXPECT_GT(files, 100) << "the sources were not found";
}

}  // namespace
}  // namespace tf
