// Garage: the panel between runs where coins buy cars. It browses `cars` (CarLook) with a
// turning side view of each, its price and "owned" / "drive this"; buying takes two presses
// (the price, then "confirm"), and a car that is driven is the setting `settingKey`, applied
// to `car` at start. The panel is a UIDisplay opened from `openButton`, which shows on the start
// screen only (not in a run, nor over the end screen); a run that starts closes it. The preview is
// four interface rectangles (body, cabin, two wheels) sized from the look's parts as the car turns.
// Content: the template "Garage" (assets/content/Garage.json).
//
//   garage.OpenGarage();  garage.NextCar();  garage.PressAction();  // bindable by these names
#pragma once

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITransform.h"
#include "game/garage/CarLook.h"
#include "ui/UIDisplay.h"

class Garage : public engine::Component {
    ENGINE_COMPONENT(Garage)
public:
    std::vector<engine::Ref<CarLook>> cars;  // the first is the one driven when none is chosen
    engine::Ref<MobileGameSystems::Purchasing::CurrencyPurchaseObject> coins;
    engine::Ref<engine::SceneObject> car;  // the player's car unless set
    std::string settingKey = "Car";
    float turnSpeed = 60.0f;     // degrees per second of the preview
    float previewScale = 60.0f;  // interface units per scene unit
    engine::Ref<Thornquill::UI::UIDisplay> display;
    engine::Ref<engine::SceneObject> openButton;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> stateText;
    engine::Ref<engine::Text> actionLabel;
    engine::Ref<engine::Image> actionButton;
    engine::Color actionColor{1, 0.78f, 0.2f, 1};       // the press does something
    engine::Color refusedColor{0.4f, 0.42f, 0.48f, 1};  // too few coins
    engine::Ref<engine::UITransform> previewBody;
    engine::Ref<engine::UITransform> previewCabin;
    engine::Ref<engine::UITransform> previewFrontWheel;
    engine::Ref<engine::UITransform> previewRearWheel;

    void OpenGarage();
    void CloseGarage();
    void NextCar() { Browse(+1); }
    void PreviousCar() { Browse(-1); }
    // Owned: drive it. Not owned: ask to confirm the price; pressed again: buy it.
    void PressAction();
    bool IsOpen() const { return display && display->IsOpen(); }
    const CarLook* Shown() const;
    const CarLook* Driven() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnFirstFrame() override;  // after the saver has loaded the unlock flags
    void OnFrame() override;

private:
    void Browse(int step);
    void Drive(const CarLook& look);
    void ShowCar();
    void TurnPreview(float degrees);
    void OnRunStarts();
    void OnStartScreen() { ready_ = true; }

    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
    int shown_ = 0;
    float angle_ = 30.0f;
    bool confirming_ = false;
    bool ready_ = true;  // on the start screen: not in a run nor over its end screen
};
