// Input action assets: any text loads or is refused; an asset that loads can be enabled, see a
// key, a touch and a move come through the input system, and be disabled, without a fault the
// sanitizers see.
#include <cstddef>
#include <cstdint>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "fuzz/support/Scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    const auto asset = engine::InputActionAsset::FromJson(fuzz::Text(data, size));
    if (!asset) return 0;
    asset->Enable();
    engine::InputSystem::QueueKey(engine::Key::A, true);
    engine::InputSystem::QueueTouch(true, {10.0f, 20.0f});
    engine::InputSystem::QueueTouchMove({30.0f, 40.0f});
    engine::InputSystem::Update();
    engine::InputSystem::QueueKey(engine::Key::A, false);
    engine::InputSystem::QueueTouch(false, {30.0f, 40.0f});
    engine::InputSystem::Update();
    asset->Disable();
    engine::InputSystem::Reset();
    return 0;
}
