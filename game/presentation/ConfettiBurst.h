// ConfettiBurst: a short burst of coloured pieces. When it appears it throws its child pieces
// out along its own forward axis in a cone, lets them fall and tumble, and retires its object
// after `lifetime` seconds (scaled time; engine::Retire, so a pooled copy comes back with its
// pieces where the template put them). The cone is spread by each piece's index, so a burst
// draws nothing from the shared random generator and a seeded run stays the same.
//
//   auto& burst = confetti.Root().AddComponent<ConfettiBurst>();   // children are the pieces
//   burst.speed = 9;
#pragma once

#include <array>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"

class ConfettiBurst : public engine::Component {
    ENGINE_COMPONENT(ConfettiBurst)
public:
    static constexpr int kMaxPieces = 24;  // children beyond this stay where they are

    float speed = 9.0f;           // scene units per second
    float spreadDegrees = 28.0f;  // half-angle of the cone
    float gravity = 9.8f;
    float spinDegrees = 540.0f;  // per second
    float lifetime = 1.6f;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    std::array<engine::Vector3, kMaxPieces> velocity_{};
    std::array<engine::Vector3, kMaxPieces> startPosition_{};
    std::array<engine::Quaternion, kMaxPieces> startRotation_{};
    double endsAt_ = 0.0;
};
