/*
 * Builds the small app that the flow tests drive: a main scene with buttons, a late label and a
 * long list, and a second scene with a panel that slides in. installTestApp registers both scenes
 * and the event handlers on a runtime, and the main scene opens when the application start event
 * arrives. The scenes talk to the tests through visible text, mostly the label named "status". The
 * typing hooks find the label named "field" in the current scene and edit its text. Texts,
 * positions and times here are what the flows expect.
 */
#include "TestScene.h"

#include "engine/display/Display.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ScrollView.h"

using namespace engine;

namespace flowtest {

namespace {

// The name matters only for labels that are looked up later, such as "status" and "field".
std::shared_ptr<Text> label(Group& parent, const std::string& text, double x, double y,
                            const char* name = "") {
    auto t = std::make_shared<Text>();
    t->setText(text);
    t->setFontSize(28);
    t->setColor(Color{0});
    t->setPosition(x, y);
    t->setName(name);
    parent.insert(t);
    return t;
}

std::shared_ptr<RectShape> box(Group& parent, Rect r, Color c) {
    auto b = std::make_shared<RectShape>();
    b->setSize(r.width, r.height);
    // Puts x and y at the top left corner, so the Rect can be used as it is.
    b->setAnchor(0, 0);
    b->setPosition(r.x, r.y);
    b->setFillColor(c);
    parent.insert(b);
    return b;
}

// The flows' main playground. Its callbacks reach the runtime through a reference, so the runtime
// must outlive the scene.
class MainScene : public Scene {
  public:
    explicit MainScene(Runtime& rt) : rt_(rt) {}

    void create(const SceneParams&) override {
        Group& v = view();
        // Inserted first so that it lies behind everything else.
        box(v, {0, 0, 768, 1024}, Color{1});
        status_ = label(v, "Nothing yet", 384, 60, "status");
        button(v, "Press me", 150, [this] { status_->setText("Pressed " + std::to_string(++presses_)); });
        button(v, "Remind me", 250, [this] {
            // The notification service may be absent. The label changes all the same.
            if (auto* n = rt_.services().notifications) n->schedule(60, "Time to read", {{"kind", "test"}});
            status_->setText("Reminder set");
        });
        button(v, "Next", 350, [this] { rt_.scenes().gotoScene("second", {.time = 300}); });
        auto field = label(v, "", 384, 440, "field");
        ready_ = label(v, "Ready", 600, 60);
        // Hidden until the timer below fires, 3000 ms after the scene is created.
        ready_->setVisible(false);
        rt_.timers().start(3000, [this] { ready_->setVisible(true); });

        // Without bounce the list stops dead at its ends. The 40 rows, 80 apart, take about 3200
        // units in a window of 400.
        auto list = ScrollView::create(rt_, {.frame = {84, 500, 600, 400}, .bounce = false});
        v.insert(list);
        for (int i = 0; i < 40; ++i) {
            auto row = std::make_shared<Group>();
            row->setY(i * 80.0);
            std::string name = "Row " + std::to_string(i + 1);
            auto bg = box(*row, {0, 0, 600, 76}, Color{0.9});
            label(*row, name, 300, 38);
            // A raw pointer, because the list holds the row and the row holds this handler. A
            // shared pointer in the handler would close the circle and none of them would be
            // freed.
            ScrollView* l = list.get();
            bg->onTouch = [this, l, name](const TouchEvent& e) {
                // A drag goes over to the list, so a swipe that starts on a row scrolls and does
                // not end as a tap.
                if (e.phase == TouchPhase::Moved && ScrollView::wantsHandOver(e)) return l->takeFocus(e);
                // Takes the focus for this touch id, so its later phases come here until Ended
                // gives it back.
                if (e.phase == TouchPhase::Began) rt_.touches().setFocus(e.target, e.id);
                if (e.phase == TouchPhase::Ended) {
                    rt_.touches().setFocus(nullptr, e.id);
                    status_->setText(name + " tapped");
                }
                return true;
            };
            list->content().insert(row);
        }
    }

  private:
    // The box is centred on the label: x 234 plus half of 300 is 384, and y 150 gives 110 to 190.
    // The label has no handler, so the box behind it takes the tap.
    void button(Group& v, const std::string& text, double y, std::function<void()> act) {
        auto b = box(v, {234, y - 40, 300, 80}, Color{0.6, 0.8, 1.0});
        label(v, text, 384, y);
        b->onTap = [act](const TapEvent&) {
            act();
            return true;
        };
    }

