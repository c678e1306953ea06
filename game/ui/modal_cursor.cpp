/*
 * Saves the cursor's state when it is first freed and restores it once no modal screen is open; a
 * recapture in between is freed again without overwriting the saved state.
 */
#include "game/ui/modal_cursor.h"

#include "engine/input/input_module.h"

namespace Game01::Scripts::UI {

void ModalCursor::Follow(engine::InputModule* input, bool modalOpen) {
    if (input == nullptr) return;
    if (modalOpen && input->cursorLocked()) {
        if (!held_) held_ = Held{input->cursorLocked(), input->cursorVisible()};
        input->SetCursorLocked(false);
        input->SetCursorVisible(true);
    } else if (!modalOpen && held_) {
        input->SetCursorLocked(held_->locked);
        input->SetCursorVisible(held_->visible);
        held_.reset();
    }
}

}  // namespace Game01::Scripts::UI
