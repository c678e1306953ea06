/*
 * Shows one page of cards and hides the others, then sets the arrows and the page text to match.
 * Changes of cards or page all end in ShowPage, while PageSwipe only reports a direction through
 * its callback.
 */
#include "game/ui/card_pages.h"

#include <algorithm>
#include <string>

#include "game/ui/ui_layout.h"

namespace Game01::Scripts::UI {

namespace {
constexpr float kMargin = 5.0f;
}

void CardPages::SetCards(std::vector<engine::Handle<engine::GameObject>> cards) {
    cards_ = std::move(cards);
    ShowPage(0);
}

// Rounds up: 7 cards at 3 a page give (7 + 2) / 3 = 3 pages. No cards still count as one page,
// which keeps the clamp in ShowPage valid.
int CardPages::pageCount() const {
    const int size = std::max(1, pageSize());
    return std::max(1, (static_cast<int>(cards_.size()) + size - 1) / size);
}

void CardPages::ShowPage(int page) {
    page_ = std::clamp(page, 0, pageCount() - 1);
    const int size = pageSize();
    const int columns = std::max(1, grid_.columns);
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        engine::GameObject* card = cards_[i].get();
        if (card == nullptr) continue;
        // Place within the page: at 6 a page, card 8 has index 2 on page 1, and card 5 has -1 and
        // is hidden.
        const int index = static_cast<int>(i) - page_ * size;
        const bool shown = index >= 0 && index < size;
        card->SetActive(shown);
        if (!shown) continue;
        const float column = static_cast<float>(index % columns);
        const float row = static_cast<float>(index / columns);
        PlaceInParent(*card, {0.0f, 1.0f},
                      {grid_.cardSize.x * 0.5f + kMargin + column * grid_.cardStep.x,
                       -grid_.cardSize.y * 0.5f - kMargin - row * grid_.cardStep.y},
                      grid_.cardSize);
    }
    const bool paged = pageCount() > 1;
    if (engine::GameObject* previous = previousButton.get()) previous->SetActive(paged && page_ > 0);
    if (engine::GameObject* next = nextButton.get()) next->SetActive(paged && page_ + 1 < pageCount());
    if (engine::Text* text = pageTxt.get()) {
        text->gameObject().SetActive(paged);
        text->SetText(std::to_string(page_ + 1) + " / " + std::to_string(pageCount()));
    }
}

void PageSwipe::OnEndDrag(const engine::PointerEventData& /*event*/) {
    const float dragged = dragged_;
    // Cleared before the early return, so no drag carries over into the next.
    dragged_ = 0.0f;
    if (!turn) return;
    if (dragged < -kSwipePixels) turn(1);
    else if (dragged > kSwipePixels) turn(-1);
}

}  // namespace Game01::Scripts::UI
