// The game's scenes and the order they come in. The app registers each
// scene's recipe with the world and loads the first.
#pragma once

namespace kerb::app {

class App;

void registerScenes(App& app);

} // namespace kerb::app
