// AutoScrollAdButtons: a horizontally scrolling strip of promotion buttons for other apps, on a
// scroll view. On its first frame (after a 0 s wait) it builds one AdButton per advert under the
// view's content, with one of the advert's pictures picked at random, appends a copy of the
// first button so the strip wraps without a seam, and sizes the content (one button wide per
// advert, plus the copy), the viewport (one button) and its own rectangle (the button plus 200
// each way). Every frame the content moves left by scrollSpeed (per frame, so the speed follows
// the frame rate): `continuous` without a stop, `stopAtEach` resting holdOnAdvertTime seconds
// on each advert.
//
//   auto& strip = view.AddComponent<AutoScrollAdButtons>();   // beside an engine::ScrollView
//   strip.ads.push_back({{"SpriteA", "SpriteB"}, "market://details?id=…", ""});
//   strip.adButtonTemplate = &templateButton;                // an AdButton on a template
//
// An advert without pictures keeps the template's picture; one without a title or colours keeps
// the template's. Without adverts no button is made.
// A strip switched off while it rests (its routine stops) rests anew when it is switched on, so
// it never stays stuck.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UITransform.h"
#include "mobile/menus/AdButton.h"

namespace MobileGameSystems::Menus {

class AutoScrollAdButtons : public engine::Component {
    ENGINE_COMPONENT(AutoScrollAdButtons)
public:
    enum class loopFormat : int32_t { bounce = 0, loop = 1 };
    enum class scrollType : int32_t { continuous = 0, stopAtEach = 1 };

    struct AdImage {
        std::vector<std::string> image;  // sprite names; one is picked per button
        std::string androidURL;
        std::string iosURL;
        std::string title;  // the game's name on its tile
        engine::Color tileColor{0, 0, 0, 0};
        engine::Color pictureColor{0, 0, 0, 0};
        void Fields(engine::FieldVisitor& v);
    };

    float scrollSpeed = 0.3f;  // designer range 0.01–2
    loopFormat loopOrBounce = loopFormat::bounce;
    scrollType scroll = scrollType::continuous;
    std::vector<AdImage> ads;
    engine::Ref<AdButton> adButtonTemplate;
    float currentAd = 0;
    float holdOnAdvertTime = 5;
    bool waiting = false;
    engine::Vector3 nextAdPosition{0.0f};
    float advertWidth = 0;

    engine::ScrollView* View() const { return scrollView.Get(); }
    engine::UITransform* Content() const { return content.Get(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override { Move(); }

private:
    engine::Routine SetupAfter(float seconds);
    void Setup();
    void CreateButton(const AdImage& adImage);
    void Move();
    engine::Routine WaitToChangeAdvert();

    bool setUp_ = false;
    engine::Ref<engine::ScrollView> scrollView;
    engine::Ref<engine::UITransform> content;
};

}  // namespace MobileGameSystems::Menus
