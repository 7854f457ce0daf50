/*
 * Builds small trees of groups, texts and rectangles and checks which texts DrawOrder::matches
 * reports for a Selector on a 768 x 1024 screen. The helpers insert nodes into a group, and the
 * order of insertion matters, since a later sibling is drawn over an earlier one. One test runs a
 * table of ways to hide a text, each on a fresh tree; the other checks the order of the matches
 * and the ways to select.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/display/Display.h"
#include "engine/sim/flow/Visibility.h"

using namespace engine;

namespace {

std::shared_ptr<Text> textAt(Group& parent, const std::string& s, double x, double y) {
    auto t = std::make_shared<Text>();
    t->setText(s);
    t->setFontSize(30);
    t->setPosition(x, y);
    parent.insert(t);
    return t;
}

// Anchored at its top left corner, so {300, 300, 200, 200} spans 300 to 500 both ways, around a
// text at (400, 400).
std::shared_ptr<RectShape> rectAt(Group& parent, Rect r, Color c) {
    auto b = std::make_shared<RectShape>();
    b->setAnchor(0, 0);
    b->setPosition(r.x, r.y);
    b->setSize(r.width, r.height);
    b->setFillColor(c);
    parent.insert(b);
    return b;
}

}  // namespace

TEST(Visibility, FollowsWhatAPersonSees) {
    const Rect screen{0, 0, 768, 1024};
    struct Case {
        std::string what;
        std::function<void(Group& root, Text& target)> arrange;
        bool visible;
    };
    // Alpha multiplies down the tree: 0.2 on the parent times 0.2 on the text gives 0.04, which
    // counts as hidden, while 0.06 still counts as seen. At x 768 the text is centred on the right
    // edge, so its left half stays on the screen.
    for (const auto& c : std::vector<Case>{
             {"plain", [](Group&, Text&) {}, true},
             {"parent hidden", [](Group&, Text&t) { t.parent()->setVisible(false); }, false},
             {"faint", [](Group&, Text&t) { t.parent()->setAlpha(0.2), t.setAlpha(0.2); }, false},
             {"faint but above the threshold", [](Group&, Text&t) { t.setAlpha(0.06); }, true},
             {"off screen", [](Group&, Text&t) { t.setX(2000); }, false},
             {"half off screen", [](Group&, Text&t) { t.setX(768); }, true},
             {"covered by an opaque rectangle",
              [](Group&root, Text&) {
                  rectAt(root, {300, 300, 200, 200}, Color{0.5});
              },
              false},
             {"behind a translucent rectangle",
              [](Group&root, Text&) {
                  rectAt(root, {300, 300, 200, 200}, Color{0.5, 0.5});
              },
              true},
             {"under an opaque rectangle at half opacity",
              [](Group&root, Text&) {
                  rectAt(root, {300, 300, 200, 200}, Color{0.5})->setAlpha(0.5);
              },
              true},
             {"opaque rectangle drawn behind it",
              [](Group&root, Text&t) {
                  auto r = rectAt(root, {300, 300, 200, 200}, Color{0.5});
                  // Now behind holder, its sibling in root, the same opaque area hides nothing.
                  r->toBack();
                  (void)t;
              },
              true},
             {"clipped away by its group",
              [](Group&, Text&t) {
                  t.parent()->setClip(Rect{0, 0, 100, 100});
              },
              false},
         }) {
        auto root = std::make_shared<Group>();
        // The extra level lets a case hide, fade or clip the parent, while a rectangle put into
        // root later is drawn over the whole holder.
        auto holder = std::make_shared<Group>();
        root->insert(holder);
        auto target = textAt(*holder, "Hola", 400, 400);
        c.arrange(*root, *target);
        DrawOrder order(*root);
        Selector s;
        s.text = "Hola";
        EXPECT_EQ(order.matches(s, screen).size(), c.visible ? 1u : 0u) << c.what;
    }
}

TEST(Visibility, MatchesComeFrontToBackAndByTrimmedTextRegexOrName) {
    auto root = std::make_shared<Group>();
    auto back = textAt(*root, "  Label\n", 100, 100);
    auto front = textAt(*root, "Label", 100, 600);
    front->setName("second");
    DrawOrder order(*root);
    const Rect screen{0, 0, 768, 1024};

    Selector byText;
    byText.text = "Label";
    auto found = order.matches(byText, screen);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].node, front.get());
    EXPECT_EQ(found[1].node, back.get());

    Selector byRegex;
    // The first label starts with two spaces, so ^ fits it only if the regex runs on trimmed text.
    byRegex.regex.emplace("^La");
    EXPECT_EQ(order.matches(byRegex, screen).size(), 2u);

    Selector byName;
    byName.id = "second";
    found = order.matches(byName, screen);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].center.y, 600, 1);
}
