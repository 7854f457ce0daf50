// The search on the simulated phone with the shipped quotes: what it shows when the database cannot
// answer, and a query that matches every quote.
#include <gtest/gtest.h>

#include "app/App.h"
#include "core/Navigation.h"
#include "engine/native/Keyboard.h"
#include "engine/sim/HeadlessHost.h"
#include "screens/search/SearchScreen.h"
#include "tests/support/TestPhone.h"

namespace brioluz {
namespace {

class SearchScene : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(phone_.ready());
        phone_.launchToHome();
        host_ = &phone_.host();
        scenes().gotoScene(std::string(scene::search), {200});
        host_->advance(400);
        search_ = static_cast<SearchScreen*>(scenes().find(std::string(scene::search)));
        ASSERT_NE(search_, nullptr);
    }

    engine::SceneManager& scenes() { return host_->runtime().scenes(); }
    Session& session() { return phone_.app().context().session; }
    engine::NodePtr node(const std::string& name) { return search_->view().findByName(name); }
    bool shown(const std::string& name) {
        const engine::NodePtr n = node(name);
        return n && n->shown();
    }
    // Types into the field and submits, as the keyboard's return key does.
    void submit(const std::string& text) {
        engine::Keyboard& keyboard = engine::Keyboard::of(host_->runtime());
        auto field = std::dynamic_pointer_cast<engine::TextInput>(
            host_->runtime().stage().alerts().findByName("searchField"));
        ASSERT_TRUE(field);
        keyboard.setFocus(field.get());
        field->setText("");
        keyboard.typeText(text);
        keyboard.pressKey("return");
    }
    // To the home list and back.
    void visitHome() {
        scenes().gotoScene(std::string(scene::home), {200});
        host_->advance(400);
        scenes().gotoScene(std::string(scene::search), {200});
        host_->advance(400);
    }
    // The objects under `n` whose names start with `prefix`.
    static int countNamed(const engine::Node& n, const std::string& prefix) {
        int found = n.name().starts_with(prefix) ? 1 : 0;
        if (auto* g = dynamic_cast<const engine::Group*>(&n))
            for (const engine::NodePtr& child : g->children())
                found += countNamed(*child, prefix);
        return found;
    }
    void searchFor(const std::string& text) {
        submit(text);
        host_->advance(300);
    }

    testing::TestPhone phone_;
    engine::HeadlessHost* host_ = nullptr;
    SearchScreen* search_ = nullptr;
};

// The text is stripped before it is remembered: the field shows it so when search is shown again.
TEST_F(SearchScene, TheRememberedTextIsStripped) {
    searchFor("  amor  ");
    visitHome();
    auto field = std::dynamic_pointer_cast<engine::TextInput>(
        host_->runtime().stage().alerts().findByName("searchField"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "amor");
}

TEST_F(SearchScene, AFailingCountEndsLikeASearchWithoutResults) {
    searchFor("fracaso");
    ASSERT_EQ(search_->resultCount(), 21);
    ASSERT_TRUE(session().quotes.db().exec("ALTER TABLE tabla RENAME TO gone"));
    searchFor("amor");
    EXPECT_EQ(search_->resultCount(), 0);
    EXPECT_TRUE(shown("noResults"));
    EXPECT_FALSE(node("result 218"));
    EXPECT_EQ(scenes().currentName(), scene::search);
}

TEST_F(SearchScene, EitherOrOfTwoEmptyPiecesFindsEveryQuote) {
    searchFor("|");
    EXPECT_EQ(search_->resultCount(), 6524);
    EXPECT_TRUE(node("result 1"));
    EXPECT_TRUE(node("result 20"));
    EXPECT_FALSE(node("result 21"));
}

// The rows under the screen's edge follow the first ones a frame later; leaving in between must not lose
// them.
TEST_F(SearchScene, LeavingAsTheFirstRowsShowKeepsTheWholePage) {
    submit("fracaso");
    for (int frame = 0; frame < 30 && search_->resultCount() != 21; ++frame)
        host_->advance(engine::Runtime::frameMs);
    visitHome();
    EXPECT_EQ(search_->resultCount(), 21);
    EXPECT_EQ(countNamed(search_->view(), "result "), 20);
    EXPECT_TRUE(node("nextPage"));
}

// Two searches run in the same frame (the return key and the bar's button together): the page is
// finished once, with one set of page buttons.
TEST_F(SearchScene, TwoSearchesInOneFrameFinishThePageOnce) {
    submit("fracaso");
    submit("fracaso");
    host_->advance(300);
    EXPECT_EQ(search_->resultCount(), 21);
    EXPECT_EQ(countNamed(search_->view(), "result "), 20);
    EXPECT_EQ(countNamed(search_->view(), "nextPage"), 1);
}

}  // namespace
}  // namespace brioluz
