// The loaders' JSON reader against nlohmann's: any bytes are refused by both or read by both to
// the same values of the same kinds (an unsigned, a signed and a real integer are told apart,
// and so are 0.0 and -0.0), members in the same order.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/platform/JsonTree.h"
#include "fuzz/support/Scratch.h"

namespace {

bool Same(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_number_float()) {
        const double x = a.get<double>(), y = b.get<double>();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    if (a.is_array() || a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (a.is_object() && ia.key() != ib.key()) return false;
            if (!Same(*ia, *ib)) return false;
        }
        return true;
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const nlohmann::json expected = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    engine::JsonTree tree;
    std::string error;
    const bool read = tree.Parse(text, error);
    if (read == expected.is_discarded()) __builtin_trap();
    if (read && !Same(tree.Root().ToJson(), expected)) __builtin_trap();
    return 0;
}
