/*
 * Runs the car shop between runs. The driven car is stored in the settings as an asset name, and
 * what the panel shows is worked out again from that name, the unlock flags and the wallet.
 * Opening, browsing and pressing the action button change shown_ or confirming_ and then call
 * ShowCar, which rewrites the texts and redraws the preview. An owned or newly bought car goes
 * through Drive, which must store the name before ShowCar asks Driven again. ready_ is cleared
 * when play starts and set when a screen fade completes.
 */
#include "game/garage/Garage.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "engine/events/BoundEvent.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/MeshComponents.h"
#include "engine/time/Time.h"
#include "game/garage/CarPurchase.h"
#include "game/player/PlayerController.h"
#include "game/presentation/UserInterfaceManager.h"
#include "game/run/GameManager.h"

namespace {

// The && chain registers in order and stops at the first call that returns false, leaving the
// names after it unregistered.
const bool kBindable = engine::RegisterOperation<&Garage::OpenGarage>("OpenGarage") &&
                       engine::RegisterOperation<&Garage::CloseGarage>("CloseGarage") &&
                       engine::RegisterOperation<&Garage::NextCar>("NextCar") &&
                       engine::RegisterOperation<&Garage::PreviousCar>("PreviousCar") &&
                       engine::RegisterOperation<&Garage::PressAction>("PressAction");

// A box of length `along` (z) and width `across` (x) turned by `radians`, seen from the side.
float SideExtent(float along, float across, float radians) {
    return std::abs(along * std::cos(radians)) + std::abs(across * std::sin(radians));
}

}  // namespace

void Garage::Fields(engine::FieldVisitor& v) {
    (void)kBindable;
    engine::Visit(v, "cars", cars);
    engine::Visit(v, "coins", coins);
    engine::Visit(v, "car", car);
    engine::Visit(v, "settingKey", settingKey);
    engine::Visit(v, "turnSpeed", turnSpeed);
    engine::Visit(v, "previewScale", previewScale);
    engine::Visit(v, "display", display);
    engine::Visit(v, "openButton", openButton);
    engine::Visit(v, "nameText", nameText);
    engine::Visit(v, "stateText", stateText);
    engine::Visit(v, "actionLabel", actionLabel);
    engine::Visit(v, "actionButton", actionButton);
    engine::Visit(v, "actionColor", actionColor);
    engine::Visit(v, "refusedColor", refusedColor);
    engine::Visit(v, "previewBody", previewBody);
    engine::Visit(v, "previewCabin", previewCabin);
    engine::Visit(v, "previewFrontWheel", previewFrontWheel);
    engine::Visit(v, "previewRearWheel", previewRearWheel);
}

void Garage::OnEnable() {
    subscriptions.Add<&Garage::OnRunStarts>(GameManager::OnGamePlay, this);
    subscriptions.Add<&Garage::OnStartScreen>(UserInterfaceManager::OnFadeComplete, this);
}

void Garage::OnFirstFrame() {
    if (!car) {
        if (auto* player = scene()->FindComponent<PlayerController>()) car = &player->sceneObject();
    }
    // The unlock flags must be loaded by now, or a bought car would count as not owned and the
    // first car's look would be applied instead.
    if (const CarLook* look = Driven()) {
        if (car) look->ApplyTo(*car);
    }
}

void Garage::OnRunStarts() {
    // With ready_ false, OnFrame keeps the open button hidden after the panel closes.
    ready_ = false;
    CloseGarage();
}

void Garage::OnFrame() {
    const bool show = ready_ && !IsOpen();
    if (openButton && openButton->activeSelf() != show) openButton->SetActive(show);
    // Unscaled time keeps the preview turning while game time is slowed or stopped.
    if (IsOpen()) TurnPreview(turnSpeed * engine::Time::UnscaledDeltaTime());
}

const CarLook* Garage::Shown() const {
    if (cars.empty()) return nullptr;
    return cars[static_cast<size_t>(shown_) % cars.size()].Get();
}

// A stored name counts only while its car is owned. An empty list gives null, so callers check the
// result.
const CarLook* Garage::Driven() const {
    const std::string chosen = engine::SettingsStore::Shared().GetString(settingKey);
    for (const auto& look : cars) {
        if (look && look->Name() == chosen && look->Owned()) return look.Get();
    }
    return cars.empty() ? nullptr : cars.front().Get();  // a car sold back or renamed: the first
}

void Garage::OpenGarage() {
    if (!display) return;
    shown_ = 0;
    for (size_t i = 0; i < cars.size(); ++i) {
        if (cars[i].Get() == Driven()) shown_ = static_cast<int>(i);
    }
    confirming_ = false;
    ShowCar();
    display->Open();
}

void Garage::CloseGarage() {
    confirming_ = false;
    if (display) display->Close();
}

