// TweenCurve: a designer-selectable easing shape for a tweened value. It names one of thirteen
// built-in shapes, or carries its own custom curve, and hands the shape out as a key-framed
// curve from normalised time 0..1 to progress (some shapes leave 0..1 on the way).
//
//   Thornquill::TweenCurve ease;
//   ease.easeType = Thornquill::TweenCurve::EaseType::OutBack;
//   if (const engine::Curve* c = ease.Curve()) progress = c->Evaluate(t);
//
// The built-in curves are built once, on first request, and shared by every caller.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Curve.h"

namespace engine {
class FieldVisitor;
}

namespace Thornquill {

class TweenCurve {
public:
    // Stored in designers' data: the numbers are fixed.
    enum class EaseType : int32_t {
        Linear = 0,
        In = 1,
        InBack = 2,
        InStrong = 3,
        Out = 4,
        OutBack = 5,
        OutStrong = 6,
        InOut = 7,
        InOutBack = 8,
        InOutStrong = 9,
        Bounce = 10,
        Spring = 11,
        Wobble = 12,
        Custom = 13,
    };

    EaseType easeType = EaseType::Linear;
    std::optional<engine::Curve> customCurve;  // used by Custom; none until the designer sets it

    // The curve for easeType; nullptr for Custom without a customCurve and for unknown types.
    const engine::Curve* Curve() const;
    operator const engine::Curve*() const { return Curve(); }

    static const engine::Curve& EaseLinear();
    static const engine::Curve& EaseIn();
    static const engine::Curve& EaseInStrong();
    static const engine::Curve& EaseOut();
    static const engine::Curve& EaseOutStrong();
    static const engine::Curve& EaseInOut();
    static const engine::Curve& EaseInOutStrong();
    static const engine::Curve& EaseInBack();
    static const engine::Curve& EaseOutBack();
    static const engine::Curve& EaseInOutBack();
    static const engine::Curve& EaseSpring();
    static const engine::Curve& EaseBounce();
    static const engine::Curve& EaseWobble();

    // customCurve is visited as a list of at most one curve, since the field visitor has no
    // optional values: an empty list is "none".
    void Fields(engine::FieldVisitor& v);

private:
    // One slot per built-in shape, empty until first asked for.
    static std::optional<engine::Curve> _easeLinear;
    static std::optional<engine::Curve> _easeIn;
    static std::optional<engine::Curve> _easeInStrong;
    static std::optional<engine::Curve> _easeOut;
    static std::optional<engine::Curve> _easeOutStrong;
    static std::optional<engine::Curve> _easeInOut;
    static std::optional<engine::Curve> _easeInOutStrong;
    static std::optional<engine::Curve> _easeInBack;
    static std::optional<engine::Curve> _easeOutBack;
    static std::optional<engine::Curve> _easeInOutBack;
    static std::optional<engine::Curve> _easeSpring;
    static std::optional<engine::Curve> _easeBounce;
    static std::optional<engine::Curve> _easeWobble;
};

}  // namespace Thornquill
