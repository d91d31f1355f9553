// Purchase objects: the game's in-game holdings as shared data assets, a currency counter and
// an unlock flag, with a change event, a save-request event and a text save form.
//
//   coins.OnChangeValue.Subscribe<&Hud::ShowCoins>(this);
//   coins.Add(5);                       // OnChange, OnChangeValue(count), OnSaveObject
//   if (coins.Consume(3)) ...           // false (and nothing raised) when there are too few
//   std::string text = coins.GetSaveData();          // "2"
//   bool ok = coins.LoadSaveData(text);              // false, value unchanged, on bad text
//
// Persisting is the job of whoever hears OnSaveObject (the game's saver); the objects only
// count and flag. Counts saturate at the 32-bit limits rather than wrapping.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/DataAsset.h"
#include "engine/events/Event.h"
#include "engine/reflect/FieldVisitor.h"

namespace MobileGameSystems::Purchasing {

class PurchaseObject : public engine::DataAsset {
public:
    engine::Event<> OnChange;
    engine::Event<> OnSaveObject;

    virtual std::string GetSaveData() const = 0;
    // False, with a warning and the value unchanged, for text that is not of the save form.
    virtual bool LoadSaveData(std::string_view data) = 0;

    void Save() { OnSaveObject.Raise(); }

protected:
    void OnModify() { OnChange.Raise(); }
};

class BoolPurchaseObject : public PurchaseObject {
    ENGINE_ASSET(BoolPurchaseObject)
public:
    bool Unlocked() const { return unlocked; }
    // Any value unlocks (the flag only ever goes from locked to unlocked through play).
    void SetUnlocked(bool value);

    std::string GetSaveData() const override { return unlocked ? "True" : "False"; }
    // "True" or "False" in any letter case, white space around allowed.
    bool LoadSaveData(std::string_view data) override;

    void Fields(engine::FieldVisitor& v) override { engine::Visit(v, "unlocked", unlocked); }

protected:
    bool unlocked = false;
};

class CurrencyPurchaseObject : public PurchaseObject {
    ENGINE_ASSET(CurrencyPurchaseObject)
public:
    engine::Event<int32_t> OnChangeValue;

    int32_t Count() const { return count; }
    void SetCount(int32_t value);
    // Negative amounts subtract; the result saturates at the 32-bit limits.
    void Add(int32_t amount);
    // Takes `amount` when at least that much is held; a negative amount is refused (it would
    // add). False raises nothing.
    bool Consume(int32_t amount);

    std::string GetSaveData() const override { return std::to_string(count); }
    // A decimal 32-bit integer, optional sign, white space around allowed.
    bool LoadSaveData(std::string_view data) override;

    void Fields(engine::FieldVisitor& v) override { engine::Visit(v, "count", count); }

protected:
    int32_t count = 0;
};

}  // namespace MobileGameSystems::Purchasing
