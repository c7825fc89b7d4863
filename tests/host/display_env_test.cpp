// Whether the environment names a display: unset, empty and set variables.
#include "host/display_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets (or, with nullopt, unsets) a variable for the scope, then puts back
// what was there.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* was = std::getenv(name)) {
            // Copied, since a later setenv may invalidate what getenv returned. An unset variable
            // leaves was_ empty, which keeps it distinct from one set to an empty string.
            was_ = was;
        }
        Set(value);
    }
    ~ScopedEnv() { Set(was_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Not copied, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> was_;
};

// An empty variable counts as no display, yet an empty DISPLAY must not hide a usable
// WAYLAND_DISPLAY, nor the other way round.
TEST(DisplayEnv, ADisplayIsNamedByANonEmptyDisplayOrWaylandDisplay) {
    const std::optional<std::string> unset;
    const struct {
        std::optional<std::string> x, wayland;
        bool named;
    } cases[] = {
        {unset, unset, false},      {"", "", false},         {":0", unset, true},
        {unset, "wayland-0", true}, {"", "wayland-0", true}, {":0", "", true},
    };
    for (const auto& c : cases) {
        // Named objects, so both values last through the check and are undone at the end of each
        // pass.
        const ScopedEnv x("DISPLAY", c.x);
        const ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(pc::DisplayNamed(), c.named)
            << "DISPLAY " << c.x.value_or("unset") << ", WAYLAND_DISPLAY "
            << c.wayland.value_or("unset");
    }
    const ScopedEnv driver("SDL_VIDEODRIVER", unset);
    EXPECT_FALSE(pc::EnvironmentSet("SDL_VIDEODRIVER"));
}

}  // namespace
