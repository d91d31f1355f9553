// The three ways a class keeps one registered instance, each one line in the class's creation
// call:
//
//   void OnCreate() override {
//       if (!engine::ClaimInstance(Instance, *this, engine::Duplicate::DestroysItsObject)) return;
//       ...
//   }
//
//   DestroysItsObject  a later instance destroys its own scene object and does nothing more
//   StaysAlive         the first instance stays registered; a later one lives on beside it
//   RemovesComponent   a later instance logs an error and removes only its own component
//
// The registered instance is never cleared; it reads as absent once its object is freed, so
// the next scene's instance can register.
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace engine {

enum class Duplicate { DestroysItsObject, StaysAlive, RemovesComponent };

// True when `self` is (now) the registered instance.
template <class T>
bool ClaimInstance(Ref<T>& instance, T& self, Duplicate style,
                   std::string_view duplicateError = {}) {
    if (!instance || instance->IsDestroyed()) {
        instance = Ref<T>(&self);
        return true;
    }
    if (instance.Get() == &self) return true;
    switch (style) {
        case Duplicate::DestroysItsObject:
            self.scene()->Destroy(self.sceneObject());
            break;
        case Duplicate::StaysAlive:
            break;
        case Duplicate::RemovesComponent:
            Log::Error(duplicateError);
            self.scene()->Destroy(static_cast<Component&>(self));
            break;
    }
    return false;
}

}  // namespace engine
