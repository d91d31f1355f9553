#include "game/presentation/UserInterfaceManager.h"

#include "engine/core/Singleton.h"

void UserInterfaceManager::OnCreate() {
    engine::ClaimInstance(Instance, *this, engine::Duplicate::StaysAlive);
}
