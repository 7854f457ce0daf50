/*
 * Converts viewer requests to and from JSON payloads. The list travels as one number: 0 to 3 are
 * the fixed lists, and from 4 on it also holds the category. listType and setListType are each
 * other's inverse and must change together.
 */
#include "model/ViewerRequest.h"

#include <cstdlib>

namespace brioluz {

namespace {

constexpr int kFirstCategoryType = 4;

// A whole number, or text that is one; reminder payloads may carry numbers as text.
std::optional<long long> wholeNumber(const nlohmann::json& v) {
    if (v.is_number_integer()) return v.get<long long>();
    // A fraction is cut off: 12.9 becomes 12.
    if (v.is_number_float()) return static_cast<long long>(v.get<double>());
    if (v.is_string()) {
        const std::string& text = v.get_ref<const std::string&>();
        char* end = nullptr;
        const long long n = std::strtoll(text.c_str(), &end, 10);
        // The number must reach the end of the text, so "12a" and empty text are refused.
        if (end != text.c_str() && *end == '\0') return n;
    }
    return std::nullopt;
}

}  // namespace

int listType(const ViewerRequest& r) {
    switch (r.source) {
        case ListSource::OwnQuotes:
            return 0;
        case ListSource::SearchResults:
            return 1;
        case ListSource::Favourites:
            return 2;
        case ListSource::AllQuotes:
            return 3;
        case ListSource::Category:
            // Category 1 becomes type 4, category 2 type 5.
            return kFirstCategoryType - 1 + r.category;
    }
    return 3;
}

void setListType(ViewerRequest& r, int type) {
    // Resets a category left from an earlier type, since only the category branch sets one.
    r.category = 0;
    if (type >= kFirstCategoryType) {
        r.source = ListSource::Category;
        r.category = type - (kFirstCategoryType - 1);
    } else if (type == 0) {
        r.source = ListSource::OwnQuotes;
    } else if (type == 1) {
        r.source = ListSource::SearchResults;
    } else if (type == 2) {
        r.source = ListSource::Favourites;
    } else {
        // Type 3 lands here, and so do negative numbers.
        r.source = ListSource::AllQuotes;
    }
}

ViewerRequest collectionRequest(std::optional<long long> quoteId) {
    return {ListSource::AllQuotes, 0, "Brioluz", quoteId};
}

nlohmann::json toPayload(const ViewerRequest& r, PayloadForm form) {
    nlohmann::json p = {{"type", listType(r)}, {"category", r.title}};
    if (r.quoteId) {
        if (form == PayloadForm::Reminder) {
            p["id"] = std::to_string(*r.quoteId);
        } else {
            p["id"] = *r.quoteId;
        }
    }
    if (form == PayloadForm::Reminder) p["prev"] = "scene1";
    return p;
}

std::optional<ViewerRequest> fromPayload(const nlohmann::json& payload) {
    if (!payload.is_object()) return std::nullopt;
    ViewerRequest r;
    // The key is checked first because operator[] on a const object requires it to exist.
    const auto type = payload.contains("type") ? wholeNumber(payload["type"]) : std::nullopt;
    // A missing or unreadable type opens all quotes.
    setListType(r, type.value_or(3));
    if (payload.contains("category") && payload["category"].is_string())
        r.title = payload["category"].get<std::string>();
    // An unreadable id leaves the request without a quote instead of rejecting it.
    if (payload.contains("id")) r.quoteId = wholeNumber(payload["id"]);
    return r;
}

}  // namespace brioluz
