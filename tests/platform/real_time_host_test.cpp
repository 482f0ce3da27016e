// SPDX-License-Identifier: MIT
// What the desktop and the browser hosts share, on a wall clock of our own: the
// time of day as the DOS and BIOS services tell it, the local date and time the
// round records carry, and the full-screen key, which acts once however long it is
// held.
#include "platform/real_time/real_time_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

namespace cs {
namespace {

// A display that counts its switches to and from full screen.
class CountingDisplay final : public Display {
  public:
    int full_screen_switches = 0;
    bool open() override { return true; }
    void show(const Machine& /*pc*/) override {}
    void toggle_full_screen() override { ++full_screen_switches; }
};

// A real-time host whose wall clock reads what the test sets.
class ClockHost final : public RealTimeHost {
  public:
    ClockHost() : RealTimeHost(display) {}

    CountingDisplay display;
    std::uint64_t wall_ms = 0;

    using RealTimeHost::full_screen_key;

    void collect_input() override {}
    void doze() override {}
    void wait_for_input() override {}
    void keep_record(std::string_view /*row*/) override {}
    std::string local_date_time() const override { return system_local_date_time(); }
    void console_output(std::string_view /*text*/) override {}
    [[noreturn]] void exit_process(int status) override { throw status; }
    std::uint64_t elapsed_ns() const override { return 0; }

  protected:
    std::uint64_t ms_since_midnight() const override { return wall_ms; }
    void sleep_until(std::uint64_t /*deadline_ns*/) override {}
};

// The BIOS tick count runs at 1,193,182 / 65,536 = 18.2065 ticks a second from
// midnight; the game reads its low 16 bits and the hundredths of the DOS time.
struct ClockCase {
    const char* name;
    std::uint64_t ms_since_midnight;
    std::uint16_t bios_ticks;
    std::uint8_t hundredths;
};

TEST(RealTimeHost, TimeOfDayCountsBiosTicksAndHundredthsSinceMidnight) {
    const ClockCase cases[] = {
        {"midnight", 0, 0, 0},
        {"54 ms: the first tick not yet fallen", 54, 0, 5},
        {"55 ms: the first tick fallen (54.9 ms)", 55, 1, 5},
        {"one second: 18.2 ticks", 1000, 18, 0},
        {"one minute: 1,092.4 ticks", 60000, 1092, 0},
        {"noon: 786,521.3 ticks, low 16 bits", 43200000, 89, 0},
        {"12:34:56.789", 45296789, 38264, 78},
        {"a hundredth is cut, not rounded: 10.999 s", 10999, 200, 99},
        {"23:59:59.990", 86399990, 178, 99},
    };
    for (const ClockCase& c : cases) {
        ClockHost pc;
        pc.wall_ms = c.ms_since_midnight;
        const TimeOfDay t = pc.time_of_day();
        EXPECT_EQ(t.bios_ticks, c.bios_ticks) << c.name;
        EXPECT_EQ(t.hundredths, c.hundredths) << c.name;
    }
}

// Alt+Enter, or F11 without Alt, switches once when pressed; the repeats a held key
// sends do nothing more, and the game never sees them either. Every other key,
// repeats included, is the game's.
struct KeyCase {
    const char* name;
    bool enter, f11, alt, repeat;
    bool taken;  // the game never sees it
    int switches;
};

TEST(RealTimeHost, TheFullScreenKeySwitchesOnceWhileHeld) {
    const KeyCase cases[] = {
        {"Alt+Enter", true, false, true, false, true, 1},
        {"Alt+Enter held: a repeat", true, false, true, true, true, 0},
        {"F11", false, true, false, false, true, 1},
        {"F11 held: a repeat", false, true, false, true, true, 0},
        {"Enter alone is the game's", true, false, false, false, false, 0},
        {"Enter held: its repeats are the game's", true, false, false, true, false, 0},
        {"Alt+F11 is the game's", false, true, true, false, false, 0},
        {"Alt alone with another key", false, false, true, false, false, 0},
        {"another key held", false, false, false, true, false, 0},
    };
    for (const KeyCase& c : cases) {
        ClockHost pc;
        EXPECT_EQ(pc.full_screen_key(c.enter, c.f11, c.alt, c.repeat), c.taken) << c.name;
        EXPECT_EQ(pc.display.full_screen_switches, c.switches) << c.name;
    }
}

// Held for a while: the first press and a run of repeats make one switch.
TEST(RealTimeHost, AHeldAltEnterSwitchesOnceAndAFreshPressAgain) {
    ClockHost pc;
    EXPECT_TRUE(pc.full_screen_key(true, false, true, false));
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(pc.full_screen_key(true, false, true, true));
    }
    EXPECT_EQ(pc.display.full_screen_switches, 1);
    EXPECT_TRUE(pc.full_screen_key(true, false, true, false));
    EXPECT_EQ(pc.display.full_screen_switches, 2);
}

// Whether the text has the form: 'd' a digit, '+' a plus or minus sign, any other
// character itself.
bool of_form(std::string_view text, std::string_view form) {
    if (text.size() != form.size()) {
        return false;
    }
    for (std::size_t i = 0; i < form.size(); ++i) {
        const char c = text[i];
        const bool fits = form[i] == 'd'   ? c >= '0' && c <= '9'
                          : form[i] == '+' ? c == '+' || c == '-'
                                           : c == form[i];
        if (!fits) {
            return false;
        }
    }
    return true;
}

// A record's time is the local date and time in ISO 8601's extended form, with the
// offset from UTC as +hh:mm, in the zone the device is set to.
TEST(RealTimeHost, TheLocalDateAndTimeCarryTheirOffset) {
    const char* const kept = std::getenv("TZ");
    const std::string before = kept != nullptr ? kept : "";
    const struct {
        const char* zone;  // POSIX TZ: the name, then the hours WEST of UTC
        const char* offset;
    } kCases[] = {{"UTC0", "+00:00"}, {"XYZ-5:30", "+05:30"}, {"XYZ3", "-03:00"}};
    for (const auto& c : kCases) {
        setenv("TZ", c.zone, 1);
        tzset();
        ClockHost pc;
        const std::string stamp = pc.local_date_time();
        EXPECT_TRUE(of_form(stamp, "dddd-dd-ddTdd:dd:dd+dd:dd")) << stamp;
        EXPECT_TRUE(stamp.ends_with(c.offset)) << c.zone << ": " << stamp;
    }
    if (kept != nullptr) {
        setenv("TZ", before.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
}  // namespace cs
