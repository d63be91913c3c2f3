#include "engine/render/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tf {
namespace {

TEST(WindowTest, NoDrawingContextGivesOneClearSentence) {
    // The dummy video driver has a display of sorts but no OpenGL ES at all.
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    try {
        Window window("test", {64, 64});
        ADD_FAILURE() << "a window opened without OpenGL ES";
    } catch (const WindowError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("Top Floor ", 0), 0u) << message;
        EXPECT_EQ(message.back(), '.') << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
    if (before)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace tf
