// Test support: a track catalogue built in code, its section templates owned alongside it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "game/track/TrackSection.h"
#include "game/track/TrackSections.h"

namespace test {

struct TrackCatalogue {
    std::vector<std::unique_ptr<engine::Template>> templates;
    TrackSections sections;

    // A template named `name` whose root carries the section; it joins the catalogue unless
    // `listed` is false (a starting section need not be drawn at random).
    TrackSection& Add(const std::string& name, int difficulty, int zLength, bool listed = true) {
        templates.push_back(std::make_unique<engine::Template>(name));
        auto& s = templates.back()->Root().AddComponent<TrackSection>();
        s.difficulty = difficulty;
        s.zLength = zLength;
        if (listed) sections.sectionTemplates.emplace_back(&s);
        return s;
    }
};

}  // namespace test
