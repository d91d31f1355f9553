/*
 * Expands a description in two passes: Placeholders collects the names from the source text, then
 * each name is looked up by running a ValueFinder over the field list and substituted in the
 * output by ReplaceAll. The names are views into the source, which stays untouched while the
 * output changes.
 */
#include "mobile/quests/QuestDescription.h"

#include <fmt/format.h>

#include <iterator>
#include <vector>

namespace MobileGameSystems::Quests {

namespace {

// Every placeholder name, left to right, as the pattern (?<=<).+?(?=>) finds them: views into
// `text`.
void Placeholders(std::string_view text, std::vector<std::string_view>& names) {
    std::size_t start = 0;
    while (start < text.size()) {
        bool found = false;
        // p is the first character of a candidate name and p - 1 its opening bracket, hence the
        // minimum of 1. In "Collect <requiredAmount> coins" the bracket is at 8, p is 9 and q
        // stops at 23, giving 14 characters.
        for (std::size_t p = std::max<std::size_t>(start, 1); p < text.size() && !found; ++p) {
            if (text[p - 1] != '<') continue;
            for (std::size_t q = p + 1; q < text.size(); ++q) {
                if (text[q - 1] == '\n') break;
                if (text[q] == '>') {
                    names.push_back(text.substr(p, q - p));
                    start = q;
                    found = true;
                    break;
                }
            }
        }
        if (!found) break;
    }
}

// The first field named `name` with a plain value, as text: a view of the field itself, of a
// literal, or of `number` (formatted there).
class ValueFinder : public engine::FieldVisitor {
public:
    ValueFinder(std::string_view name, std::string& number) : name_(name), number_(number) {}
    void Field(std::string_view name, const engine::FieldPtr& field) override {
        // Once a value is found, later fields of the same name are ignored; a match without a
        // plain value leaves found false, so the search goes on.
        if (found || name != name_) return;
        std::visit(
            [this](auto&& p) {
                using P = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<P, bool*>) {
                    value = *p ? "True" : "False";
                    found = true;
                } else if constexpr (std::is_same_v<P, int32_t*> || std::is_same_v<P, int64_t*> ||
                                     std::is_same_v<P, float*> || std::is_same_v<P, double*>) {
                    number_.clear();
                    fmt::format_to(std::back_inserter(number_), "{}", *p);
                    value = number_;
                    found = true;
                } else if constexpr (std::is_same_v<P, std::string*>) {
                    value = *p;
                    found = true;
                }
            },
            field);
    }
    bool found = false;
    std::string_view value;

private:
    std::string_view name_;
    std::string& number_;
};

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Searching resumes after the inserted text, so a value that contains the placeholder itself
    // cannot loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

void ExpandDescription(std::string_view description, const engine::FieldList& fields,
                       std::string& out) {
    // Scratch kept between calls: a description shown again allocates nothing.
    thread_local std::vector<std::string_view> names;
    // The scratch is shared by calls on the same thread, so `fields` must not call
    // ExpandDescription itself: that would clear the names being iterated.
    thread_local std::string pattern, number;
    out.assign(description);
    names.clear();
    Placeholders(description, names);
    for (std::string_view name : names) {
        ValueFinder finder(name, number);
        fields(finder);
        if (!finder.found) continue;
        pattern.assign("<").append(name).append(">");
        ReplaceAll(out, pattern, finder.value);
    }
}

std::string ExpandDescription(std::string_view description, const engine::FieldList& fields) {
    std::string out;
    ExpandDescription(description, fields, out);
    return out;
}

}  // namespace MobileGameSystems::Quests
