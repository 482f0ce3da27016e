// SPDX-License-Identifier: MIT
#include "frame/startup.h"

#include <cstdint>

#include "assets/art.h"
#include "assets/screen_layout.h"
#include "game/announce.h"
#include "game/main_loop.h"
#include "game/own_words.h"
#include "game/round_record.h"
#include "game/speech.h"
#include "game/state.h"
#include "game/word_choice.h"
#include "gfx/image.h"
#include "gfx/palette.h"
#include "gfx/surface.h"
#include "gfx/text.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/pc/machine.h"
#include "platform/speaker.h"
#include "platform/timer.h"

namespace cs {

namespace {

std::uint8_t* block_seg = nullptr;  // obtained and released, never used

struct Block {
    std::uint8_t** seg;
    std::uint16_t paragraphs;
    int release_row;
    const char* release_message;
};

// In allocation order.
const Block kBlocks[] = {
    {&block_seg, 4001, 0, "Memory release failure block_seg."},
    {&buffer_seg, 4001, 0, "Memory release failure buffer_seg."},
    {&sprite_seg, 4001, 1, "Memory release failure sprite_seg."},
    {&alpha_seg, 4001, 0, "Memory release failure alpha_seg."},
    {&sky_seg, 4001, 0, "Memory release failure sky_seg."},
    {&save_seg, 4001, 0, "Memory release failure save_seg."},
    {&words_seg, 500, 0, "Memory release failure words_seg."},
};

// Indices into kBlocks, in release order.
constexpr int kReleaseOrder[] = {6, 3, 4, 5, 2, 1, 0};

struct ReasonLine {
    std::uint8_t code;
    const char* text;
};
constexpr ReasonLine kReasonLines[] = {
    {8, "Insufficient memory--8"},
    {9, "Incorrect value in ES--9"},
};
constexpr const char* kReasonOther = "Memory control block destroyed--7";

int exit_status = 0;

// Every message is stored with a carriage return, a line feed and a blank.
void print_message(const char* text) {
    machine().write_console(text);
    machine().write_console("\r\n ");
}

void print_message_at(int row, const char* text) {
    machine().set_cursor_row(row);
    print_message(text);
}

[[noreturn]] void allocation_failure(std::uint8_t reason) {
    exit_status = 1;
    print_message_at(0, "Memory allocation failure--SP");
    const char* line = kReasonOther;
    for (const ReasonLine& r : kReasonLines) {
        if (r.code == reason) {
            line = r.text;
        }
    }
    print_message_at(1, line);
    wait_key();
    shutdown();
}

void wait_for_title_dismissal() {
    show_pointer();
    machine().waiting_for_any_key(true);
    announce_title();
    for (;;) {
        if (click_pending()) {
            break;
        }
        KeyWord key = 0;
        if (poll_key(key)) {
            break;
        }
    }
    machine().waiting_for_any_key(false);
    hide_pointer();
}

}  // namespace

void reset_program_state() {
    // What start-up itself keeps, then each file's own run state. The choices an
    // entry makes before start-up (speech, say-first, the player's name) stay.
    exit_status = 0;
    block_seg = nullptr;
    reset_surfaces();
    reset_text();
    reset_timer();
    reset_mouse();
    reset_game_state();
    reset_word_choice();
    reset_own_words();
    reset_speech();
    reset_round_record();
}

void startup() {
    if (!machine().vga_present()) {
        print_message("This program requires a VGA graphics card.");
        exit_process(1);
    }
    machine().set_close_handler(shutdown);
    // The program's own block needs no shrinking here: the blocks come from the heap.
    for (const Block& block : kBlocks) {
        std::uint8_t error = 0;
        *block.seg = machine().allocate_block(block.paragraphs, error);
        if (*block.seg == nullptr) {
            allocation_failure(error);
        }
    }
    set_video_mode();
    // No critical-error trap: no device of these machines stops to ask a question,
    // and a closed standard output only returns an error that the console drops.
    install_timer_hook();
    set_palette();
    load_font();
    fill_words();
    init_mouse();
    install_mouse_handler();
    set_pointer_range(kFullPointerRange);
    set_pointer_shape();

    decode_picture(buffer_seg, TITLE);
    present_frame();
    wait_for_title_dismissal();

    fill_screen(screen_seg, 0);
    build_sheet(buffer_seg, ALPHA, alpha_seg);
    fill_screen(screen_seg, 0);
    build_sheet(buffer_seg, ZAZEZO, sprite_seg);
    build_sheet(buffer_seg, SKY, sky_seg);
    main_loop();
    shutdown();
}

void shutdown() {
    machine().set_text_mode();
    speaker_off();  // a close request can come in the middle of a sound
    screen_seg = nullptr;
    remove_timer_hook();
    remove_mouse_handler();
    for (const int i : kReleaseOrder) {
        const Block& block = kBlocks[i];
        if (*block.seg == nullptr) {
            continue;
        }
        if (!machine().release_block(*block.seg)) {
            print_message_at(block.release_row, block.release_message);
            break;
        }
        *block.seg = nullptr;
    }
    KeyWord key = 0;
    poll_key(key);
    exit_process(exit_status);
}

}  // namespace cs
