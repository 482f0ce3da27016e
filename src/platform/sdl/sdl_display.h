// SPDX-License-Identifier: MIT
// The monitor: a resizable window that shows the 320 x 200 picture (or the 80 x 25
// text screen) at 4:3, letterboxed, crisp, through our own scaler (whole multiples
// with nearest neighbour, then smoothly to the window size). The mouse pointer is
// laid over the picture at the game's resolution, never into a surface. Only the
// rows that changed are converted and scaled again, and only the window rows they
// cover are handed to the display: in play that is the sky band.
//
// The picture goes straight into the window's own framebuffer, which costs least
// without a GPU. A renderer named by SDL_RENDER_DRIVER (a GPU path, for those who
// want one) gets the same pixels through a texture of the window's size.
#pragma once

#include <SDL.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/display.h"
#include "platform/pc/machine.h"
#include "platform/real_time/changed_picture.h"
#include "platform/sdl/sharp_scaler.h"

namespace cs {

class SdlDisplay final : public Display {
  public:
    ~SdlDisplay() override;
    // Opens the window and renderer; without a display says why on standard error.
    bool open() override;
    // Shows the machine's picture if anything visible changed since the last call.
    void show(const Machine& pc) override {
        if (update_picture(pc)) {
            present();
        }
    }
    // The two halves of show: brings the picture up to date (the changed rows in
    // colour), false when nothing visible changed; then scales those rows into the
    // window and shows them.
    bool update_picture(const Machine& pc);
    void present();
    void toggle_full_screen() override;
    // Everything must be drawn again (window exposed or resized), and the window's
    // size asked again.
    void invalidate() {
        picture_.forget();
        scaler_.redraw_all();
        real_size_known_ = false;
    }
    // Maps a window position to driver units (x two a pixel), clamped to the picture.
    void window_to_driver(int window_x, int window_y, int& x, int& y) const;

  private:
    // Opens the window and renderer; false with a reason when there is no display.
    bool open_window(std::string& reason);
    void set_icon();
    // Narrows SDL's size of the window (its framebuffer or renderer output) to the
    // size the window has on an X display, kept for the pointer too. Without a
    // window manager a switch to full screen changes nothing on an X display, yet
    // SDL then takes the window to be the size of the screen: the picture is laid
    // out in the window that exists, whole, not in the larger one SDL expects. The
    // size is asked of the server only after a window event or a new framebuffer:
    // asked every frame, it was a round trip to the server 18 times a second.
    void fit_to_window(int& width, int& height);
    // Scales the changed rows into the window's framebuffer and shows them.
    void present_to_window();
    // The same through the named renderer: into frame_, uploaded by rectangle.
    void present_to_renderer();
    const std::vector<SharpScaler::Rect>& scale_into(std::uint32_t* out, int width, int height,
                                                     std::ptrdiff_t pitch);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;  // only when SDL_RENDER_DRIVER names one
    SDL_Texture* texture_ = nullptr;    // the renderer's window-sized picture
    int texture_width_ = 0, texture_height_ = 0;
    SDL_Surface* surface_ = nullptr;                    // the window framebuffer last drawn into
    int windowed_width_ = 960, windowed_height_ = 720;  // the size before full screen
    // The window's size on an X display as last seen; no limit elsewhere.
    int real_width_ = INT_MAX, real_height_ = INT_MAX;
    bool real_size_known_ = false;
    ChangedPicture picture_;
    SharpScaler scaler_;
    // The window's pixels, when they cannot be written in place: for the renderer,
    // or a framebuffer in another pixel format.
    std::vector<std::uint32_t> frame_;
    std::vector<SDL_Rect> rects_;
};

}  // namespace cs
