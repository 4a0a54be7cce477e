// Bounds, visibility, alignment, paint order and hit testing shared by every control.
#include "control.h"

#include <algorithm>
#include <climits>

#include "form.h"
#include "form_reader.h"

using platform::blendRow;
using platform::intersect;
using platform::isEmpty;

// Does nothing for a null control or one whose chain of parents ends in no form, so callers need
// not check first.
void TControl::layoutMoved(TControl* control) {
    if (TCustomForm* f = control ? control->form() : nullptr) f->layoutChanged();
}

// The parent only lists the child through a bare pointer; it does not own it. Appending keeps the
// list in creation order, which painting and hit testing both rely on.
TControl::TControl(TComponent* owner, TWinControl* parent) : TComponent(owner), parent_(parent) {
    // The parent is passed, not this: a virtual call during construction would not reach a derived
    // class's asForm.
    layoutMoved(parent_);
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->invalidate();
    }
}

// A null parent means a top control, or one whose parent died first and cleared the link, so there
// is no list to leave. Otherwise the form is told before the pointer leaves the list.
TControl::~TControl() {
    if (!parent_) return;
    layoutMoved(parent_);
    if (TCustomForm* f = parent_->form()) f->controlGone(this);
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_->invalidate();
}

void TControl::SetLeft(int v) {
    setBoundsRaw(v, top_, width_, height_);
}
void TControl::SetTop(int v) {
    setBoundsRaw(left_, v, width_, height_);
}
void TControl::SetWidth(int v) {
    setBoundsRaw(left_, top_, v, height_);
}
void TControl::SetHeight(int v) {
    setBoundsRaw(left_, top_, width_, v);
}
void TControl::SetBounds(int left, int top, int width, int height) {
    setBoundsRaw(left, top, width, height);
}

// Every change of bounds comes through here, so the clamping, the repaint and the realigning of
// children hold for all setters.
void TControl::setBoundsRaw(int left, int top, int width, int height) {
    if (align_ == alClient && parent_) {
        // An aligned control always fills its parent's client area, whatever it is told.
        left = 0;
        top = 0;
        width = parent_->width_;
        height = parent_->height_;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Unchanged bounds stop here, which also ends a realign early for children that already fit.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    layoutMoved(this);
    invalidate(); // where it was
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    invalidate();
    // For a windowed control this realigns its alClient children, whose own bounds changes carry
    // the layout further down the tree.
    boundsChanged();
}

void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    layoutMoved(this);
    // invalidate does not look at visible_, so hiding a control also gets the place it leaves
    // repainted.
    invalidate();
    visibleChanged();
}

void TControl::SetAlign(TAlign a) {
    if (a == align_) return;
    align_ = a;
    // With alClient the current bounds passed here are replaced by the parent's size; back at
    // alNone they are unchanged and the control stays where it was.
    setBoundsRaw(left_, top_, width_, height_);
}

void TControl::invalidate() {
    if (TCustomForm* f = form(); f == this) {
        f->invalidateFrame();
        return;
    }
    invalidate(TRect{0, 0, width_, height_});
}

void TControl::invalidate(const TRect& area) {
    TCustomForm* f = form();
    if (!f) return;
    const TRect part = intersect(area, TRect{0, 0, width_, height_});
    if (f == this) {
        f->invalidateRect(part);
        return;
    }
    int dx = 0, dy = 0; // where the parent's corner lies on the form
    // The form's own Left and Top are left out, as its frame starts at (0, 0). A 30 x 15 control
    // at (5, 5) in a panel at (10, 20) gives dx = 10, dy = 20 and marks (15, 25) to (45, 40).
    for (const TControl* c = parent_; c != f; c = c->parent_) {
        dx += c->left_;
        dy += c->top_;
    }
    auto paint = [&](const TRect& r) {
        f->invalidateRect(TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy});
    };
    eachUncovered(TRect{part.Left + left_, part.Top + top_, part.Right + left_, part.Bottom + top_}, 0,
                  paint);
}

// A graphic control lies beneath its windowed siblings: what one of them covers with its own
// opaque face need not be painted. Hands `fn` the parts of `area` (in the parent's
// coordinates) that no sibling from `first` on covers.
template <class F> void TControl::eachUncovered(const TRect& area, std::size_t first, F& fn) const {
    // Needs a parent. A windowed control skips the loop and gets its area back whole.
    if (isEmpty(area)) return;
    const std::vector<TControl*>& siblings = parent_->children_;
    for (std::size_t i = first; !isWindowed() && i < siblings.size(); ++i) {
        const TControl* s = siblings[i];
        if (!s->isWindowed() || !s->visible_) continue;
        const TRect face{s->left_, s->top_, s->left_ + s->width_, s->top_ + s->height_};
        const TRect cut = intersect(area, face);
        if (isEmpty(cut) || !s->coversOpaquely(face, s->left_, s->top_)) continue;
        // What lies above, below, left and right of the covered part.
        eachUncovered(TRect{area.Left, area.Top, area.Right, cut.Top}, i + 1, fn);
        // The side strips span only the height of the cut, so no two strips overlap. Area (0, 0,
        // 100, 50) with a sibling at (20, 10, 60, 30) leaves (0, 0, 100, 10), (0, 30, 100, 50),
        // (0, 10, 20, 30) and (60, 10, 100, 30). Siblings up to i need no second look: they did
        // not cut the area, or have just done so.
        eachUncovered(TRect{area.Left, cut.Bottom, area.Right, area.Bottom}, i + 1, fn);
        eachUncovered(TRect{area.Left, cut.Top, cut.Left, cut.Bottom}, i + 1, fn);
        eachUncovered(TRect{cut.Right, cut.Top, area.Right, cut.Bottom}, i + 1, fn);
        return;
    }
    fn(area);
}

