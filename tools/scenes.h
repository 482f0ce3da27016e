// SPDX-License-Identifier: MIT
// Named moments of the game, played on the simulated machine and captured as
// pictures: the README's screenshots and the windowed tests' expected pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cs::tools {

struct SceneInfo {
    const char* name;
    const char* what;
};

// Every scene, in the README's order.
const std::vector<SceneInfo>& scene_list();

// Plays the scene from program start and returns the screen at its moment, 320 x 200
// pixels of 0xAARRGGBB; empty when there is no such scene or the moment never came.
std::vector<std::uint32_t> render_scene(const std::string& name);

// The picture as a 4:3 monitor shows it, 640 x 480: each column doubled, the rows
// stretched by nearest neighbour.
inline constexpr int kMonitorWidth = 640;
inline constexpr int kMonitorHeight = 480;
std::vector<std::uint32_t> monitor_view(const std::vector<std::uint32_t>& picture);

}  // namespace cs::tools