void Garage::Browse(int step) {
    if (cars.empty()) return;
    const int n = static_cast<int>(cars.size());
    // In C++ -1 % 3 is -1, so n is added before the second remainder: stepping back from car 0 of
    // 3 gives (-1 + 3) % 3 = 2.
    shown_ = ((shown_ + step) % n + n) % n;
    // A confirmation belongs to one car; if it were kept, the next car could be bought with a
    // single press.
    confirming_ = false;
    ShowCar();
}

void Garage::PressAction() {
    const CarLook* look = Shown();
    if (!look) return;
    if (look->Owned()) {
        Drive(*look);
    } else if (!coins || coins->Count() < look->price) {
        return;  // nothing to confirm: the button says there are too few coins
    } else if (!confirming_) {
        // With 500 coins and a price of 400, this press only changes the label to ask for the 400;
        // the next one buys, drives the car and leaves 100.
        confirming_ = true;
    } else if (coins && look->owned) {
        // Cleared before buying, so a refused purchase needs both presses again.
        confirming_ = false;
        const BuyResult result = BuyCar(*coins, *look->owned, look->price);
        engine::Log::Info(fmt::format("garage: {} {}", look->displayName,
                                      result == BuyResult::Bought ? "bought" : "not bought"));
        if (result == BuyResult::Bought) Drive(*look);
    }
    ShowCar();
}

void Garage::Drive(const CarLook& look) {
    engine::SettingsStore& settings = engine::SettingsStore::Shared();
    settings.SetString(settingKey, look.Name());
    settings.SaveInBackground();
    if (car) look.ApplyTo(*car);
}

void Garage::ShowCar() {
    const CarLook* look = Shown();
    if (!look) return;
    const int32_t held = coins ? coins->Count() : 0;
    if (nameText) nameText->text = look->displayName;
    if (stateText) {
        // The driven car is tested first because it is usually owned too. With 250 coins and a
        // price of 400, an unowned car reads "400 coins (you have 250)".
        stateText->text = look == Driven() ? "Driving this one"
                          : look->Owned()  ? "Owned"
                          : held < look->price
                              ? fmt::format("{} coins (you have {})", look->price, held)
                              : fmt::format("{} coins", look->price);
    }
    if (actionLabel) {
        actionLabel->text = look == Driven()     ? "Driving"
                            : look->Owned()      ? "Drive this"
                            : confirming_        ? fmt::format("Confirm: pay {}", look->price)
                            : held < look->price ? "Not enough coins"
                                                 : fmt::format("Buy for {}", look->price);
    }
    if (actionButton)
        actionButton->color = !look->Owned() && held < look->price ? refusedColor : actionColor;
    // Turning by zero degrees redraws the boxes for the car now shown, at the angle already
    // reached.
    TurnPreview(0.0f);
}

void Garage::TurnPreview(float degrees) {
    angle_ = std::fmod(angle_ + degrees, 360.0f);
    const CarLook* look = Shown();
    if (!look) return;
    const float a = angle_ * std::numbers::pi_v<float> / 180.0f;
    // Shading: the side catches the light, the nose and tail less.
    const float light = 0.7f + 0.3f * std::abs(std::cos(a));
    // Flattens a part into the panel's plane: its z becomes the sideways offset, shortened by the
    // cosine, while its x position is dropped.
    auto place = [&](const engine::Ref<engine::UITransform>& box, const CarLook::Part* part,
                     float offsetZ) {
        if (!box || !part) return;
        const engine::Vector3 s = part->Resizes() ? part->scale : engine::Vector3(0.3f, 0.7f, 0.7f);
        const engine::Vector3 p =
            part->Resizes() ? part->position : engine::Vector3(0.0f, 0.35f, offsetZ);
        // A body 3.6 long and 1.6 wide, at 60 units per scene unit, is 216 wide at 0 degrees and
        // 96 at 90.
        box->sizeDelta = {SideExtent(s.z, s.x, a) * previewScale, s.y * previewScale};
        box->anchoredPosition = {p.z * std::cos(a) * previewScale, p.y * previewScale};
        if (auto* image = box->sceneObject().GetComponent<engine::Image>();
            image && part->material) {
            const engine::Color c = part->material->color;
            image->color = {c.r * light, c.g * light, c.b * light, 1.0f};
        }
    };
    place(previewBody, look->PartNamed("Body"), 0.0f);
    place(previewCabin, look->PartNamed("Cabin"), 0.0f);
    // One part serves both wheels. Without a scale of its own it takes these offsets: 66 units
    // either side of the middle at angle 0, changing sides once the cosine turns negative.
    place(previewFrontWheel, look->PartNamed("Wheel"), 1.1f);
    place(previewRearWheel, look->PartNamed("Wheel"), -1.1f);
}
