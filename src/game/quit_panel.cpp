#include "game/quit_panel.h"

#include "assets/art.h"
#include "game/play_input.h"
#include "game/scene.h"
#include "gfx/surface.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/timer.h"

namespace cs {

namespace {

constexpr std::uint8_t kCaseBit = 0x20;
constexpr std::uint8_t kAnswerHoldTicks = 5;

struct Zone {
    std::uint16_t x, y, w, h;
    KeyWord key;
};
constexpr Zone kPanelZones[] = {
    {124, 104, 28, 24, 'Y'},
    {168, 104, 28, 24, 'N'},
};

enum class Answer { none, yes, no };

Answer answer_of(KeyWord key) {
    const std::uint8_t c = char_code(key);
    const auto upper = static_cast<std::uint8_t>(c & ~kCaseBit);
    if (c == kCharEnter || upper == 'Y') {
        return Answer::yes;
    }
    if (upper == 'N') {
        return Answer::no;
    }
    return Answer::none;
}

Answer wait_for_answer() {
    for (;;) {
        KeyWord key = 0;
        if (!quit_panel_click(key) && !poll_key(key)) {
            continue;
        }
        const Answer answer = answer_of(key);
        if (answer != Answer::none) {
            return answer;
        }
    }
}

// The answer's key shown pressed, held for a moment.
void press_answer_key(std::uint16_t x, const std::uint8_t* block) {
    hide_pointer();
    put_data_block(x, 104, 28, 23, block);
    present_frame();
    show_pointer();
    wait_ticks(kAnswerHoldTicks);
}

}  // namespace

bool confirm_quit() {
    hide_pointer();
    copy_surface(screen_seg, save_seg);
    put_data_block(106, 77, 107, 74, quit_panel.data());
    present_frame();
    show_pointer();
    if (wait_for_answer() == Answer::yes) {
        press_answer_key(124, key_yes_down.data());
        return true;
    }
    press_answer_key(168, key_no_down.data());
    scene_frame();
    hide_pointer();
    copy_surface(save_seg, buffer_seg);
    present_frame();
    show_pointer();
    return false;
}

bool quit_panel_click(KeyWord& key) {
    if (!click_pending()) {
        return false;
    }
    key = 0;
    for (const Zone& zone : kPanelZones) {
        if (point_in_rect(zone.x, zone.y, zone.w, zone.h)) {
            key = zone.key;
            break;
        }
    }
    return true;
}

}  // namespace cs
