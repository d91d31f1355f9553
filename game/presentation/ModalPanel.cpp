/*
 * Keeps one list of the enabled panels, shared by the whole program: each panel joins on enable
 * and leaves on disable, and the static functions work from that list. It is in order of enabling,
 * not of drawing, so Top works out each panel's place in the scene tree on every call. An entry
 * can turn null, so readers test it first.
 */
#include "game/presentation/ModalPanel.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"

namespace {

// Where `o` stands in the drawing order: its sibling index on each level from the root.
std::vector<size_t> OrderOf(const engine::SceneObject& o) {
    std::vector<size_t> order;
    for (const engine::SceneObject* at = &o; at; at = at->Parent()) {
        const auto& siblings = at->Parent() ? at->Parent()->Children() : at->scene()->Roots();
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [at](const auto& s) { return s.get() == at; });
        order.push_back(static_cast<size_t>(it - siblings.begin()));
    }
    // The walk went from the object up to its root; comparing needs the root's index first.
    std::reverse(order.begin(), order.end());
    return order;
}

}  // namespace

void ModalPanel::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "onBack", onBack);
}

std::vector<engine::Ref<ModalPanel>>& ModalPanel::Showing() {
    static std::vector<engine::Ref<ModalPanel>> showing;
    return showing;
}

void ModalPanel::OnEnable() {
    Showing().emplace_back(this);
}

void ModalPanel::OnDisable() {
    auto& showing = Showing();
    // Also sweeps out entries that have become null.
    std::erase_if(showing,
                  [this](const engine::Ref<ModalPanel>& p) { return !p || p.Get() == this; });
}

bool ModalPanel::AnyShowing() {
    return std::any_of(Showing().begin(), Showing().end(),
                       [](const engine::Ref<ModalPanel>& p) { return static_cast<bool>(p); });
}

ModalPanel* ModalPanel::Top() {
    ModalPanel* top = nullptr;
    std::vector<size_t> topOrder;
    for (const engine::Ref<ModalPanel>& p : Showing()) {
        if (!p || !p->scene()) continue;
        std::vector<size_t> order = OrderOf(p->sceneObject());
        // Vectors compare element by element from the root: {0, 2} beats {0, 1, 5}, and a child at
        // {0, 2, 1} beats its parent at {0, 2}. On a tie the panel listed first stays.
        if (!top || order > topOrder) {
            top = p.Get();
            topOrder = std::move(order);
        }
    }
    return top;
}

void ModalPanel::PutAwayAll() {
    // Deactivating takes each panel off the list, so walk a copy.
    const std::vector<engine::Ref<ModalPanel>> showing = Showing();
    for (const engine::Ref<ModalPanel>& p : showing) {
        // Tested at each step, since putting one panel away may have ended another.
        if (p) p->sceneObject().SetActive(false);
    }
}
