#include "engine/reflect/FieldCopy.h"

#include <deque>
#include <type_traits>
#include <vector>

namespace engine {

namespace {
struct Collector : FieldVisitor {
    std::vector<FieldPtr>& fields;
    explicit Collector(std::vector<FieldPtr>& f) : fields(f) {}
    void Field(std::string_view, const FieldPtr& field) override { fields.push_back(field); }
};

// The two field lists of each level of records within records being copied, kept between
// copies (a deque, so a deeper level never moves a shallower one's lists): instantiating a
// hierarchy allocates nothing for its field lists once the longest have been seen.
struct Levels {
    std::deque<std::vector<FieldPtr>> lists;
    size_t depth = 0;
};

Levels& FieldLists() {
    static Levels levels;
    return levels;
}
}  // namespace

void detail::CopyVisited(FieldSource from, FieldSource to, const RefRemap& remap) {
    Levels& levels = FieldLists();
    const size_t first = 2 * levels.depth;
    if (levels.lists.size() < first + 2) levels.lists.resize(first + 2);
    std::vector<FieldPtr>& a = levels.lists[first];
    std::vector<FieldPtr>& b = levels.lists[first + 1];
    a.clear();
    b.clear();
    Collector ca(a), cb(b);
    from.fields(from.record, ca);
    to.fields(to.record, cb);
    ++levels.depth;
    struct Leave {
        Levels& l;
        ~Leave() { --l.depth; }
    } leave{levels};
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        CopyField(a[i], b[i], remap);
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
                Object* copy = remap && target ? remap(target) : target;
                // Pointing where the original points (outside the copied hierarchy: an asset),
                // the Ref is copied as it is, with no cast to check its type again.
                if (target && copy == target) {
                    dst.copy(*dst.ref, *src.ref);
                } else {
                    dst.assign(*dst.ref, copy);
                }
            } else if constexpr (std::is_same_v<P, EnumField>) {
                dst.set(dst.value, src.get(src.value));
            } else if constexpr (std::is_same_v<P, RecordField>) {
                detail::CopyVisited({src.record, src.fields}, {dst.record, dst.fields}, remap);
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
