#pragma once
// The designers' and developers' tools of the Game scene, as its editor data would place them:
//  - the developer console with the game's gold entry, when the developer configuration has a
//    console code; opening it reveals the HUD's developer button, which opens the developer panel
//    (the HUD hides the button again whenever it shows); its entry "Enter Console Code" leads to the
//    code screen, and once the code is typed three corner taps open the console;
//  - the frame-rate meter, drawn when the configuration's ShowFrameRate says so;
//  - the tick clock, and distance culling bound to its tick: the slot plinths of every base are
//    switched off beyond 50 m of the camera, and each base's signs test themselves once a second.

namespace engine {
class Engine;
}

namespace apps {

void AddDeveloperTools(engine::Engine& world);

}  // namespace apps
