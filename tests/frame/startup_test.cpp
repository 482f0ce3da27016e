// SPDX-License-Identifier: MIT
// Start-up and shutdown on every path: the display check, the blocks, their
// release, the exit messages and the waiting keystroke.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/state.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "support/sim_run.h"

namespace cs {
namespace {

using test::run_program;

TEST(Startup, WithoutADisplayPrintsOneLineAndEnds) {
    SimMachine pc;
    pc.faults.no_display = true;
    pc.key_at(0, kKeyEnter);
    const test::RunResult r = run_program(pc);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(pc.console_transcript(), "This program requires a VGA graphics card.\r\n ");
    EXPECT_EQ(pc.blocks_held(), 0);
    EXPECT_EQ(pc.video_mode(), VideoMode::text);
    EXPECT_EQ(r.tick, 0u);
}

struct ReasonCase {
    std::uint8_t code;
    const char* line;
};
const ReasonCase kReasons[] = {
    {7, "Memory control block destroyed--7"},
    {8, "Insufficient memory--8"},
    {9, "Incorrect value in ES--9"},
    {4, "Memory control block destroyed--7"},  // any other code
};

TEST(Startup, AllocationFailureReportsWaitsForAKeyAndReleasesWhatItHad) {
    for (int block = 1; block <= 7; ++block) {
        for (const ReasonCase& reason : kReasons) {
            SCOPED_TRACE("block " + std::to_string(block) + " code " + std::to_string(reason.code));
            SimMachine pc;
            pc.faults.fail_allocation = block;
            pc.faults.allocation_reason = reason.code;
            std::string rows[2];
            // The messages stand on the text screen until the key is pressed.
            pc.on_tick = [&rows](SimMachine& m) {
                rows[0] = m.text_row(0);
                rows[1] = m.text_row(1);
            };
            pc.key_at(40, letter_key('q'));
            const test::RunResult r = run_program(pc);
            EXPECT_TRUE(r.exited);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.tick, 40u);
            EXPECT_EQ(rows[0], "Memory allocation failure--SP");
            EXPECT_EQ(rows[1], reason.line);
            EXPECT_EQ(pc.text_row(0), "");  // shutdown's text mode cleared them
            EXPECT_EQ(pc.blocks_held(), 0);
            EXPECT_FALSE(pc.timer_hooked());
            EXPECT_EQ(pc.video_mode(), VideoMode::text);
        }
    }
}

TEST(Startup, AllocationFailureWaitsUntilAKeyComes) {
    SimMachine pc;
    pc.faults.fail_allocation = 3;
    pc.stop_at(5000);
    const test::RunResult r = run_program(pc);
    EXPECT_FALSE(r.exited);
    EXPECT_EQ(pc.blocks_held(), 2);
}

TEST(Shutdown, TakesExactlyOneWaitingKeystrokeOut) {
    SimMachine pc;
    pc.faults.fail_allocation = 7;
    for (const char c : {'a', 'b', 'c'}) {
        pc.key_at(0, letter_key(c));
    }
    const test::RunResult r = run_program(pc);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(pc.keys_waiting(), 1);  // 'a' ended the wait, shutdown took 'b'
}

struct ReleaseCase {
    int block;  // allocation number
    const char* line;
    int row;
    int still_held;  // this block and the ones whose release was skipped
};
// Released words_seg, alpha_seg, sky_seg, save_seg, sprite_seg, buffer_seg, block_seg.
const ReleaseCase kReleases[] = {
    {7, "Memory release failure words_seg.", 0, 7},
    {4, "Memory release failure alpha_seg.", 0, 6},
    {5, "Memory release failure sky_seg.", 0, 5},
    {6, "Memory release failure save_seg.", 0, 4},
    {3, "Memory release failure sprite_seg.", 1, 3},
    {2, "Memory release failure buffer_seg.", 0, 2},
    {1, "Memory release failure block_seg.", 0, 1},
};

TEST(Shutdown, ReleaseFailurePrintsTheBlocksLineAndSkipsTheRest) {
    for (const ReleaseCase& c : kReleases) {
        SCOPED_TRACE(c.line);
        SimMachine pc;
        pc.faults.fail_allocation = 0;
        pc.faults.fail_release = c.block;
        // The last allocation fails after the six large blocks are held: shutdown
        // then releases those; a release failure needs all seven, so quit normally.
        pc.close_at(3);
        const test::RunResult r = run_program(pc);
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(pc.text_row(c.row), c.line);
        EXPECT_EQ(pc.text_row(1 - c.row), "");
        EXPECT_EQ(pc.blocks_held(), c.still_held);
    }
}

TEST(Shutdown, LastAllocationFailingReleasesTheSixWithoutALine) {
    SimMachine pc;
    pc.faults.fail_allocation = 7;
    pc.key_at(1, kKeyEsc);
    const test::RunResult r = run_program(pc);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(pc.blocks_held(), 0);
    EXPECT_EQ(pc.console_transcript(),
              "Memory allocation failure--SP\r\n Insufficient memory--8\r\n ");
}

// The rows of a sheet that its picture covers hold exactly the decoded picture.
void expect_sheet(const std::uint8_t* sheet, ImageIndex picture, int first_row, int end_row) {
    std::vector<std::uint8_t> decoded(kSurfaceBytes);
    std::uint8_t* const kept = buffer_seg;
    buffer_seg = decoded.data();
    decode_picture(buffer_seg, picture);
    buffer_seg = kept;
    EXPECT_TRUE(std::equal(decoded.begin() + first_row * 320, decoded.begin() + end_row * 320,
                           sheet + first_row * 320))
        << "sheet of picture " << picture;
}

TEST(Startup, TitleWaitsForAKeyOrAClick) {
    struct Case {
        const char* name;
        bool mouse;
        bool click;  // otherwise a key
        bool ends;
    };
    const Case cases[] = {
        {"key", true, false, true},
        {"click", true, true, true},
        {"click without a mouse", false, true, false},
        {"key without a mouse", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimMachine pc;
        pc.faults.no_mouse = !c.mouse;
        if (c.click) {
            pc.click_at(20, 100, 100);
        } else {
            pc.key_at(20, kKeyF1);
        }
        bool title_shown_with_pointer = false;
        pc.on_tick = [&](SimMachine& m) {
            if (m.now() == 10) {
                title_shown_with_pointer = m.mouse().visible() == c.mouse;
            }
        };
        pc.stop_at(30);
        run_program(pc);
        EXPECT_TRUE(title_shown_with_pointer);
        EXPECT_EQ(game.rounds_since_fill == 1, c.ends);  // the first round has started
        if (c.ends) {
            // The sheets were built from their pictures, in their rectangles.
            expect_sheet(alpha_seg, ALPHA, 0, 188);
            expect_sheet(sprite_seg, ZAZEZO, 12, 200);
            expect_sheet(sky_seg, SKY, 12, 200);
        }
    }
}

}  // namespace
}  // namespace cs
