// AdButton: one promotion button of the "more games" strip: a tile with a picture and a name,
// and the store link it opens. Dress gives the tile its advert's look; a look left empty (a
// colour of alpha 0, no title) keeps the template's.
//
//   button.onClick.AddCall(&ad, "GotoURL", engine::BoundCall::Argument::None);
//   ad.Dress({0.8f, 0.3f, 0.2f, 1}, {1, 0.8f, 0.2f, 1}, "Rally");
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace MobileGameSystems::Menus {

class AdButton : public engine::Component {
    ENGINE_COMPONENT(AdButton)
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> tile;
    engine::Ref<engine::Text> title;
    std::string URL;

    void SetSprite(const std::string& sprite);
    void Dress(engine::Color tileColor, engine::Color pictureColor, const std::string& name);
    void GotoURL();

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MobileGameSystems::Menus
