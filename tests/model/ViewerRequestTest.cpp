// The viewer's request as the screens and the reminders write it: every payload the app has written reads
// back into a request that writes the same bytes again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ViewerRequest.h"

namespace brioluz {
namespace {

// The JSON library writes object keys in alphabetical order and dump() adds no spaces, so each
// payload literal must be written that way to compare equal. The form matters on the way back:
// Reminder writes the id as a string and adds "prev", while SceneParams writes the id as a number
// and has no "prev".
TEST(ViewerRequest, EveryPayloadRoundTripsByteForByte) {
    struct Case {
        std::string payload;
        PayloadForm form;
        ListSource source;
        int category;
        std::optional<long long> quoteId;
    };
    // Types 0 to 3 name the fixed lists, and from 4 on the type is the category number plus 3:
    // type 4 reads as category 1 and type 39 as category 36. The fixed lists leave the category at
    // 0.
    for (const auto& c : std::vector<Case>{
             // a reminder's custom data, as phones hold it until tapped
             {R"({"category":"Brioluz","id":"148","prev":"scene1","type":3})", PayloadForm::Reminder,
              ListSource::AllQuotes, 0, 148},
             // search and the viewer reopened by a tapped reminder
             {R"({"category":"Brioluz","id":6524,"type":3})", PayloadForm::SceneParams, ListSource::AllQuotes,
              0, 6524},
             // the lists the home rows open
             {R"({"category":"Brioluz","type":3})", PayloadForm::SceneParams, ListSource::AllQuotes, 0, {}},
             {R"({"category":"MIS FRASES","type":0})",
              PayloadForm::SceneParams,
              ListSource::OwnQuotes,
              0,
              {}},
             {R"({"category":"BUSCAR","type":1})",
              PayloadForm::SceneParams,
              ListSource::SearchResults,
              0,
              {}},
             {R"({"category":"FAVORITOS","type":2})",
              PayloadForm::SceneParams,
              ListSource::Favourites,
              0,
              {}},
             {R"({"category":"Amor","type":4})", PayloadForm::SceneParams, ListSource::Category, 1, {}},
             {R"({"category":"Vida","type":39})", PayloadForm::SceneParams, ListSource::Category, 36, {}},
         }) {
        const std::optional<ViewerRequest> r = fromPayload(nlohmann::json::parse(c.payload));
        ASSERT_TRUE(r) << c.payload;
        EXPECT_EQ(r->source, c.source) << c.payload;
        EXPECT_EQ(r->category, c.category) << c.payload;
        EXPECT_EQ(r->quoteId, c.quoteId) << c.payload;
        EXPECT_EQ(toPayload(*r, c.form).dump(), c.payload);
    }
}

// A number held in a string is still read, while words, null and arrays count as absent. The last
// row proves it for the type: "3" gives the same list as the fallback, but "2" gives Favourites
// only if it was really parsed.
TEST(ViewerRequest, DamagedPayloadsReadAsTheWholeCollection) {
    struct Case {
        std::string payload;
        ListSource source;
        std::optional<long long> quoteId;
    };
    for (const auto& c : std::vector<Case>{
             {R"({})", ListSource::AllQuotes, {}},
             {R"({"type":"3","id":"12"})", ListSource::AllQuotes, 12},
             {R"({"type":"tres","id":"doce"})", ListSource::AllQuotes, {}},
             {R"({"type":null,"id":[1]})", ListSource::AllQuotes, {}},
             {R"({"type":"2"})", ListSource::Favourites, {}},
         }) {
        const std::optional<ViewerRequest> r = fromPayload(nlohmann::json::parse(c.payload));
        ASSERT_TRUE(r) << c.payload;
        EXPECT_EQ(r->source, c.source) << c.payload;
        EXPECT_EQ(r->quoteId, c.quoteId) << c.payload;
    }
    // Only a JSON object is read as a request. Even an empty one gives the whole collection, but
    // an array or a bare string gives no request.
    EXPECT_FALSE(fromPayload(nlohmann::json::array()));
    EXPECT_FALSE(fromPayload(nlohmann::json("Brioluz")));
}

}  // namespace
}  // namespace brioluz
