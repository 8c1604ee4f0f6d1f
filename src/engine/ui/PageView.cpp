/*
 * Lays pages out in a row inside the inner container and shows one by shifting that container left
 * by whole view widths. relayout derives sizes and positions from pages_ and current_, so it
 * follows each change to the list or the view size. Drags move the container along x, and on
 * release scrollToPage settles it on a page.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace qe::ui {

PageView* PageView::create() { return qe::create<PageView>(); }

PageView* PageView::create(Size viewSize) {
    PageView* pv = create();
    pv->setContentSize(viewSize);
    return pv;
}

bool PageView::init() {
    ScrollView::init();
    setDirection(Direction::Horizontal);
    return true;
}

void PageView::addPage(Panel* page) { insertPage(page, pages_.size()); }

void PageView::insertPage(Panel* page, std::size_t index) {
    if (!page || page->parent()) return;
    index = std::min(index, pages_.size());
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(index), page);
    inner_->addChild(page);
    // Keeps the same page shown when one goes in at or before it: with current_ 1, inserting at 0
    // makes it 2. The very first page leaves current_ at 0.
    if (pages_.size() > 1 && index <= current_) ++current_;
    relayout();
}

void PageView::removePage(Panel* page) {
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    std::size_t index = static_cast<std::size_t>(it - pages_.begin());
    pages_.erase(it);
    page->removeFromParent();
    if (index < current_) --current_;
    if (current_ >= pages_.size()) current_ = pages_.empty() ? 0 : pages_.size() - 1;
    relayout();
}

void PageView::removeAllPages() {
    for (Panel* p : std::vector<Panel*>(pages_)) p->removeFromParent();
    pages_.clear();
    current_ = 0;
    relayout();
}

void PageView::relayout() {
    Size view = contentSize();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setAnchor({0.f, 0.f});
        pages_[i]->setContentSize(view);
        pages_[i]->setPosition(view.width * static_cast<float>(i), 0.f);
    }
    inner_->setContentSize({view.width * static_cast<float>(std::max<std::size_t>(1, pages_.size())), view.height});
    inner_->setPosition(-view.width * static_cast<float>(current_), 0.f);
}

void PageView::setContentSize(Size s) {
    ScrollView::setContentSize(s);
    // The base call resets the container to its top-left corner, so relayout must come after it to
    // bring back the current page. inner_ is null until ScrollView::init has run.
    if (inner_) relayout();
}

void PageView::changeCurrent(std::size_t index) {
    if (index == current_) return;
    current_ = index;
    if (pageHandler_) {
        PageHandler h = pageHandler_;
        h(this);
    }
}

void PageView::setCurrentPageIndex(std::size_t index) { scrollToPage(index, 0.0); }

void PageView::scrollToPage(std::size_t index, double seconds) {
    if (pages_.empty()) return;
    index = std::min(index, pages_.size() - 1);
    scrollInnerTo({-contentSize().width * static_cast<float>(index), 0.f}, seconds, true);
    // Runs as soon as the slide is started, so with a duration the page handler is called before
    // the page arrives.
    changeCurrent(index);
}

void PageView::dragMoved(Vec2, Vec2 delta) { moveInner({delta.x, 0.f}); }

void PageView::dragEnded(Vec2 world) {
    float dx = world.x - dragStart_.x;
    // With no threshold and a view 480 wide the limit is 240: a drag of -300 goes to the next
    // page, one of -200 slides back.
    float limit = threshold_ > 0.f ? threshold_ : contentSize().width / 2.f;
    std::size_t target = current_;
    if (dx < -limit && current_ + 1 < pages_.size()) ++target;
    else if (dx > limit && current_ > 0) --target;
    scrollToPage(target, 0.3);
}

}  // namespace qe::ui
