// Turns a parsed layout into nodes: one engine node per line, common attributes applied in a
// fixed order (size, anchor, position, the rest), children after their parent is sized.
#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/ResourceMisses.h"
#include "engine/layout/Layout.h"
#include "engine/media/Model3D.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"
#include "engine/node/Sprite.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace qe {
namespace {

// Fallbacks for Text nodes; a Button without a font or size keeps its own class's defaults.
constexpr const char* kDefaultFont = "text.ttf";
constexpr float kDefaultFontSize = 20.f;

// Walks the spec tree depth first: node() works out a size, make() creates the object, apply()
// sets the common attributes, and the children are then built against the parent's content size. A
// ProjectNode line runs the same walk on another document through nested(). `files_` holds the
// chain of documents being built, outermost first, which is how an include cycle is found.
class Builder {
public:
    Node* build(const LayoutDocument& doc, std::optional<Size> rootSize) {
        files_.push_back(doc.file);
        // rootSize serves twice, as the forced size and as the base for the root's relative
        // position: with 960 by 640, a relative position of 0.5, 0.5 lands at 480, 320.
        Node* root = node(doc.root, rootSize.value_or(Size{}), rootSize);
        files_.pop_back();
        if (doc.root.name == std::nullopt) root->setName(doc.file);
        return root;
    }

private:
    // A forced size wins over an absolute one, and that over a relative one: 0.5 by 0.25 in a
    // parent of 800 by 600 gives 400 by 150. With none of them the result is a default Size, which
    // callers tell from a real one by `sized`.
    Size sizeOf(const LayoutNodeSpec& s, Size parentSize, std::optional<Size> forced) const {
        if (forced) return *forced;
        if (s.size) return *s.size;
        if (s.relativeSize)
            return {s.relativeSize->width * parentSize.width, s.relativeSize->height * parentSize.height};
        return {};
    }

    static ui::ImageSource source(bool frames) { return frames ? ui::ImageSource::Frame : ui::ImageSource::File; }

    Node* make(const LayoutNodeSpec& s, Size size, bool sized, Size parentSize) {
        // A frame name takes precedence when the line gives both a frame and an image.
        const bool byFrame = !s.frame.empty();
        const std::string& picture = byFrame ? s.frame : s.image;
        switch (s.type) {
        case LayoutNodeType::Node: return Node::create();
        case LayoutNodeType::Sprite: {
            Sprite* sp = byFrame ? Sprite::createWithFrameName(s.frame)
                                 : !s.image.empty() ? Sprite::create(s.image) : Sprite::create();
            if (s.flipX) sp->setFlippedX(*s.flipX);
            return sp;
        }
        case LayoutNodeType::ImageView:
            return picture.empty() ? ui::Image::create() : ui::Image::create(picture, source(byFrame));
        case LayoutNodeType::Button: {
            // Its three pictures share one source, chosen by fromFrames and not by `byFrame`.
            auto* b = ui::Button::create(s.normal, s.pressed, s.disabled, source(s.fromFrames));
            if (s.text) b->setTitleText(*s.text);
            if (!s.font.empty()) b->setTitleFont(s.font);
            if (s.fontSize) b->setTitleFontSize(*s.fontSize);
            if (s.enabled) b->setEnabled(*s.enabled);
            return b;
        }
        case LayoutNodeType::Text: {
            auto* l = ui::Label::create(s.text.value_or(""), s.font.empty() ? kDefaultFont : s.font,
                                        s.fontSize.value_or(kDefaultFontSize));
            if (s.area) l->setAreaSize(*s.area);
            if (s.align == "center") l->setAlign(ui::TextAlign::Center);
            if (s.align == "right") l->setAlign(ui::TextAlign::Right);
            return l;
        }
        case LayoutNodeType::TextAtlas:
            // A TextAtlas spec must carry `glyph`: its width and height are read without a
            // fallback.
            return ui::AtlasLabel::create(s.text.value_or(""), s.image, s.glyph->width, s.glyph->height,
                                          s.startChar);
        case LayoutNodeType::TextBMFont: return ui::BitmapLabel::create(s.text.value_or(""), s.font);
        case LayoutNodeType::LoadingBar: {
            auto* bar = picture.empty() ? ui::LoadingBar::create()
                                        : ui::LoadingBar::create(picture, s.percent.value_or(0.f), source(byFrame));
            // The create() without a picture takes no percentage, so it is set afterwards.
            if (picture.empty() && s.percent) bar->setPercent(*s.percent);
            if (s.rightToLeft) bar->setDirection(ui::LoadingBar::Direction::RightToLeft);
            return bar;
        }
        case LayoutNodeType::ScrollView: {
            // Stays vertical for a missing or unknown direction; without `inner` the content is as
            // large as the view.
            auto dir = ui::ScrollView::Direction::Vertical;
            if (s.direction == "horizontal") dir = ui::ScrollView::Direction::Horizontal;
            if (s.direction == "both") dir = ui::ScrollView::Direction::Both;
            if (s.direction == "none") dir = ui::ScrollView::Direction::None;
            auto* sv = ui::ScrollView::create(size, s.inner.value_or(size), dir);
            if (s.bounce) sv->setBounceEnabled(*s.bounce);
            if (s.clip) sv->setClippingEnabled(*s.clip);
            return sv;
        }
        case LayoutNodeType::PageView: return ui::PageView::create(size);
        case LayoutNodeType::Layout:
        case LayoutNodeType::Panel: {
            auto* p = sized ? ui::Panel::create(size) : ui::Panel::create();
            if (s.background) p->setBackgroundColor(*s.background);
            if (s.clip) p->setClippingEnabled(*s.clip);
            return p;
        }
        // Passes no size when the line has none, so the included root keeps the size from its own
        // file.
        case LayoutNodeType::ProjectNode: return nested(s, parentSize, sized ? std::optional<Size>(size) : std::nullopt);
        case LayoutNodeType::Particle: {
            auto* p = ParticleSystem::create(s.file);
            if (s.particleDuration) p->setDuration(*s.particleDuration);
            if (s.autoRemove) p->setRemoveWhenFinished(*s.autoRemove);
            return p;
        }
        case LayoutNodeType::Skeleton: {
            // The atlas falls back to the skeleton's own file name.
            auto* sk = Skeleton::create(s.file, s.atlas.empty() ? s.file : s.atlas, s.fileScale.value_or(1.f));
            if (!s.skin.empty()) sk->setSkin(s.skin);
            if (!s.animation.empty()) sk->setAnimation(0, s.animation, s.loop.value_or(true));
            if (s.flipX) sk->setFlippedX(*s.flipX);
            return sk;
        }
        case LayoutNodeType::Model: return Model3D::create(s.file);
        }
        // A type without a case above still yields a node, so node() can go on using the result.
        return Node::create();
    }

