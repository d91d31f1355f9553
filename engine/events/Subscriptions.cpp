/*
 * Chains each owned Subscriptions into its component's linked list and removes held handlers
 * through their list id and token.
 */
#include "engine/events/Subscriptions.h"

#include "engine/core/Component.h"

namespace engine {

Subscriptions::Subscriptions(Component& owner, Until until) : owner_(&owner), until_(until) {
    next_ = owner.subscriptions_;
    owner.subscriptions_ = this;
}

Subscriptions::~Subscriptions() {
    Clear();
    if (!owner_) return;
    // Walking the links instead of the nodes lets the head be unlinked like any other entry.
    for (Subscriptions** link = &owner_->subscriptions_; *link; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
}

void Subscriptions::Clear() {
    for (const Held& h : held_) {
        if (CallbackListBase* list = CallbackListBase::Find(h.list)) list->Remove(h.token);
    }
    held_.clear();
}

}  // namespace engine
