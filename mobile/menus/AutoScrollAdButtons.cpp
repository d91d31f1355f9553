/*
 * Builds a strip of advert buttons and slides it left a little each frame. OnCreate finds the
 * scroll view and its content, the first frame starts the routine that runs Setup, and Move does
 * the sliding. In stopAtEach mode Move and WaitToChangeAdvert take turns through the waiting flag:
 * Move raises it and starts the wait, and the wait sets the next resting place and lowers it.
 */
#include "mobile/menus/AutoScrollAdButtons.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Random.h"
#include "engine/reflect/FieldVisitor.h"

namespace MobileGameSystems::Menus {

void AutoScrollAdButtons::AdImage::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "image", image);
    engine::Visit(v, "title", title);
    engine::Visit(v, "tileColor", tileColor);
    engine::Visit(v, "pictureColor", pictureColor);
    engine::Visit(v, "androidURL", androidURL);
    engine::Visit(v, "iosURL", iosURL);
}

// setUp_, scrollView and content are left out because OnCreate and Setup fill them in at run time.
void AutoScrollAdButtons::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "scrollSpeed", scrollSpeed);
    engine::Visit(v, "loopOrBounce", loopOrBounce);
    engine::Visit(v, "scroll", scroll);
    engine::Visit(v, "ads", ads);
    engine::Visit(v, "adButtonTemplate", adButtonTemplate);
    engine::Visit(v, "currentAd", currentAd);
    engine::Visit(v, "holdOnAdvertTime", holdOnAdvertTime);
    engine::Visit(v, "waiting", waiting);
    engine::Visit(v, "nextAdPosition", nextAdPosition);
    engine::Visit(v, "advertWidth", advertWidth);
}

void AutoScrollAdButtons::OnCreate() {
    scrollView = GetComponent<engine::ScrollView>();
    if (scrollView) content = scrollView->content;
}

void AutoScrollAdButtons::OnEnable() {
    // Move does nothing while waiting is set, and just the wait routine clears it, so a rest that
    // was cut off has to be started again here.
    if (setUp_ && waiting) StartRoutine(WaitToChangeAdvert());
}

void AutoScrollAdButtons::OnFirstFrame() {
    StartRoutine(SetupAfter(0.0f));
}

engine::Routine AutoScrollAdButtons::SetupAfter(float seconds) {
    co_await engine::Seconds{seconds};
    Setup();
}

void AutoScrollAdButtons::Setup() {
    // Leaving here keeps setUp_ false, so a stopAtEach strip stays still.
    if (ads.empty() || !content || !adButtonTemplate) return;
    const auto* templateRect = adButtonTemplate->GetComponent<engine::UITransform>();
    const engine::Vector2 size = templateRect ? templateRect->Size() : engine::Vector2{0.0f};
    const float w = size.x, h = size.y;
    if (auto* own = GetComponent<engine::UITransform>()) own->SetSize({w + 200, h + 200});
    for (const AdImage& ad : ads)
        CreateButton(ad);
    engine::SceneObject& contentObject = content->sceneObject();
    if (!contentObject.Children().empty()) {
        // Copying the finished button, instead of calling CreateButton again, avoids a second
        // random pick, so both ends show the same picture. front() is the first advert's button
        // provided the content had no children before Setup.
        scene()->Instantiate(*contentObject.Children().front(), &contentObject);
    }
    // With 4 adverts 300 wide the content is 1500 and the viewport 300, which leaves 1200 to
    // scroll: four button widths, ending on the copy.
    content->SetWidth(w * static_cast<float>(ads.size() + 1));
    if (engine::UITransform* viewport = scrollView->Viewport()) viewport->SetSize({w, h});
    if (scroll == scrollType::stopAtEach) {
        advertWidth = w;
        // Raised before the wait starts, so that Move holds the strip on the first advert.
        waiting = true;
        setUp_ = true;
        StartRoutine(WaitToChangeAdvert());
    }
}

void AutoScrollAdButtons::CreateButton(const AdImage& adImage) {
    engine::SceneObject& made =
        scene()->Instantiate(adButtonTemplate->sceneObject(), &content->sceneObject());
    auto* button = made.GetComponent<AdButton>();
    if (!button) return;
    // An advert without pictures keeps the template's instead of picking from nothing.
    if (!adImage.image.empty()) {
        // With 3 pictures this asks for Range(0, 3) and needs an index from 0 to 2, so the upper
        // bound must be exclusive.
        const int pick = engine::Random::Range(0, static_cast<int>(adImage.image.size()));
        button->SetSprite(adImage.image[static_cast<std::size_t>(pick)]);
    }
    button->Dress(adImage.tileColor, adImage.pictureColor, adImage.title);
    button->URL = adImage.androidURL;
}

void AutoScrollAdButtons::Move() {
    if (!content || !scrollView) return;
    switch (scroll) {
        case scrollType::continuous:
            content->TranslateWorld({-scrollSpeed, 0});
            if (scrollView->HorizontalNormalizedPosition() >= 1) {
                // Taking 1 away instead of setting 0 keeps the overshoot: 1.002 becomes 0.002, and
                // the motion stays even.
                scrollView->SetHorizontalNormalizedPosition(
                    scrollView->HorizontalNormalizedPosition() - 1);
            }
            break;
        case scrollType::stopAtEach:
            // Before the strip is built there is no advert to rest on: a rest taken then would
            // run its wait beside the one the set-up starts, and the second would move the next
            // resting place a step past the advert, cutting its tile.
            if (waiting || !setUp_) return;
            content->TranslateWorld({-scrollSpeed, 0});
            // The far end shows the copy of the first advert, so reaching it counts as arriving
            // there: jump back, then rest.
            if (scrollView->HorizontalNormalizedPosition() >= 1) {
                scrollView->SetHorizontalNormalizedPosition(
                    scrollView->HorizontalNormalizedPosition() - 1);
                waiting = true;
                StartRoutine(WaitToChangeAdvert());
            }
            // x falls as the strip moves left, and a step can pass the exact place, hence <= and
            // not equality.
            if (content->LocalPosition().x <= nextAdPosition.x) {
                waiting = true;
                StartRoutine(WaitToChangeAdvert());
            }
            break;
    }
}

engine::Routine AutoScrollAdButtons::WaitToChangeAdvert() {
    co_await engine::Seconds{holdOnAdvertTime};
    const engine::Vector2 at = content ? content->LocalPosition() : engine::Vector2{0.0f};
    // Measured from where the strip really stopped: at -300.2 with buttons 300 wide, the next
    // place is -600.2. It must be renewed before waiting clears, or Move would find the old place
    // still reached and rest again at once.
    nextAdPosition = {at.x - advertWidth, at.y, 0.0f};
    waiting = false;
}

}  // namespace MobileGameSystems::Menus
