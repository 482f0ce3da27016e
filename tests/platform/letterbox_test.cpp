// SPDX-License-Identifier: MIT
// Clicks in a window that is not 4:3: the picture stands in the middle at 4:3 with
// bars beside it, a click on a game pixel reaches the mouse driver as that pixel,
// and a click in a bar as the picture's nearest edge, where the game has nothing to
// click. The window is SDL's own off-screen one, so no display is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/mouse_driver.h"
#include "platform/sdl/sdl_display.h"

namespace cs {
namespace {

// The display's window opened off screen, brought to a given size.
class OffscreenDisplay {
  public:
    OffscreenDisplay() {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (driver != nullptr) {
            saved_driver_ = driver;
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        opened_ = display_.emplace().open();  // a failure's reason goes to standard error
    }
    ~OffscreenDisplay() {
        display_.reset();  // its window goes before the video subsystem
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (saved_driver_.empty()) {
            unsetenv("SDL_VIDEODRIVER");
        } else {
            setenv("SDL_VIDEODRIVER", saved_driver_.c_str(), 1);
        }
    }
    bool opened() const { return opened_; }

    // The display's window is the only one SDL has.
    void resize(int width, int height) {
        for (Uint32 id = 1; id < 64; ++id) {
            if (SDL_Window* window = SDL_GetWindowFromID(id)) {
                SDL_SetWindowSize(window, width, height);
                return;
            }
        }
        ADD_FAILURE() << "no window to resize";
    }

    // Where a click at a window position leaves the mouse driver's pointer, in
    // game pixels.
    void click(int window_x, int window_y, int& pixel_x, int& pixel_y) {
        int x = 0, y = 0;
        display_->window_to_driver(window_x, window_y, x, y);
        MouseDriver driver;
        driver.reset();
        driver.device_button(true, x, y, 1);
        pixel_x = driver.pixel_x();
        pixel_y = driver.y();
    }

  private:
    std::optional<SdlDisplay> display_;
    bool opened_ = false;
    std::string saved_driver_;
};

struct ClickCase {
    const char* name;
    int window_x, window_y;
    int pixel_x, pixel_y;  // where the player clicked in the picture
};

struct WindowCase {
    const char* name;
    int width, height;
    std::vector<ClickCase> clicks;
};

TEST(Letterbox, AClickLandsOnThePixelUnderItAndTheBarsHoldNothing) {
    const WindowCase windows[] = {
        // 960 x 720: 3 window pixels a game pixel across, 3.6 down; no bars.
        {"4:3, 960 x 720",
         960,
         720,
         {
             {"pixel 100, 50", 301, 181, 100, 50},
             {"the top-left pixel", 1, 1, 0, 0},
             {"the bottom-right pixel", 958, 718, 319, 199},
         }},
        // 1200 x 600: the picture is 800 x 600 from x 200, a game pixel 2.5 x 3
        // window pixels; bars 200 wide left and right.
        {"wide, 1200 x 600",
         1200,
         600,
         {
             {"pixel 100, 50", 451, 151, 100, 50},
             {"the top-left pixel", 201, 1, 0, 0},
             {"the bottom-right pixel", 998, 598, 319, 199},
             {"the DROP key, pixel 280, 170", 901, 511, 280, 170},
             {"the left bar", 100, 300, 0, 100},
             {"the left bar's edge", 199, 300, 0, 100},
             {"the right bar", 1100, 300, 319, 100},
         }},
        // 800 x 900: the picture is 800 x 600 from y 150, a game pixel 2.5 x 3;
        // bars 150 high above and below.
        {"tall, 800 x 900",
         800,
         900,
         {
             {"pixel 100, 50", 251, 301, 100, 50},
             {"the top-left pixel", 1, 151, 0, 0},
             {"the bottom-right pixel", 798, 748, 319, 199},
             {"the Esc key, pixel 20, 150", 51, 601, 20, 150},
             {"the top bar", 400, 60, 160, 0},
             {"the top bar's edge", 400, 149, 160, 0},
             {"the bottom bar", 400, 850, 160, 199},
         }},
    };
    OffscreenDisplay display;
    ASSERT_TRUE(display.opened()) << "no off-screen window (see standard error)";
    for (const WindowCase& w : windows) {
        display.resize(w.width, w.height);
        for (const ClickCase& c : w.clicks) {
            int x = -1, y = -1;
            display.click(c.window_x, c.window_y, x, y);
            EXPECT_EQ(x, c.pixel_x) << w.name << ", " << c.name;
            EXPECT_EQ(y, c.pixel_y) << w.name << ", " << c.name;
        }
    }
}

}  // namespace
}  // namespace cs
