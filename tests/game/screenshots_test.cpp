// SPDX-License-Identifier: MIT
// The README's screenshots are what the game shows now: each committed picture
// is compared with its scene played on the simulated machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "png.h"
#include "scenes.h"

namespace cs::test {
namespace {

TEST(Screenshots, CommittedPicturesMatchTheScenesPlayedNow) {
    for (const tools::SceneInfo& scene : tools::scene_list()) {
        SCOPED_TRACE(scene.name);
        const std::vector<std::uint32_t> picture = tools::render_scene(scene.name);
        ASSERT_FALSE(picture.empty()) << "the scene's moment never came";
        const std::string path =
            std::string(CLOUDSPELL_SOURCE_DIR) + "/docs/screenshots/" + scene.name + ".png";
        int width = 0, height = 0;
        std::vector<std::uint32_t> committed;
        ASSERT_TRUE(tools::read_png(path, width, height, committed)) << path;
        EXPECT_EQ(width, tools::kMonitorWidth);
        EXPECT_EQ(height, tools::kMonitorHeight);
        EXPECT_TRUE(committed == tools::monitor_view(picture))
            << path << " is out of date: cmake --build build --target screenshots";
    }
}

}  // namespace
}  // namespace cs::test
