#pragma once
// The fixtures folder of these tests, taken from this executable's own macro.
#include <filesystem>
#include <string>

namespace vantrel::test::ui {

inline std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(VANTREL_FIXTURES) / name;
}

} // namespace vantrel::test::ui
