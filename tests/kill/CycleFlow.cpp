#include "CycleFlow.h"

namespace killtest {

namespace {

// The viewer takes the back key only once it is fully shown.
constexpr const char* kBackFromViewer = "- wait: 600\n- pressKey: back\n";

class Writer {
  public:
    explicit Writer(CycleFlow& flow) : flow_(flow) { flow_.yaml = "name: a run that is killed\n---\n"; }

    // One step on its own line; returns the line.
    int step(const std::string& text) {
        flow_.yaml += "- " + text + "\n";
        ++flow_.steps;
        return ++line_;
    }
    void steps(const std::string& block) {
        for (std::size_t start = 0; start < block.size();) {
            std::size_t end = block.find('\n', start);
            step(block.substr(start + 2, end - start - 2));
            start = end + 1;
        }
    }
    void mark(int line, Mark m) { flow_.marks[line] = std::move(m); }
    // A change: the step that makes it, then the step after which the app has shown it as done.
    void change(Mark m, const std::string& makes, const std::string& shows) {
        m.kind = Mark::Kind::Started;
        mark(step(makes), m);
        m.kind = Mark::Kind::Shown;
        mark(step(shows), m);
    }

  private:
    CycleFlow& flow_;
    int line_ = 2;  // the header's two lines
};

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

const std::vector<Frequency>& frequencies() {
    static const std::vector<Frequency> kFrequencies{
        {21600, "6 h"}, {43200, "12 h (dos veces al día)"}, {86400, "24 h (una vez al día)"}};
    return kFrequencies;
}

CycleFlow makeCycleFlow(std::mt19937_64& random, int serial) {
    CycleFlow flow;
    Writer w(flow);
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    w.step("launchApp");
    w.step("wait: 3500");
    w.step("tapOn: \"Todas las frases\"");
    w.mark(w.step("assertVisible: \"1 / 6524\""), Mark::of(Mark::Kind::AllQuotesShown));

    // Favourites among the first quotes of the whole collection, where the position is the id.
    int position = 1;
    for (int n = pick(0, 3); n > 0; --n) {
        const int target = position + pick(0, 4);
        for (; position < target; ++position)
            w.step("tapOn: {id: next}");
        w.step("assertVisible: {regex: \"^" + std::to_string(position) + " +/ +6524$\"}");
        Mark m = Mark::of(Mark::Kind::Started, Change::Favourite);
        m.favouriteId = position;
        w.change(m, "tapOn: {id: favourite}", "wait: 300");
    }
    w.steps(kBackFromViewer);
    w.step("assertVisible: \"Todas las frases\"");

    for (int n = pick(1, 3); n > 0; --n) {
        switch (pick(0, 2)) {
            case 0: {
                // Texts a person may type: accents, emoji, quotes, a per cent sign.
                const std::vector<std::string> texts{"Cada día cuenta", "Sé tú «siempre» 😀", "100% \"vivo\"",
                                                     "Ánimo, ¡sí! ñ"};
                const std::string text = texts[static_cast<std::size_t>(pick(0, 3))] + " " +
                                         std::to_string(serial) + "." + std::to_string(n);
                Mark m = Mark::of(Mark::Kind::Started, Change::OwnQuote);
                m.ownQuote = text + "|Kill";
                w.step("tapOn: \"MIS FRASES\"");
                w.step("tapOn: {id: edit}");
                w.step("tapOn: {id: newBttn}");
                w.step("tapOn: {id: editorQuote}");
                w.step("inputText: " + quoted(text));
                w.step("tapOn: {id: editorAuthor}");
                w.step("inputText: \"Kill\"");
                // The toast of an earlier quote must be gone, or it would stand for this one.
                w.step("assertNotVisible: \"Frase añadida\"");
                w.change(m, "tapOn: {id: doneBttn}", "assertVisible: \"Frase añadida\"");
                w.step("tapOn: {id: dismissBttn}");
                w.step("assertNotVisible: \"Personaliza tu frase\"");
                w.steps(kBackFromViewer);
                w.step("assertVisible: \"Todas las frases\"");
                break;
            }
            case 1: {
                Mark m = Mark::of(Mark::Kind::Started, Change::Theme);
                m.theme = pick(1, 7);
                w.step("tapOn: {id: palette}");
                w.step("wait: 400");
                w.change(m, "tapOn: {id: tema" + std::to_string(m.theme) + "}", "wait: 400");
                w.step("pressKey: back");
                w.step("assertNotVisible: \"Temas\"");
                // The panel slides out before the list takes taps again.
                w.step("wait: 500");
                break;
            }
            default: {
                const Frequency& f = frequencies()[static_cast<std::size_t>(pick(0, 2))];
                Mark m = Mark::of(Mark::Kind::Started, Change::Reminders);
                m.frequency = f.seconds;
                w.step("tapOn: {id: notification}");
                w.step("assertVisible: \"Recordatorio Diario\"");
                w.step("tapOn: {id: editFrecuency}");
                w.step("tapOn: " + quoted(f.label));
                w.step("wait: 1100");
                w.change(m, "tapOn: \"SALVAR\"", "assertVisible: \"Notificaciones actualizadas\"");
                w.step("pressKey: back");
                w.step("assertVisible: \"Todas las frases\"");
                // The top-up hands reminders over, one every 3 s.
                w.step("wait: " + std::to_string(pick(3, 40) * 1000));
                break;
            }
        }
    }
    if (chance(0.5)) w.step("wait: 30000");
    return flow;
}

}  // namespace killtest
