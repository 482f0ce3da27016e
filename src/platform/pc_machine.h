// SPDX-License-Identifier: MIT
// What every machine has in common: the model of the PC's video adapter, text
// screen, keyboard buffer, mouse driver and speaker ports. The real, simulated and
// browser machines derive from it and supply the clock, the display, the input
// devices and the process.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/key_buffer.h"
#include "platform/machine.h"
#include "platform/mouse_driver.h"

namespace cs {

enum class VideoMode { text, graphics };

class PcMachine : public Machine {
  public:
    PcMachine();

    std::uint8_t* video_memory() override { return video_.data(); }
    const std::uint8_t* font_8x8() override;

    std::uint8_t* allocate_block(std::uint16_t paragraphs, std::uint8_t& error) override;
    bool release_block(std::uint8_t* block) override;

    TickHandler tick_handler() override { return tick_handler_; }
    void set_timer_hooked(bool hooked) override { timer_hooked_ = hooked; }

    std::uint8_t speaker_port() override { return speaker_port_; }

    void set_close_handler(CloseHandler handler) override { close_handler_ = handler; }

    // State for the machines' displays and for tests.
    VideoMode video_mode() const { return mode_; }
    const std::array<std::uint8_t, kScreenBytes>& video() const { return video_; }
    const std::array<std::uint8_t, 256 * 3>& palette() const { return palette_; }
    const std::array<std::uint8_t, kTextColumns * kTextRows>& text_screen() const { return text_; }
    // The bytes the monitor shows: the picture in graphics mode, the text screen in text mode.
    std::span<const std::uint8_t> shown_content() const {
        if (mode_ == VideoMode::graphics) {
            return video_;
        }
        return text_;
    }
    std::string_view text_row(int row) const;
    bool timer_hooked() const { return timer_hooked_; }
    std::uint16_t tone_divisor() const { return tone_divisor_; }
    bool speaker_on() const { return (speaker_port_ & 3) == 3; }
    const MouseDriver& mouse() const { return mouse_; }

  protected:
    void do_set_graphics_mode() override;
    void do_set_text_mode() override;
    void do_set_dac_register(std::uint8_t index, std::uint8_t red, std::uint8_t green,
                             std::uint8_t blue) override;
    void do_write_graphics_text(int row, int column, std::uint8_t colour,
                                std::string_view text) override;
    void do_set_cursor_row(int row) override;
    void do_write_console(std::string_view text) override;
    void do_set_tick_handler(TickHandler handler) override { tick_handler_ = handler; }
    void do_flush_input() override {
        collect_input();
        keys_.clear();
    }
    bool do_mouse_reset() override { return mouse_.reset(); }
    void do_mouse_set_handler(MouseHandler handler, std::uint16_t mask) override {
        mouse_.set_handler(handler, mask);
    }
    void do_mouse_show() override { mouse_.show(); }
    void do_mouse_hide() override { mouse_.hide(); }
    void do_mouse_set_x_range(std::uint16_t min, std::uint16_t max) override {
        mouse_.set_x_range(min, max);
    }
    void do_mouse_set_y_range(std::uint16_t min, std::uint16_t max) override {
        mouse_.set_y_range(min, max);
    }
    void do_mouse_set_shape(const PointerShape& shape) override { mouse_.set_shape(shape); }
    void do_set_tone_divisor(std::uint16_t divisor) override;
    void do_set_speaker_port(std::uint8_t value) override;

    // Calls the user-tick handler once per tick that has passed.
    void deliver_ticks(std::uint64_t count);
    // Called for every change of the speaker's divisor or gate.
    virtual void speaker_changed() {}
    // Every console string also goes to the machine's own output (stdout, capture).
    virtual void console_output(std::string_view text) = 0;
    // The orderly way out requested by the user; runs at most once.
    void request_close();

    KeyBuffer keys_;
    MouseDriver mouse_;

  private:
    std::array<std::uint8_t, kScreenBytes> video_{};
    std::array<std::uint8_t, 256 * 3> palette_{};
    std::array<std::uint8_t, kTextColumns * kTextRows> text_{};
    int cursor_row_ = 0;
    int cursor_column_ = 0;
    VideoMode mode_ = VideoMode::text;
    TickHandler tick_handler_ = nullptr;
    bool timer_hooked_ = false;
    std::uint16_t tone_divisor_ = 0;
    std::uint8_t speaker_port_ = 0;
    CloseHandler close_handler_ = nullptr;
    bool closing_ = false;
};

}  // namespace cs
