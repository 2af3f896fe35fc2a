// A read-only picture of the car park for the test tool: the spaces, the cars on the map or riding a belt,
// and the parked cars, with positions in pixels through the play camera (origin top left).
#pragma once

#include <string>
#include <vector>

namespace kerb::engine {
class World;
}

namespace Game::Gameplay::Scripts {

struct CarParkView {
    struct Space {
        std::string name;
        std::string status; // "Lock", "Empty" or "Busy"
        float x = 0;
        float y = 0;
    };
    struct Car {
        int color = 0; // ObjectColor value
        int size = 0;  // CarSize value
        float x = 0;
        float y = 0;
        bool clear = false;  // the way check's answer now
        bool hidden = false; // a mystery car not yet revealed
        bool moving = false;
    };
    struct Parked {
        int color = 0;
        int seats = 0;
        int taken = 0; // guests assigned: seated or walking to the car
    };
    std::vector<Space> spaces;
    std::vector<Car> cars;
    std::vector<Parked> parked;
};

// Empty when no car park is loaded.
[[nodiscard]] CarParkView describeCarPark(kerb::engine::World& world);

} // namespace Game::Gameplay::Scripts
