// SPDX-License-Identifier: MIT
// The speaker as the game drives it: the refusal click, and the gate closed
// after every sound.
#include <gtest/gtest.h>

#include "game/state.h"
#include "support/game_run.h"

namespace cs::test {
namespace {

TEST(Sound, RefusalClickLastsTwoFramesWhileTheSkyMovesTwoSteps) {
    GameRun r;
    r.type(1, "x ");
    r.pc.stop_at(30);
    r.run();
    const auto notes = notes_of(r.pc.speaker_events());
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].divisor, 1500);
    EXPECT_EQ(notes[0].ticks(), 2u);
    const TickRecord* start =
        r.first([&](const TickRecord& t) { return t.tick == notes[0].start; });
    const TickRecord* end = r.first([&](const TickRecord& t) { return t.tick == notes[0].end; });
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->state.sky_scroll_1 - start->state.sky_scroll_1, 8);
}

TEST(Sound, EverySoundEndsWithTheGateClosedAndTheDivisorKept) {
    GameRun r;
    r.words = {"CAT"};
    r.type(1, "x");
    r.key(1, 0x0231);     // "1": a click
    r.type(1, "c\nz\n");  // a hit, a miss
    r.pc.stop_at(100);
    r.run();
    const auto& events = r.pc.speaker_events();
    ASSERT_FALSE(events.empty());
    EXPECT_FALSE(events.back().on);
    EXPECT_EQ(events.back().divisor, 1323648 / 1000);  // the miss tune's last note
    // Each note sounds at its own divisor from its first moment: the divisor is set
    // before the gate opens.
    std::vector<std::uint16_t> divisors;
    for (const Note& n : notes_of(events)) {
        divisors.push_back(n.divisor);
    }
    const std::vector<std::uint16_t> expected = {1500, 2206, 1890, 1654, 1654,
                                                 1557, 1470, 1393, 1323};
    EXPECT_EQ(divisors, expected);
}

}  // namespace
}  // namespace cs::test