std::vector<TRect> TControl::uncoveredParts() const {
    TRect area{0, 0, width_, height_};
    const auto near = [](long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
    // Summed offsets may pass the range of int, so they are kept wider and clamped only when a
    // rectangle is made.
    long long dx = 0, dy = 0; // this control's corner in the coordinates of the parent looked at
    for (const TControl* c = this; c->parent_; c = c->parent_) {
        dx += c->left_;
        dy += c->top_;
        const TWinControl& p = *c->parent_;
        // The parent's client area as seen from this control: at Left -10 in a parent 30 wide, it
        // runs from 10 to 40.
        area = intersect(area, TRect{near(-dx), near(-dy), near(p.width_ - dx), near(p.height_ - dy)});
    }
    std::vector<TRect> parts;
    // eachUncovered reads the parent's list, so a control without one is answered here.
    if (!parent_) {
        if (!isEmpty(area)) parts.push_back(area);
        return parts;
    }
    auto keep = [&](const TRect& r) {
        parts.push_back(TRect{r.Left - left_, r.Top - top_, r.Right - left_, r.Bottom - top_});
    };
    eachUncovered(TRect{area.Left + left_, area.Top + top_, area.Right + left_, area.Bottom + top_}, 0, keep);
    return parts;
}

TCustomForm* TControl::form() {
    for (TControl* c = this; c; c = c->parent_)
        if (TCustomForm* f = c->asForm()) return f;
    return nullptr;
}

void TControl::click() {
    if (OnClick) OnClick(this);
}

TWinControl::TWinControl(TComponent* owner, TWinControl* parent) : TControl(owner, parent) {}

// The children are detached, not freed; each one's destructor then stops at its null parent.
TWinControl::~TWinControl() {
    // Children that outlive their parent (owned elsewhere) must not reach back into it.
    for (TControl* child : children_)
        child->parent_ = nullptr;
}

void TWinControl::realign() {
    for (TControl* child : children_)
        if (child->align_ == alClient) child->setBoundsRaw(0, 0, width_, height_);
}

TControl* TWinControl::controlAt(int x, int y) {
    // Right and bottom edges are outside: Left 10 and Width 20 are hit from 10 to 29, and an empty
    // control never is.
    const auto hit = [x, y](const TControl* c) {
        return c->visible_ && x >= c->left_ && x < c->left_ + c->width_ && y >= c->top_ &&
               y < c->top_ + c->height_;
    };
    // Backwards, because the child painted last lies on top. The cast relies on isWindowed being
    // true only for TWinControl and its descendants.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if ((*it)->isWindowed() && hit(*it))
            return static_cast<TWinControl*>(*it)->controlAt(x - (*it)->left_, y - (*it)->top_);
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if (!(*it)->isWindowed() && hit(*it)) return *it;
    return this;
}

void TWinControl::paint(TCanvas& canvas, int x, int y, const TRect& clip) {
    const TRect mine = intersect(clip, TRect{x, y, x + Width(), y + Height()});
    if (isEmpty(mine)) return;
    // The face is not painted where a child will paint every pixel over it anyway.
    const bool covered = std::any_of(children_.begin(), children_.end(), [&](const TControl* c) {
        // One graphic child must cover the whole clipped area by itself; two that cover half each
        // do not count.
        return c->visible_ && !c->isWindowed() && c->coversOpaquely(mine, x + c->left_, y + c->top_);
    });
    if (!covered) paintSelf(canvas, x, y, mine);
    // Graphic children lie on the parent's face, windowed ones above all of them.
    for (bool windowed : {false, true})
        for (TControl* child : children_)
            if (child->visible_ && child->isWindowed() == windowed)
                child->paint(canvas, x + child->left_, y + child->top_, mine);
}

bool TWinControl::needsRepaint() const {
    return std::any_of(children_.begin(), children_.end(),
                       [](const TControl* c) { return c->visible_ && c->needsRepaint(); });
}

// False means the name is not known here, so an override can try its own names first and hand on
// the rest, as TButton does. Bounds read after Align = alClient have no effect while there is a
// parent.
bool TControl::readProperty(const PropertyDef& p, PropertyReader& r) {
    if (p.name == "Left")
        SetLeft(r.toInt(p));
    else if (p.name == "Top")
        SetTop(r.toInt(p));
    else if (p.name == "Width" || p.name == "ClientWidth")
        SetWidth(r.toInt(p));
    else if (p.name == "Height" || p.name == "ClientHeight")
        SetHeight(r.toInt(p));
    else if (p.name == "Visible")
        SetVisible(r.toBool(p));
    else if (p.name == "OnClick")
        OnClick = r.handler(p);
    else if (p.name == "Align") {
        if (p.value != "alClient" && p.value != "alNone")
            r.fail("property Align: \"" + p.value + "\" is not supported");
        SetAlign(p.value == "alClient" ? alClient : alNone);
    } else if (p.name == "ParentFont" || p.name == "ParentColor")
        r.toBool(p); // fonts and colours are stored in full where they matter
    else
        return false;
    return true;
}
