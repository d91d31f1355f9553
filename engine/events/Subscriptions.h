// Subscriptions: the handlers a component has subscribed, held in a member that unsubscribes
// them by itself, so no handler outlives its object and OnDisable needs no mirror of OnEnable.
//
//   class ScoreUI : public engine::Component {
//       engine::Subscriptions subscriptions{*this};     // cleared when disabled or destroyed
//       void OnEnable() override {
//           subscriptions.Add<&ScoreUI::setPlaying>(GameManager::OnGamePlay, this);
//           subscriptions.Add(action.performed, [this](const Context& c) { ... });
//       }
//   };
//
// Any callback list takes part: Event, an input action's callbacks, a BoundEvent's Listeners().
// `Until::Destroyed` keeps them over a disable, for subscriptions made once (in OnCreate or on
// request) that last the component's life. Either way they go when the member is destroyed,
// and a list that is destroyed first is simply skipped. Clearing keeps the storage, so
// subscribing again on the next enable allocates nothing new, and the storage is recycled
// blocks, so a new copy of a template (a track section's movers) allocates nothing either.
#pragma once

#include <concepts>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RecycledBlocks.h"
#include "engine/events/CallbackList.h"

namespace engine {

class Subscriptions {
public:
    enum class Until { Disabled, Destroyed };

    // Standalone: cleared by Clear() or when destroyed.
    Subscriptions() = default;
    // Also cleared when `owner`, a component, is disabled (Until::Disabled) or destroyed. The
    // component keeps the head of its members' chain, which this joins.
    template <class Owner>
    requires std::derived_from<Owner, Object>
    explicit Subscriptions(Owner& owner, Until until = Until::Disabled)
        : Subscriptions(owner, owner.subscriptions_, until) {}
    ~Subscriptions();
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    template <auto Method, class T, class... Args>
    void Add(CallbackList<Args...>& list, T* object) {
        Keep(list, list.template Add<Method>(object));
    }
    // A callable; the failure log names the owner component.
    template <class... Args, class F>
    void Add(CallbackList<Args...>& list, F&& fn) {
        Keep(list, list.Add(typename CallbackList<Args...>::Function(std::forward<F>(fn)), owner_));
    }

    // Unsubscribes everything held.
    void Clear();
    size_t Count() const { return held_.size(); }

private:
    friend class Component;
    Subscriptions(const Object& owner, Subscriptions*& head, Until until);
    struct Held {
        CallbackListBase::Id list;
        CallbackToken token;
    };
    void Keep(const CallbackListBase& list, CallbackToken token) {
        held_.push_back({list.ListId(), token});
    }

    std::vector<Held, RecycledAllocator<Held>> held_;
    const Object* owner_ = nullptr;
    Subscriptions** head_ = nullptr;  // the owner's first Subscriptions member
    Until until_ = Until::Destroyed;
    Subscriptions* next_ = nullptr;  // the owner's next Subscriptions member
};

}  // namespace engine