    Runtime& rt_;
    std::shared_ptr<Text> status_, ready_;
    // Belongs to the scene object, so a new one counts from 0 again.
    int presses_ = 0;
};

// Has no scroll view until the panel is opened, and no text named "field", so typing fails here.
class SecondScene : public Scene {
  public:
    explicit SecondScene(Runtime& rt) : rt_(rt) {}
    void create(const SceneParams&) override {
        box(view(), {0, 0, 768, 1024}, Color{1});
        label(view(), "Second screen", 384, 300);
        auto back = box(view(), {234, 460, 300, 80}, Color{0.6, 0.8, 1.0});
        label(view(), "Go back", 384, 500);
        back->onTap = [this](const TapEvent&) { return rt_.scenes().gotoScene("main", {.time = 300}); };
        auto open = box(view(), {234, 600, 300, 80}, Color{0.6, 0.8, 1.0});
        label(view(), "Open panel", 384, 640);
        open->onTap = [this](const TapEvent&) {
            openPanel();
            return true;
        };
    }

  private:
    // A panel that comes in from below the screen, 100 ms after the tap, over 400 ms.
    void openPanel() {
        auto panel = std::make_shared<Group>();
        // Just below the content, which is 1024 high.
        panel->setY(1024);
        box(*panel, {0, 0, 768, 500}, Color{0.95});
        auto list = ScrollView::create(rt_, {.frame = {84, 20, 600, 460}, .bounce = false});
        panel->insert(list);
        for (int i = 0; i < 30; ++i) {
            auto row = std::make_shared<Group>();
            row->setY(i * 80.0);
            label(*row, "Panel row " + std::to_string(i + 1), 300, 38);
            list->content().insert(row);
        }
        // Inserted last, so it covers the buttons it slides over.
        view().insert(panel);
        Animation in;
        in.delay = 100;
        in.time = 400;
        // The panel is 500 high, so at 524 its lower edge meets the bottom at 1024. It arrives 500
        // ms after the tap.
        in.set("y", 524);
        rt_.transitions().to(panel, in);
    }

    Runtime& rt_;
};

// Ties the app to one runtime. The scenes are defined before the start event can ask for "main".
struct TestApp {
    Runtime& rt;
    explicit TestApp(Runtime& runtime) : rt(runtime) {
        rt.scenes().define("main", [this] { return std::make_unique<MainScene>(rt); });
        rt.scenes().define("second", [this] { return std::make_unique<SecondScene>(rt); });
        rt.setSystemEventHandler([this](const SystemEvent& e) {
            if (e.type == SystemEventType::ApplicationStart) rt.scenes().gotoScene("main");
        });
        if (auto* n = rt.services().notifications) {
            n->setHandler([this](const NotificationEvent& e) {
                auto* scene = rt.scenes().find("main");
                // A notification that arrives while there is no main scene is dropped.
                if (!scene) return;
                auto status = std::dynamic_pointer_cast<Text>(scene->view().findByName("status"));
                if (status) status->setText("Opened: " + e.body);
            });
        }
    }
    ~TestApp() {
        // The handler points at this object, so it must be gone before the object is.
        if (auto* n = rt.services().notifications) n->setHandler({});
    }
};

// Gives null when there is no current scene or when it has no text of that name, which the typing
// hooks turn into false.
std::shared_ptr<Text> fieldOf(Runtime& rt) {
    auto* scene = rt.scenes().current();
    if (!scene) return nullptr;
    return std::dynamic_pointer_cast<Text>(scene->view().findByName("field"));
}

}  // namespace

std::shared_ptr<void> installTestApp(Runtime& runtime) {
    // The void pointer still remembers how to destroy a TestApp. The app lives as long as the
    // caller holds it, and letting go runs the destructor.
    return std::make_shared<TestApp>(runtime);
}

FlowTyping testAppTyping() {
    FlowTyping t;
    t.type = [](Runtime& rt, const std::string& text) {
        auto f = fieldOf(rt);
        if (!f) return false;
        f->setText(f->text() + text);
        return true;
    };
    t.erase = [](Runtime& rt, int n) {
        auto f = fieldOf(rt);
        if (!f) return false;
        std::string s = f->text();
        // One character at a time, not one byte: step back over UTF-8 continuation bytes.
        for (int i = 0; i < n && !s.empty(); ++i) {
            std::size_t cut = s.size() - 1;
            // For "aé", three bytes, cut starts at 2 on a continuation byte and steps back to 1,
            // so erasing from there leaves "a".
            while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
                --cut;
            s.erase(cut);
        }
        f->setText(s);
        return true;
    };
    return t;
}

}  // namespace flowtest
