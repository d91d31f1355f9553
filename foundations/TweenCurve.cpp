#include "foundations/TweenCurve.h"

#include "engine/reflect/FieldVisitor.h"

namespace Thornquill {

// An empty optional is constant-initialised, so the slots are ready even if another file's static
// initialiser asks for a curve.
std::optional<engine::Curve> TweenCurve::_easeLinear;
std::optional<engine::Curve> TweenCurve::_easeIn;
std::optional<engine::Curve> TweenCurve::_easeInStrong;
std::optional<engine::Curve> TweenCurve::_easeOut;
std::optional<engine::Curve> TweenCurve::_easeOutStrong;
std::optional<engine::Curve> TweenCurve::_easeInOut;
std::optional<engine::Curve> TweenCurve::_easeInOutStrong;
std::optional<engine::Curve> TweenCurve::_easeInBack;
std::optional<engine::Curve> TweenCurve::_easeOutBack;
std::optional<engine::Curve> TweenCurve::_easeInOutBack;
std::optional<engine::Curve> TweenCurve::_easeSpring;
std::optional<engine::Curve> TweenCurve::_easeBounce;
std::optional<engine::Curve> TweenCurve::_easeWobble;

namespace {
// Every curve is made at once: at start-up (below), or at the first use of any if that comes
// earlier, so a tween starting in a frame makes none.
void MakeAll() {
    static bool made = false;
    if (made) return;
    made = true;
    for (auto ease : {&TweenCurve::EaseLinear, &TweenCurve::EaseIn, &TweenCurve::EaseInStrong,
                      &TweenCurve::EaseOut, &TweenCurve::EaseOutStrong, &TweenCurve::EaseInOut,
                      &TweenCurve::EaseInOutStrong, &TweenCurve::EaseInBack,
                      &TweenCurve::EaseOutBack, &TweenCurve::EaseInOutBack, &TweenCurve::EaseSpring,
                      &TweenCurve::EaseBounce, &TweenCurve::EaseWobble})
        ease();
}

const engine::Curve& Cached(std::optional<engine::Curve>& slot,
                            std::initializer_list<engine::Keyframe> keys) {
    MakeAll();
    if (!slot) slot.emplace(keys);
    return *slot;
}
}  // namespace

// Key frames are (time, value, in-tangent, out-tangent).

const engine::Curve& TweenCurve::EaseLinear() {
    // Both slopes equal the slope from (0, 0) to (1, 1), which makes the cubic a straight line.
    return Cached(_easeLinear, {{0, 0, 1, 1}, {1, 1, 1, 1}});
}

// Starts flat and arrives with slope 1, which gives 2s² − s³: 0.375 at s = 0.5. The first key's
// in-tangent and the last key's out-tangent lie outside 0..1 and don't shape the curve there.
const engine::Curve& TweenCurve::EaseIn() {
    return Cached(_easeIn, {{0, 0, 0, 0}, {1, 1, 1, 0}});
}

// EaseIn turned half around, s + s² − s³: 0.625 at s = 0.5.
const engine::Curve& TweenCurve::EaseOut() {
    return Cached(_easeOut, {{0, 0, 0, 1}, {1, 1, 0, 0}});
}

// Smooth step 3s² − 2s³.
const engine::Curve& TweenCurve::EaseInOut() {
    return Cached(_easeInOut, {{0, 0, 0, 0}, {1, 1, 0, 0}});
}

// Dips below 0 first.
const engine::Curve& TweenCurve::EaseInBack() {
    // The negative starting slope makes the dip, about −0.10 near time 0.2.
    return Cached(_easeInBack, {{0, 0, -1.1095f, -1.1095f}, {1, 1, 2, 2}});
}

// Overshoots 1 before settling.
const engine::Curve& TweenCurve::EaseOutBack() {
    // EaseInBack's slopes in swapped order, so the overshoot mirrors its dip: about 1.10 near time
    // 0.8.
    return Cached(_easeOutBack, {{0, 0, 2, 2}, {1, 1, -1.1095f, -1.1095f}});
}

// Dips below 0 at the start and overshoots 1 at the end.
const engine::Curve& TweenCurve::EaseInOutBack() {
    // Equal slopes at both ends make the halves symmetric about (0.5, 0.5): about −0.06 at time
    // 0.2 and 1.06 at 0.8.
    return Cached(_easeInOutBack, {{0, 0, -1.754543f, -1.754543f}, {1, 1, -1.754543f, -1.754543f}});
}

// Holds back most of the rise: still at 0.3 at time 0.85. Each inner key has equal in- and
// out-tangents, so the pieces join without a corner.
const engine::Curve& TweenCurve::EaseInStrong() {
    return Cached(_easeInStrong, {{0, 0, 0.03f, 0.03f},
                                  {0.45f, 0.03f, 0.2333333f, 0.2333333f},
                                  {0.7f, 0.13f, 0.7666667f, 0.7666667f},
                                  {0.85f, 0.3f, 2.233334f, 2.233334f},
                                  {0.925f, 0.55f, 4.666665f, 4.666665f},
                                  {1, 1, 5.999996f, 5.999996f}});
}

// Does most of its rise early, passing 0.7 before time 0.15.
const engine::Curve& TweenCurve::EaseOutStrong() {
    return Cached(_easeOutStrong, {{0, 0, 13.80198f, 13.80198f},
                                   {0.04670785f, 0.3973127f, 5.873408f, 5.873408f},
                                   {0.1421811f, 0.7066917f, 2.313627f, 2.313627f},
                                   {0.2483539f, 0.8539293f, 0.9141542f, 0.9141542f},
                                   {0.4751028f, 0.954047f, 0.264541f, 0.264541f},
                                   {1, 1, 0.03f, 0.03f}});
}

const engine::Curve& TweenCurve::EaseInOutStrong() {
    // The steep middle key, slope about 3.26, carries the change between two nearly flat ends.
    return Cached(_easeInOutStrong,
                  {{0, 0, 0.03f, 0.03f}, {0.5f, 0.5f, 3.257158f, 3.257158f}, {1, 1, 0.03f, 0.03f}});
}

// Reaches 1 at 0.25, then falls back and returns to 1 with ever smaller dips; the keys at
// value 1 are corners.
const engine::Curve& TweenCurve::EaseBounce() {
    // The dips get both shallower and shorter, with keys at 0.6, 0.75 and 0.9. A positive
    // in-tangent beside a negative out-tangent makes each corner.
    return Cached(_easeBounce, {{0, 0, 0, 0},
                                {0.25f, 1, 11.73749f, -5.336508f},
                                {0.4f, 0.6f, -0.1904764f, -0.1904764f},
                                {0.575f, 1, 5.074602f, -3.89f},
                                {0.7f, 0.75f, 0.001192093f, 0.001192093f},
                                {0.825f, 1, 4.18469f, -2.657566f},
                                {0.895f, 0.9f, 0, 0},
                                {0.95f, 1, 3.196362f, -2.028364f},
                                {1, 1, 2.258884f, 0.5f}});
}

// Shoots past 1 and oscillates about it; starts a little below 0.
const engine::Curve& TweenCurve::EaseSpring() {
    // The inner keys all sit at 1, so only their slopes make the swing: falling at 0.35, rising at
    // 0.55 and falling again at 0.77.
    return Cached(_easeSpring, {{0, -0.0003805831f, 8.990726f, 8.990726f},
                                {0.35f, 1, -4.303913f, -4.303913f},
                                {0.55f, 1, 1.554695f, 1.554695f},
                                {0.7730452f, 1, -2.007816f, -2.007816f},
                                {1, 1, -1.23451f, -1.23451f}});
}

// Jumps to 1, then swings about 0 with shrinking amplitude and ends at 0, not 1.
const engine::Curve& TweenCurve::EaseWobble() {
    // Zero tangents make each inner key a peak or trough, so the key values are the swing's
    // limits.
    return Cached(_easeWobble, {{0, 0, 11.01978f, 30.76278f},
                                {0.08054394f, 1, 0, 0},
                                {0.3153235f, -0.75f, 0, 0},
                                {0.5614113f, 0.5f, 0, 0},
                                {0.75f, -0.25f, 0, 0},
                                {0.9086903f, 0.1361611f, 0, 0},
                                {1, 0, -4.159244f, -1.351373f}});
}

// For Custom the pointer leads into this object and lasts only as long as customCurve does; the
// built-in curves are shared.
const engine::Curve* TweenCurve::Curve() const {
    switch (easeType) {
        case EaseType::Linear:
            return &EaseLinear();
        case EaseType::In:
            return &EaseIn();
        case EaseType::InBack:
            return &EaseInBack();
        case EaseType::InStrong:
            return &EaseInStrong();
        case EaseType::Out:
            return &EaseOut();
        case EaseType::OutBack:
            return &EaseOutBack();
        case EaseType::OutStrong:
            return &EaseOutStrong();
        case EaseType::InOut:
            return &EaseInOut();
        case EaseType::InOutBack:
            return &EaseInOutBack();
        case EaseType::InOutStrong:
            return &EaseInOutStrong();
        case EaseType::Bounce:
            return &EaseBounce();
        case EaseType::Spring:
            return &EaseSpring();
        case EaseType::Wobble:
            return &EaseWobble();
        case EaseType::Custom:
            return customCurve ? &*customCurve : nullptr;
    }
    return nullptr;  // a number from data outside the enumeration
}

namespace {
using OptionalCurve = std::optional<engine::Curve>;

// An optional curve seen by the visitor as a list of zero or one curves.
engine::ListField OptionalCurveField(OptionalCurve& curve) {
    return {&curve,
            [](const void* p) -> size_t {
                return static_cast<const OptionalCurve*>(p)->has_value() ? 1 : 0;
            },
            [](void* p, size_t n) {
                auto& c = *static_cast<OptionalCurve*>(p);
                // An existing curve is kept when the size is not 0, so the visitor writes into it.
                // Sizes above 1 still leave a single curve.
                if (n == 0) {
                    c.reset();
                } else if (!c) {
                    c.emplace();
                }
            },
            [](void* p, size_t) { return engine::MakeFieldPtr(**static_cast<OptionalCurve*>(p)); }};
}
}  // namespace

// customCurve is visited whatever the ease type, so a custom curve survives a switch to a built-in
// shape.
void TweenCurve::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "easeType", easeType);
    v.Field("customCurve", OptionalCurveField(customCurve));
}

namespace {
// Made before the first frame, so no tween's first use makes its curves in a frame.
[[maybe_unused]] const bool kCurvesMade = (MakeAll(), true);
}  // namespace

}  // namespace Thornquill
