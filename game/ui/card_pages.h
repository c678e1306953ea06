#pragma once
// Cards in a grid of columns x rows from the top left of their parent, one page at a time: the
// cards of other pages are hidden, and the page controls (the arrows and the "2 / 3" text) show
// only while the cards need more than one page. A screen keeps one and hands it its cards.
//
//   pages.SetCards(cards);   // shows the first page
//   pages.Turn(+1);          // the next page, if there is one

#include <functional>
#include <vector>

#include "engine/kernel/component.h"
#include "engine/kernel/game_object.h"
#include "engine/kernel/handle.h"
#include "engine/math/vector.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"

namespace Game01::Scripts::UI {

class CardPages {
public:
    struct Grid {
        int columns = 1;
        int rows = 1;
        // A card's size and the grid's steps, in the cards' parent's units.
        engine::Vector2 cardSize;
        engine::Vector2 cardStep;
    };

    explicit CardPages(Grid grid) : grid_(grid) {}

    // The page controls, set by the screen's template.
    engine::Handle<engine::GameObject> previousButton;
    engine::Handle<engine::GameObject> nextButton;
    engine::Handle<engine::Text> pageTxt;

    int pageSize() const { return grid_.columns * grid_.rows; }
    void SetCards(std::vector<engine::Handle<engine::GameObject>> cards);
    const std::vector<engine::Handle<engine::GameObject>>& cards() const { return cards_; }
    int page() const { return page_; }
    int pageCount() const;
    // Shows the cards of that page (clamped to the pages there are).
    void ShowPage(int page);
    void Turn(int pages) { ShowPage(page_ + pages); }

private:
    Grid grid_;
    std::vector<engine::Handle<engine::GameObject>> cards_;
    int page_ = 0;
};

// Turns pages by a sideways swipe over the cards: a drag of more than kSwipePixels to the left
// turns one page on, to the right one page back.
class PageSwipe final : public engine::Component, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    static constexpr float kSwipePixels = 80.0f;

    explicit PageSwipe(engine::GameObject& owner) : engine::Component(owner) {}

    // Called with +1 or -1; the screen's template sets it.
    std::function<void(int)> turn;

    void OnDrag(const engine::PointerEventData& event) override { dragged_ += event.delta.x; }
    void OnEndDrag(const engine::PointerEventData& event) override;

private:
    float dragged_ = 0.0f;
};

}  // namespace Game01::Scripts::UI
