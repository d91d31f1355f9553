/*
 * Chains each owned subscription set onto its owner's list and removes held handlers through list
 * ids rather than pointers.
 */
#include "engine/events/Subscriptions.h"

namespace engine {

Subscriptions::Subscriptions(const Object& owner, Subscriptions*& head, Until until)
    : owner_(&owner), head_(&head), until_(until) {
    next_ = head;
    head = this;
}

Subscriptions::~Subscriptions() {
    Clear();
    if (!head_) return;
    // Walks the links rather than the nodes, so unlinking the head needs no special case.
    for (Subscriptions** link = head_; *link; link = &(*link)->next_) {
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
