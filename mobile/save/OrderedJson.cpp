/*
 * Builds a JSON tree that keeps insertion order, and separately renders such a tree as indented
 * text. A visitor receives the fields one by one and stores what ValueOf returns for each. ValueOf
 * chooses by the pointer type held in the field, recursing through a nested visitor for records
 * and through itself for lists. Kinds it has no branch for make a round trip through the engine's
 * own JSON writer.
 */
#include "mobile/save/OrderedJson.h"

#include <string>
#include <type_traits>

namespace MobileGameSystems {

namespace {

nlohmann::ordered_json ValueOf(std::string_view name, const engine::FieldPtr& field);

class OrderedWriter : public engine::FieldVisitor {
public:
    void Field(std::string_view name, const engine::FieldPtr& field) override {
        // A name given twice keeps its first position but takes the later value.
        out[std::string(name)] = ValueOf(name, field);
    }
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
};

nlohmann::ordered_json ValueOf(std::string_view name, const engine::FieldPtr& field) {
    return std::visit(
        [name, &field](auto&& p) -> nlohmann::ordered_json {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, bool*> || std::is_same_v<P, int32_t*> ||
                          std::is_same_v<P, int64_t*> || std::is_same_v<P, std::string*>) {
                return *p;
            } else if constexpr (std::is_same_v<P, engine::RecordField>) {
                OrderedWriter inner;
                p.fields(p.record, inner);
                return inner.out;
            } else if constexpr (std::is_same_v<P, engine::ListField>) {
                nlohmann::ordered_json array = nlohmann::ordered_json::array();
                for (std::size_t i = 0, n = p.size(p.list); i < n; ++i) {
                    // Elements have no names of their own, so the list's name is passed on; the
                    // last branch needs some key to write under and read back.
                    array.push_back(ValueOf(name, p.at(p.list, i)));
                }
                return array;
            } else {
                // Everything else in the engine's own form (reals with their special texts,
                // enums, math types, references).
                nlohmann::json one = engine::WriteJsonFields(
                    [name, &field](engine::FieldVisitor& v) { v.Field(name, field); });
                // The engine returns a different JSON type, so the value is taken out from under
                // its key and carried over as text: {"speed":1.5} yields 1.5.
                return nlohmann::ordered_json::parse(one.at(std::string(name)).dump());
            }
        },
        field);
}

}  // namespace

nlohmann::ordered_json WriteOrderedJsonFields(const engine::FieldList& fields) {
    OrderedWriter writer;
    fields(writer);
    return writer.out;
}

const std::string& IndentedText(const nlohmann::ordered_json& json) {
    // dump() builds a new string (and serializer) each time; this one is kept, as is its
    // serializer's indentation buffer.
    thread_local std::string text;
    // The serializer holds a reference to this thread's `text` for good, so `text` must be
    // declared first and never be replaced by another object.
    thread_local nlohmann::detail::serializer<nlohmann::ordered_json> writer(
        nlohmann::detail::output_adapter<char, std::string>(text), ' ',
        nlohmann::ordered_json::error_handler_t::strict);
    // The serializer only appends, so without this the previous call's text would stay in front.
    text.clear();
    writer.dump(json, /*pretty_print=*/true, /*ensure_ascii=*/false, /*indent_step=*/4);
    return text;
}

}  // namespace MobileGameSystems
