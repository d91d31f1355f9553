// Test support: records the phases an input action reports, as "Action.phase" or, with values,
// "Action.phase(x,y)".
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/input/InputAction.h"

namespace test {

inline const char* PhaseName(engine::InputActionPhase phase) {
    switch (phase) {
        case engine::InputActionPhase::Disabled:
            return "disabled";
        case engine::InputActionPhase::Waiting:
            return "waiting";
        case engine::InputActionPhase::Started:
            return "started";
        case engine::InputActionPhase::Performed:
            return "performed";
        case engine::InputActionPhase::Canceled:
            return "canceled";
    }
    // Reached only by a value outside the enumerators above. Leaving out a default label lets
    // compilers warn when a phase has no case.
    return "?";
}

struct PhaseLog {
    std::vector<std::string> entries;
    bool withValues = false;

    void Record(const engine::InputAction::CallbackContext& c) {
        std::string e = fmt::format("{}.{}", c.action().name(), PhaseName(c.phase()));
        if (withValues) {
            // Reading as Vector2 suits buttons too: a pressed one reads as (1,0), so its entry
            // ends in "performed(1,0)".
            const engine::Vector2 v = c.ReadValue<engine::Vector2>();
            e += fmt::format("({},{})", v.x, v.y);
        }
        entries.push_back(e);
    }
    // Subscribes with this object's address, so the log must stay alive and unmoved while the
    // action can still report.
    void Watch(engine::InputAction& a) {
        a.started.Add<&PhaseLog::Record>(this);
        a.performed.Add<&PhaseLog::Record>(this);
        a.canceled.Add<&PhaseLog::Record>(this);
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // The swap leaves entries empty, so each call returns just the phases recorded since the
        // previous one.
        out.swap(entries);
        return out;
    }
};

}  // namespace test
