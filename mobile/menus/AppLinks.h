// AppLinks: the maker's own addresses (the privacy policy and the app's download page), as a
// data asset, so they are set in one place: assets/resources/AppLinks.json
//   {"type": "AppLinks", "fields": {"privacyPolicyURL": "https://…", "downloadURL": "https://…"}}
// Without the resource the values below serve.
//
//   std::string url = AppLinks::Get().privacyPolicyURL;
#pragma once

#include <string>

#include "engine/core/DataAsset.h"
#include "engine/reflect/FieldVisitor.h"

namespace MobileGameSystems::Menus {

class AppLinks : public engine::DataAsset {
    ENGINE_ASSET(AppLinks)
public:
    static constexpr const char* ResourceName = "AppLinks";

    std::string privacyPolicyURL = "https://skidway.example/privacy-policy";
    std::string downloadURL = "https://skidway.example/get";

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "privacyPolicyURL", privacyPolicyURL);
        engine::Visit(v, "downloadURL", downloadURL);
    }

    // The loaded resource, or the built-in values when there is none.
    static const AppLinks& Get();
};

}  // namespace MobileGameSystems::Menus
