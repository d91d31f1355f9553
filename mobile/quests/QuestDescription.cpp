/*
 * Fills "<name>" placeholders in a description with field values. ExpandDescription collects the
 * names from the original text, runs a ValueFinder over the field list for each, and replaces the
 * matches in a working copy.
 */
#include "mobile/quests/QuestDescription.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

namespace MobileGameSystems::Quests {

namespace {

// Every placeholder name, left to right, as the pattern (?<=<).+?(?=>) finds them.
std::vector<std::string> Placeholders(std::string_view text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < text.size()) {
        bool found = false;
        // `p` is where a name would begin, so the character before it must be '<'; starting at 1
        // keeps p - 1 inside the text.
        for (std::size_t p = std::max<std::size_t>(start, 1); p < text.size() && !found; ++p) {
            if (text[p - 1] != '<') continue;
            // Starting at p + 1 makes a name at least one character long: "<>x>" yields ">x", not
            // an empty name.
            for (std::size_t q = p + 1; q < text.size(); ++q) {
                if (text[q - 1] == '\n') break;
                if (text[q] == '>') {
                    names.emplace_back(text.substr(p, q - p));
                    // The search goes on from the closing '>', so names do not overlap.
                    start = q;
                    found = true;
                    break;
                }
            }
        }
        if (!found) break;
    }
    return names;
}

class ValueFinder : public engine::FieldVisitor {
public:
    // Keeps only a view of the name, so the string passed in must outlive the finder.
    explicit ValueFinder(std::string_view name) : name_(name) {}
    void Field(std::string_view name, const engine::FieldPtr& field) override {
        // The first field of that name with a plain value wins; other types leave `value` empty.
        if (value || name != name_) return;
        std::visit(
            [this](auto&& p) {
                using P = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<P, bool*>) {
                    value = *p ? "True" : "False";
                } else if constexpr (std::is_same_v<P, int32_t*> || std::is_same_v<P, int64_t*> ||
                                     std::is_same_v<P, float*> || std::is_same_v<P, double*>) {
                    value = fmt::format("{}", *p);
                } else if constexpr (std::is_same_v<P, std::string*>) {
                    value = *p;
                }
            },
            field);
    }
    std::optional<std::string> value;

private:
    std::string_view name_;
};

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text. Otherwise a value containing `from` would be
    // replaced again without end.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string ExpandDescription(std::string_view description, const engine::FieldList& fields) {
    std::string working(description);
    // A name that occurs twice is listed twice; the first pass already replaces both places. Text
    // inserted for one name can itself be filled in if it contains a placeholder listed later.
    for (const std::string& name : Placeholders(description)) {
        ValueFinder finder(name);
        fields(finder);
        if (finder.value) ReplaceAll(working, "<" + name + ">", *finder.value);
    }
    return working;
}

}  // namespace MobileGameSystems::Quests
