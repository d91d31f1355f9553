// NewBestBanner: the end screen's reward moment. When the count passes the best score
// (ScoreTickerBehaviour::OnNewHighScore) its object shows, over the count's title, in the
// interface rather than in the world behind the panels; the next run or reset hides it. It
// listens from creation, so it hears the count while its object is hidden.
#pragma once

#include <cstdint>

#include "engine/core/Scene.h"

class NewBestBanner : public engine::Component {
    ENGINE_COMPONENT(NewBestBanner)
protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Show(int32_t) { sceneObject().SetActive(true); }
    void Hide() { sceneObject().SetActive(false); }
};
