/*
 * Changes, saves and loads the currency counter and the unlock flag. A change made in play stores
 * the value first, then raises the change events, then asks for a save, so listeners read the new
 * value. Loading stores and announces a value without asking for a save.
 */
#include "mobile/purchasing/PurchaseObject.h"

#include <charconv>
#include <climits>

#include "engine/platform/Log.h"

namespace MobileGameSystems::Purchasing {

namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(kSpace);
    // Blank text must leave here: substr throws when its start is npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

void ReportBadText(std::string_view kind, std::string_view data) {
    engine::Log::Warning("(MobileGameSystems/Purchasing): cannot load " + std::string(kind) +
                         " from \"" + std::string(data.substr(0, 64)) + "\"");
}

}  // namespace

void BoolPurchaseObject::SetUnlocked(bool) {
    unlocked = true;
    OnModify();
    Save();
}

bool BoolPurchaseObject::LoadSaveData(std::string_view data) {
    const std::string_view text = Trim(data);
    if (EqualsIgnoringCase(text, "true")) {
        unlocked = true;
    } else if (EqualsIgnoringCase(text, "false")) {
        unlocked = false;
    } else {
        ReportBadText("an unlock flag", data);
        return false;
    }
    OnModify();
    return true;
}

void CurrencyPurchaseObject::SetCount(int32_t value) {
    count = value;
    OnModify();
    OnChangeValue.Raise(value);
    Save();
}

void CurrencyPurchaseObject::Add(int32_t amount) {
    int32_t sum;
    // A sum overflows only when both terms have the same sign, so the sign of `amount` picks the
    // limit: 2147483600 + 100 gives 2147483647.
    if (__builtin_add_overflow(count, amount, &sum)) sum = amount > 0 ? INT32_MAX : INT32_MIN;
    SetCount(sum);
}

bool CurrencyPurchaseObject::Consume(int32_t amount) {
    if (amount < 0 || count < amount) return false;
    // Here count >= amount >= 0, so the subtraction cannot overflow.
    SetCount(count - amount);
    OnModify();
    Save();
    return true;
}

bool CurrencyPurchaseObject::LoadSaveData(std::string_view data) {
    std::string_view text = Trim(data);
    // from_chars takes '-' but not '+'; a second sign after '+' is not a number.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') text = {};
    }
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, as in "12x"; `ec` catches text without digits and
    // numbers beyond 32 bits.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        ReportBadText("a currency count", data);
        return false;
    }
    // Set directly, not through SetCount, so a load raises neither OnChangeValue nor OnSaveObject.
    count = value;
    OnModify();
    return true;
}

}  // namespace MobileGameSystems::Purchasing
