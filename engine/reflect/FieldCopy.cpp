#include "engine/reflect/FieldCopy.h"

#include <type_traits>

namespace engine {

namespace {
struct Collector : FieldVisitor {
    std::vector<FieldPtr> fields;
    void Field(std::string_view, const FieldPtr& field) override { fields.push_back(field); }
};
}  // namespace

std::vector<FieldPtr> detail::CollectFields(const std::function<void(FieldVisitor&)>& visit) {
    Collector c;
    visit(c);
    return std::move(c.fields);
}

void CopyField(const FieldPtr& from, const FieldPtr& to, const RefRemap& remap) {
    if (from.index() != to.index()) return;
    std::visit(
        [&](const auto& src) {
            using P = std::decay_t<decltype(src)>;
            const P& dst = std::get<P>(to);
            if constexpr (std::is_pointer_v<P>) {
                *dst = *src;
            } else if constexpr (std::is_same_v<P, RefField>) {
                Object* target = src.ref->Target();
                dst.assign(*dst.ref, remap && target ? remap(target) : target);
            } else if constexpr (std::is_same_v<P, EnumField>) {
                dst.set(dst.value, src.get(src.value));
            } else if constexpr (std::is_same_v<P, RecordField>) {
                const auto a =
                    detail::CollectFields([&](FieldVisitor& v) { src.fields(src.record, v); });
                const auto b =
                    detail::CollectFields([&](FieldVisitor& v) { dst.fields(dst.record, v); });
                for (size_t i = 0; i < a.size() && i < b.size(); ++i)
                    CopyField(a[i], b[i], remap);
            } else if constexpr (std::is_same_v<P, ListField>) {
                const size_t n = src.size(src.list);
                dst.resize(dst.list, n);
                for (size_t i = 0; i < n; ++i)
                    CopyField(src.at(src.list, i), dst.at(dst.list, i), remap);
            }
        },
        from);
}

}  // namespace engine
