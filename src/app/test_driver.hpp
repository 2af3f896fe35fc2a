// The test driver: runs the real App at a virtual 60 frames a second and
// takes one command a line (wait, tap, press, type, away, shot, state, quit),
// answering each with one line of JSON that holds "ok" (and "error" when it
// failed). The playtest tool reads commands from standard input; the play
// tests call it directly.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace kerb::app {

class App;

class TestDriver {
  public:
    static constexpr float frameSeconds = 1.0F / 60.0F;

    explicit TestDriver(App& app) : app_(app) {}

    nlohmann::ordered_json execute(std::string_view line);
    [[nodiscard]] bool finished() const { return finished_; }

    // The commands, for callers that hold values rather than text.
    void wait(double seconds);
    void tap(float x, float y);
    [[nodiscard]] nlohmann::ordered_json press(std::string_view name);
    void type(std::string_view text);
    [[nodiscard]] nlohmann::ordered_json state();

  private:
    App& app_;
    bool finished_ = false;
};

} // namespace kerb::app
