// ServiceSlot<Interface>: the one process-wide instance of a platform service interface, made on
// first use by the desktop default unless a platform (or a test) installed another.
//
//   LocalNotifications& LocalNotifications::Shared() {
//       return ServiceSlot<LocalNotifications>::Get(
//           [] { return std::make_unique<DesktopNotifications>(file); });
//   }
//   ServiceSlot<LocalNotifications>::Set(std::move(service));   // nullptr: the default again
//
// Main thread only.
#pragma once

#include <memory>

namespace engine {

template <class Interface>
class ServiceSlot {
public:
    template <class MakeDefault>
    static Interface& Get(MakeDefault&& makeDefault) {
        auto& slot = Slot();
        if (!slot) slot = makeDefault();
        return *slot;
    }
    static void Set(std::unique_ptr<Interface> service) { Slot() = std::move(service); }
    // The instance if one was made; never makes one.
    static Interface* Peek() { return Slot().get(); }

private:
    static std::unique_ptr<Interface>& Slot() {
        static std::unique_ptr<Interface> slot;
        return slot;
    }
};

}  // namespace engine
