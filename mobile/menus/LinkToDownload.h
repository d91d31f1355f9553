// LinkToDownload: a button that opens the app's own download page (AppLinks by default).
//
//   button.onClick.AddCall(&link, "LinkPressed", engine::BoundCall::Argument::None);
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace MobileGameSystems::Menus {

class LinkToDownload : public engine::Component {
    ENGINE_COMPONENT(LinkToDownload)
public:
    std::string playStoreAddress;
    std::string IOSStoreAddress;

    LinkToDownload();
    void LinkPressed();

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MobileGameSystems::Menus