    Node* nested(const LayoutNodeSpec& s, Size parentSize, std::optional<Size> forced) {
        // If a includes b and b includes a, the chain is a, b when a comes up again, so an empty
        // node ends the recursion. Including one file twice side by side is fine, because it
        // leaves the chain once built.
        if (std::find(files_.begin(), files_.end(), s.file) != files_.end()) {
            logf("layout: %s:%d: %s includes itself", files_.back().c_str(), s.line, s.file.c_str());
            reportMiss("layout", s.file);
            return Node::create();
        }
        std::shared_ptr<const LayoutDocument> doc = Layout::documentOrMiss(s.file);
        if (!doc) return Node::create();
        // The search above compares s.file with these entries, so a document must keep the name it
        // was loaded under.
        files_.push_back(doc->file);
        // The included root resolves its relative attributes against the parent of the including
        // line.
        Node* root = node(doc->root, parentSize, forced);
        files_.pop_back();
        // A name on the including line still wins, as apply() sets it after this returns.
        if (!doc->root.name) root->setName(doc->file);
        return root;
    }

    // `forced` sizes the node regardless of its line (the loaded root, an included layout
    // given a size); `parentSize` resolves relative attributes.
    Node* node(const LayoutNodeSpec& s, Size parentSize, std::optional<Size> forced) {
        bool sized = forced || s.size || s.relativeSize;
        Size size = sizeOf(s, parentSize, forced);
        Node* n = make(s, size, sized, parentSize);
        // A ProjectNode was already sized inside nested(), before its children were placed.
        if (sized && s.type != LayoutNodeType::ProjectNode) n->setContentSize(size);
        // For a ProjectNode this is a second pass over the included root, so attributes on the
        // including line override those in the file.
        apply(s, n, parentSize);
        auto* pages = dynamic_cast<ui::PageView*>(n);
        for (const LayoutNodeSpec& c : s.children) {
            // Uses the node's actual content size, not `size`, which is just a default when the
            // line gives none.
            Node* child = node(c, n->contentSize(), std::nullopt);
            if (pages) {
                // Pages must be Panels; a PageView takes no other child from the layout.
                if (auto* page = dynamic_cast<ui::Panel*>(child)) pages->addPage(page);
                continue;
            }
            // apply() has already set the child's order and tag; they are handed on so that
            // addChild keeps them.
            n->addChild(child, child->localZ(), child->tag());
        }
        return n;
    }

    // Absent attributes are skipped, leaving what the node's class or make() set.
    void apply(const LayoutNodeSpec& s, Node* n, Size parentSize) {
        if (s.name) n->setName(*s.name);
        if (s.tag) n->setTag(*s.tag);
        if (s.anchor) n->setAnchor(*s.anchor);
        if (s.position) n->setPosition(*s.position);
        // Set after the absolute position, so it wins when both are given: 0.5, 0.25 in 800 by 600
        // gives 400, 150.
        if (s.relativePosition)
            n->setPosition(s.relativePosition->x * parentSize.width, s.relativePosition->y * parentSize.height);
        if (s.scale) n->setScale(s.scale->x, s.scale->y);
        if (s.rotation) n->setRotation(*s.rotation);
        if (s.z) n->setLocalZ(*s.z);
        if (s.visible) n->setVisible(*s.visible);
        // The value must lie within 0 to 255 to survive the cast.
        if (s.opacity) n->setOpacity(static_cast<std::uint8_t>(*s.opacity));
        if (s.color) n->setColor(*s.color);
        if (s.touch) {
            // Touch applies to widgets; on other nodes the attribute has no effect.
            if (auto* w = dynamic_cast<ui::Widget*>(n)) w->setTouchEnabled(*s.touch);
        }
    }

    std::vector<std::string> files_;
};

}  // namespace

Node* buildLayout(const LayoutDocument& document, std::optional<Size> rootSize) {
    // A new Builder for each call starts with an empty include chain.
    return Builder().build(document, rootSize);
}

}  // namespace qe
