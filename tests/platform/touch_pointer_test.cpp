// SPDX-License-Identifier: MIT
// The pointer on a touch screen: a finger points at the screen itself, so the
// driver's pointer is not drawn while the latest pointing input was a touch, and
// comes back with the next move of a mouse.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/real_time/shown_picture.h"
#include "platform/sim/sim_machine.h"
#include "support/named_case.h"

namespace cs::test {
namespace {

using test::PrintTo;

// The simulated machine with its mouse driver reachable, as a device would use it.
struct TouchMachine : SimMachine {
    using SimMachine::mouse_;
};

struct Pointing {
    bool touch;
    int x, y;  // driver units
};

struct TouchCase {
    const char* name;
    std::vector<Pointing> inputs;
    bool drawn;
};

class TouchPointer : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchPointer, DrawnOnlyAfterAMouse) {
    TouchMachine pc;
    pc.set_graphics_mode();
    pc.mouse_reset();
    pc.mouse_show();
    ShownPicture shown;
    shown.record(pc, {});  // the first picture is recorded whole
    for (const Pointing& p : GetParam().inputs) {
        pc.mouse_.set_touch_input(p.touch);
        pc.mouse_.device_move(p.x, p.y);
    }
    EXPECT_EQ(ShownPicture::pointer_visible(pc), GetParam().drawn);
    // The game still sees a shown pointer at the place pointed at.
    EXPECT_TRUE(pc.mouse().visible());
    EXPECT_EQ(pc.mouse().x(), GetParam().inputs.back().x);
    // A picture shown with the pointer must be shown again without it.
    EXPECT_EQ(shown.pointer_changed(pc), !GetParam().drawn || GetParam().inputs.back().x != 320);
}

const TouchCase kCases[] = {
    {"MouseMove", {{false, 100, 50}}, true},
    {"MouseStaysPut", {{false, 320, 100}}, true},
    {"Tap", {{true, 100, 50}}, false},
    {"TapWhereThePointerWas", {{true, 320, 100}}, false},
    {"MouseThenTap", {{false, 100, 50}, {true, 200, 60}}, false},
    {"TapThenMouse", {{true, 200, 60}, {false, 100, 50}}, true},
};

INSTANTIATE_TEST_SUITE_P(Inputs, TouchPointer, ::testing::ValuesIn(kCases), test::CaseName());

}  // namespace
}  // namespace cs::test
