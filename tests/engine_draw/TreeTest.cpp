/*
 * Checks the display tree and its hit testing through small trees built inside each test. Children
 * are kept from back to front, so index 0 is drawn first and the last child lies on top, while
 * nodesAt answers the other way round, topmost first. A rectangle's position is its centre, which
 * the expected coordinates below rely on. The tests share no nodes, but removal observers and the
 * display revision are global to the process, so a test must undo or compare them itself.
 */
#include <gtest/gtest.h>

#include "engine/display/Display.h"
#include "engine/display/HitTest.h"

namespace engine {
namespace {

std::vector<std::string> namesOf(const Group& g) {
    std::vector<std::string> out;
    for (const auto& c : g.children())
        out.push_back(c->name());
    return out;
}

TEST(DisplayTree, ZOrder) {
    auto g = newGroup();
    for (const char* n : {"a", "b", "c"})
        newRect(g.get(), 0, 0, 1, 1)->setName(n);
    g->child(0)->toFront();
    EXPECT_EQ(namesOf(*g), (std::vector<std::string>{"b", "c", "a"}));
    g->child(2)->toBack();
    EXPECT_EQ(namesOf(*g), (std::vector<std::string>{"a", "b", "c"}));
    // Made without a parent, so the insert below is what first puts it in a group.
    auto d = newRect(nullptr, 0, 0, 1, 1);
    d->setName("d");
    g->insert(1, d);
    EXPECT_EQ(namesOf(*g), (std::vector<std::string>{"a", "d", "b", "c"}));
    g->insert(99, g->child(0));  // an index past the end appends; a child moves within its group
    EXPECT_EQ(namesOf(*g), (std::vector<std::string>{"d", "b", "c", "a"}));
}

TEST(DisplayTree, InsertingMovesBetweenGroups) {
    auto a = newGroup(), b = newGroup();
    auto r = newRect(a.get(), 0, 0, 1, 1);
    // Insert also takes the node out of its old group, so it never has two parents.
    b->insert(r);
    EXPECT_EQ(a->numChildren(), 0u);
    EXPECT_EQ(r->parent(), b.get());
}

TEST(DisplayTree, RemovingReportsTheWholeSubtreeAndFreesIt) {
    auto root = newGroup();
    auto g = newGroup(root.get());
    auto inner = newRect(g.get(), 0, 0, 1, 1);
    auto picture = newPicture(g.get(), std::make_shared<Image>(4, 4), 0, 0, 4, 4);
    // Children are reported before their group and in child order, here inner, picture, then g.
    // The local pointers keep the nodes alive, so their state can still be read after the removal.
    std::vector<Node*> removed;
    int id = Node::addRemovalObserver([&](Node* n) { removed.push_back(n); });
    g->removeSelf();
    // The observer writes to a local vector, so it has to go before the test returns.
    Node::removeRemovalObserver(id);
    EXPECT_EQ(removed, (std::vector<Node*>{inner.get(), picture.get(), g.get()}));
    EXPECT_EQ(root->numChildren(), 0u);
    EXPECT_EQ(g->numChildren(), 0u);
    EXPECT_EQ(inner->parent(), nullptr);
    EXPECT_EQ(picture->image(), nullptr);  // the decoded picture is let go
}

TEST(DisplayTree, PropertiesByNameAndCustomNumbers) {
    auto r = newRect(nullptr, 10, 20, 30, 40);
    r->setProperty("x", 5);
    r->setProperty("width", 60);
    r->setProperty("myAlpha", 0.7);
    EXPECT_EQ(r->x(), 5);
    EXPECT_EQ(r->width(), 60);
    EXPECT_EQ(r->property("height"), 40);
    EXPECT_EQ(r->property("myAlpha"), 0.7);
    // A custom number that was never set reads as 0 instead of failing.
    EXPECT_EQ(r->property("unset"), 0);
    auto c = newCircle(nullptr, 0, 0, 5);
    c->setProperty("radius", 8);
    EXPECT_EQ(c->width(), 16);
}

TEST(DisplayTree, ChangesMarkTheDisplayDirtyOnlyWhenAValueChanges) {
    auto r = newRect(nullptr, 10, 20, 30, 40);
    // Read after the rectangle is made, so that only the setters below count.
    auto before = displayRevision();
    r->setX(10);
    r->setFillColor(Color{1});
    EXPECT_EQ(displayRevision(), before);
    r->setX(11);
    EXPECT_GT(displayRevision(), before);
}

TEST(HitTesting, TopmostFirstAndInvisibleOnlyWhenHitTestable) {
    auto root = newGroup();
    // Covers 50 to 150 on both axes and top covers 70 to 170, so 130,130 lies in both and 60,60 in
    // this one only.
    auto bottom = newRect(root.get(), 100, 100, 100, 100);
    auto top = newRect(root.get(), 120, 120, 100, 100);
    // Lies over both others but has no handler, so it must not show up in the results.
    auto noHandler = newRect(root.get(), 120, 120, 100, 100);
    bottom->setName("bottom");
    top->setName("top");
    bottom->onTouch = [](const TouchEvent&) { return true; };
    top->onTap = [](const TapEvent&) { return true; };
    EXPECT_EQ(nodesAt(*root, {130, 130}), (std::vector<Node*>{top.get(), bottom.get()}));
    EXPECT_EQ(nodesAt(*root, {60, 60}), (std::vector<Node*>{bottom.get()}));
    top->setAlpha(0);
    EXPECT_EQ(nodesAt(*root, {130, 130}), (std::vector<Node*>{bottom.get()}));
    top->setHitTestable(true);
    EXPECT_EQ(nodesAt(*root, {130, 130}), (std::vector<Node*>{top.get(), bottom.get()}));
    (void)noHandler;
}

TEST(HitTesting, ClippedGroupsAndRotatedObjects) {
    auto root = newGroup();
    auto list = newGroup(root.get());
    list->setClip(Rect{0, 0, 100, 100});
    auto row = newRect(list.get(), 50, 150, 100, 300);  // reaches below the clip
    row->onTouch = [](const TouchEvent&) { return true; };
    EXPECT_EQ(nodesAt(*root, {50, 50}).size(), 1u);
    EXPECT_TRUE(nodesAt(*root, {50, 200}).empty());

    // Unrotated it covers x 300 to 500 and y 390 to 410. Turned by 90 degrees about its centre the
    // ranges swap, so 400,480 hits and 480,400 misses.
    auto bar = newRect(root.get(), 400, 400, 200, 20);
    bar->setRotation(90);
    bar->onTouch = [](const TouchEvent&) { return true; };
    EXPECT_EQ(nodesAt(*root, {400, 480}).size(), 1u);
    EXPECT_TRUE(nodesAt(*root, {480, 400}).empty());
}

TEST(DisplayTree, AGroupComesToTheFrontOfItsOwnParent) {
    auto root = newGroup();
    auto a = newGroup(root.get());
    auto b = newRect(root.get(), 0, 0, 1, 1);
    a->toFront();
    EXPECT_EQ(root->child(1), a);
    a->toBack();
    EXPECT_EQ(root->child(0), a);
    (void)b;
}

TEST(DisplayTree, EmptyGroupsAddNothingToBounds) {
    auto root = newGroup();
    auto empty = newGroup(root.get());
    // If the empty group counted, its far position would stretch the root's bounds to -500.
    empty->setPosition(-500, -500);
    newRect(root.get(), 100, 100, 20, 20);
    Rect b = root->contentBounds();
    EXPECT_EQ(b, (Rect{90, 90, 20, 20}));
    EXPECT_EQ(empty->contentBounds(), (Rect{-500, -500, 0, 0}));
    EXPECT_EQ(empty->width(), 0);
}

}  // namespace
}  // namespace engine
