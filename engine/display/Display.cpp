/*
 * Builds display objects in one pattern: make the object, set its content and size, then pass it
 * to placed(), which positions it and puts it on top of the parent's children. Caller and parent
 * then share ownership. With a null parent the returned pointer is the only owner, so dropping it
 * destroys the object.
 */
#include "engine/display/Display.h"

namespace engine {

namespace {
template <class T>
std::shared_ptr<T> placed(Group* parent, std::shared_ptr<T> node, double x, double y) {
    // The position is set before the insert, so the object joins the parent already in its final
    // place.
    node->setPosition(x, y);
    if (parent) parent->insert(node);
    return node;
}
}  // namespace

GroupPtr newGroup(Group* parent) {
    return placed(parent, std::make_shared<Group>(), 0, 0);
}

std::shared_ptr<RectShape> newRect(Group* parent, double x, double y, double width, double height) {
    auto r = std::make_shared<RectShape>();
    r->setSize(width, height);
    return placed(parent, r, x, y);
}

std::shared_ptr<RoundedRect> newRoundedRect(Group* parent, double x, double y, double width, double height,
                                            double cornerRadius) {
    auto r = std::make_shared<RoundedRect>();
    r->setSize(width, height);
    r->setCornerRadius(cornerRadius);
    return placed(parent, r, x, y);
}

std::shared_ptr<Circle> newCircle(Group* parent, double x, double y, double radius) {
    auto c = std::make_shared<Circle>();
    c->setRadius(radius);
    return placed(parent, c, x, y);
}

std::shared_ptr<Line> newLine(Group* parent, double x1, double y1, double x2, double y2) {
    auto l = std::make_shared<Line>();
    // Points are relative to the first end: a line from (10, 20) to (40, 60) holds (0, 0) and (30,
    // 40) and is placed at (10, 20).
    l->setPoints({{0, 0}, {x2 - x1, y2 - y1}});
    return placed(parent, l, x1, y1);
}

std::shared_ptr<Picture> newPicture(Group* parent, const std::string& name, double x, double y, double width,
                                    double height) {
    ImagePtr image = loadCachedImage(name);
    // Returns before any object is made, so the parent is left as it was; the caller must test for
    // null.
    if (!image) return nullptr;
    auto p = newPicture(parent, std::move(image), x, y, width, height);
    // Only this overload knows the name; a picture made straight from an image gets no path here.
    p->setPath(name);
    return p;
}

std::shared_ptr<Picture> newPicture(Group* parent, ImagePtr image, double x, double y, double width,
                                    double height) {
    auto p = std::make_shared<Picture>();
    p->setImage(std::move(image));
    p->setSize(width, height);
    return placed(parent, p, x, y);
}

std::shared_ptr<SheetFrame> newSheetFrame(Group* parent, ImageSheetPtr sheet, int frame, double x, double y,
                                          double width, double height) {
    auto f = std::make_shared<SheetFrame>();
    f->setSheet(std::move(sheet));
    f->setFrame(frame);
    f->setSize(width, height);
    return placed(parent, f, x, y);
}

std::shared_ptr<Text> newText(Group* parent, const TextOptions& o) {
    auto t = std::make_shared<Text>();
    t->setText(o.text);
    t->setFont(o.font);
    t->setFontSize(o.fontSize);
    t->setWrapWidth(o.width);
    t->setAlign(o.align);
    t->setColor(o.color);
    return placed(parent, t, o.x, o.y);
}

}  // namespace engine
