// AdButton: one promotion button of the "more games" strip: a picture and the store link it
// opens.
//
//   button.onClick.AddCall(&ad, "GotoURL", engine::BoundCall::Argument::None);
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace MobileGameSystems::Menus {

class AdButton : public engine::Component {
    ENGINE_COMPONENT(AdButton)
public:
    engine::Ref<engine::Image> image;
    std::string URL;

    void SetSprite(const std::string& sprite);
    void GotoURL();

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MobileGameSystems::Menus
