#pragma once
// Horizontal pages, each a panel the size of the view, side by side in the inner container.
// A drag that ends farther than the threshold from where it started turns one page; a
// shorter one springs back.

#include <vector>

#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace qe::ui {

class PageView : public ScrollView {
public:
    using PageHandler = std::function<void(Object* sender)>;

    static PageView* create();
    static PageView* create(Size viewSize);
    bool init() override;

    // Takes the view's size and goes after the last page.
    void addPage(Panel* page);
    void insertPage(Panel* page, std::size_t index);
    void removePage(Panel* page);
    void removeAllPages();
    const std::vector<Panel*>& pages() const { return pages_; }
    std::size_t pageCount() const { return pages_.size(); }
    Panel* page(std::size_t index) const { return index < pages_.size() ? pages_[index] : nullptr; }

    std::size_t currentPageIndex() const { return current_; }
    // Goes at once.
    void setCurrentPageIndex(std::size_t index);
    // Slides over `seconds`.
    void scrollToPage(std::size_t index, double seconds = 0.3);

    // Drag distance (design units) that turns a page; 0 means half the view width.
    float threshold() const { return threshold_; }
    void setThreshold(float t) { threshold_ = t; }

    // Called when the current page changes.
    void setPageHandler(PageHandler h) { pageHandler_ = std::move(h); }

    using Node::setContentSize;
    void setContentSize(Size s) override;
    std::string typeName() const override { return "PageView"; }

    PageView() = default;

protected:
    void dragMoved(Vec2 world, Vec2 delta) override;
    void dragEnded(Vec2 world) override;

private:
    void relayout();
    void changeCurrent(std::size_t index);

    std::vector<Panel*> pages_;  // children of the inner container
    std::size_t current_ = 0;
    float threshold_ = 0.f;
    PageHandler pageHandler_;
};

}  // namespace qe::ui
