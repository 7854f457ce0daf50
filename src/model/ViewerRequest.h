#pragma once
// What the viewer is asked to show: which list, and the quote to open on. Screens and reminders hand it
// over as a JSON payload (the scene parameters, a reminder's custom data); a reminder's payload is held by
// the phone until it is tapped, so its bytes stay exactly as they have always been written.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace brioluz {

// The lists the viewer reads; in a payload they are the "type" numbers 0, 1, 2, 3 and 3 + k for
// category k.
enum class ListSource { OwnQuotes, SearchResults, Favourites, AllQuotes, Category };

struct ViewerRequest {
    ListSource source = ListSource::AllQuotes;
    int category = 0;   // 1 to catalogue::categoryCount, for ListSource::Category
    std::string title;  // the payload's "category": the list's title and, for a category, its label
    std::optional<long long> quoteId;  // the quote to open on (its place in the list, from 1)
};

// The "type" number of a request, and the source and category a type number names.
int listType(const ViewerRequest& r);
void setListType(ViewerRequest& r, int type);

// A screen's request, the whole collection on one quote: what search and a tapped reminder ask for.
ViewerRequest collectionRequest(std::optional<long long> quoteId = std::nullopt);

// Scene parameters carry the id as a number; a reminder's custom data carries it as text, with the
// "prev" key its first versions wrote (nothing reads it back).
enum class PayloadForm { SceneParams, Reminder };
nlohmann::json toPayload(const ViewerRequest& r, PayloadForm form = PayloadForm::SceneParams);
// Reads either form; a missing or unreadable "type" is the whole collection, an id that is neither a
// number nor whole-number text is absent. Nothing when the payload is not an object.
std::optional<ViewerRequest> fromPayload(const nlohmann::json& payload);

}  // namespace brioluz
