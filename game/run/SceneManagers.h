// The scene managers that only register themselves as the one instance of their class.
#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"

// Gives each of three manager classes its own static Instance, claimed in OnCreate. The classes do
// not compete with each other, so one of each can exist together; a second object of the same
// class is claimed with the policy that destroys its whole object, so other components should not
// share it.
class LevelManager : public engine::Component {
    ENGINE_COMPONENT(LevelManager)
public:
    static inline engine::Ref<LevelManager> Instance;

protected:
    void OnCreate() override {
        engine::ClaimInstance(Instance, *this, engine::Duplicate::DestroysItsObject);
    }
};

class CurrencyManager : public engine::Component {
    ENGINE_COMPONENT(CurrencyManager)
public:
    static inline engine::Ref<CurrencyManager> Instance;

protected:
    void OnCreate() override {
        engine::ClaimInstance(Instance, *this, engine::Duplicate::DestroysItsObject);
    }
};

class DebugManager : public engine::Component {
    ENGINE_COMPONENT(DebugManager)
public:
    static inline engine::Ref<DebugManager> Instance;

protected:
    void OnCreate() override {
        engine::ClaimInstance(Instance, *this, engine::Duplicate::DestroysItsObject);
    }
};
