// SPDX-License-Identifier: MIT
#include "platform/real_time/real_time_host.h"

#include <ctime>

namespace cs {

// Ties the subclass's clock and sleep to TickDelivery and derives the tick count and time of day
// from them. The two lambdas call virtual functions, which works because TickDelivery's
// constructor only stores them and they first run after the subclass is built.
RealTimeHost::RealTimeHost(Display& display)
    : display_(display),
      ticks_([this] { return elapsed_ns(); },
             [this](std::uint64_t deadline_ns) { sleep_until(deadline_ns); }) {}

std::uint64_t RealTimeHost::current_tick() const {
    return ticks_at_ns(elapsed_ns());
}

TimeOfDay RealTimeHost::time_of_day() const {
    return time_of_day_at_ns(ms_since_midnight() * 1'000'000);
}

std::string system_local_date_time() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    // strftime returns 0 when it has written no usable text, and the caller then gets an empty
    // string.
    if (length == 0) {
        return {};
    }
    // The offset as ISO 8601's extended form writes it, +01:00 (strftime's %z has no colon).
    const long east = local.tm_gmtoff / 60;
    // The sign is taken off first, because / and % would otherwise give negative digits. An offset
    // of -210 minutes is written as -03:30.
    const long minutes = east < 0 ? -east : east;
    const auto two_digits = [](long n) {
        return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
    };
    return std::string(text, length) + (east < 0 ? '-' : '+') + two_digits(minutes / 60) + ':' +
           two_digits(minutes % 60);
}

void RealTimeHost::tick_handler_installed() {
    ticks_.handler_installed();
}

std::uint64_t RealTimeHost::wait_for_tick() {
    return ticks_.wait();
}

bool RealTimeHost::full_screen_key(bool enter, bool f11, bool alt, bool repeat) {
    if (!(enter && alt) && !(f11 && !alt)) {
        return false;
    }
    // A repeat is still reported as handled, so holding the keys down neither toggles again nor
    // passes them on.
    if (!repeat) {
        display_.toggle_full_screen();
    }
    return true;
}

}  // namespace cs
