#pragma once
// The layouts of the template's rating and settings dialogs, registered as screen classes.

namespace engine {
class Engine;
}

namespace MainGame::UI::Dialog {

void RegisterDialogScreens(engine::Engine& engine);

}  // namespace MainGame::UI::Dialog
