// SPDX-License-Identifier: MIT
// A table case with a `name` shows it: gtest prints it when the case fails, and a
// parameterised suite names each test after it. A test file brings PrintTo into
// its own namespace (`using test::PrintTo;`) and passes `test::CaseName()` to
// INSTANTIATE_TEST_SUITE_P.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

namespace cs::test {

template <typename Case>
concept NamedCase = requires(const Case& c) {
    { c.name } -> std::convertible_to<std::string>;
};

template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

struct CaseName {
    template <NamedCase Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace cs::test
