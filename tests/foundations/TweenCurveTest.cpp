/*
 * Compares the built-in easing curves with a table of their expected keys, and the curve values
 * between those keys with a separate Hermite calculation. Further tests cover how a tween picks
 * its curve from easeType: a shared built-in, its own optional custom curve, or null. The last
 * ones walk the records with a field visitor, to fix the names, the order and the way an optional
 * curve is presented as a list. Curves are often compared by address, because sharing and
 * ownership are part of what is tested.
 */
#include "foundations/TweenCurve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "foundations/TweenVariables.h"

namespace {

using engine::Curve;
using engine::Keyframe;
using Thornquill::TweenCurve;
using Ease = TweenCurve::EaseType;

// One row of expectations for a built-in shape. The type and the accessor are two routes to the
// same curve, and tests use either one.
struct BuiltIn {
    const char* name;
    Ease type;
    const Curve& (*accessor)();
    std::vector<Keyframe> keys;  // as designed: (time, value, in-tangent, out-tangent)
};

const std::vector<BuiltIn>& BuiltIns() {
    // Built once and returned by reference, so loops can hold references to the rows and their
    // keys.
    static const std::vector<BuiltIn> table = {
        {"Linear", Ease::Linear, &TweenCurve::EaseLinear, {{0, 0, 1, 1}, {1, 1, 1, 1}}},
        {"In", Ease::In, &TweenCurve::EaseIn, {{0, 0, 0, 0}, {1, 1, 1, 0}}},
        {"InBack",
         Ease::InBack,
         &TweenCurve::EaseInBack,
         {{0, 0, -1.1095f, -1.1095f}, {1, 1, 2, 2}}},
        {"InStrong",
         Ease::InStrong,
         &TweenCurve::EaseInStrong,
         {{0, 0, 0.03f, 0.03f},
          {0.45f, 0.03f, 0.2333333f, 0.2333333f},
          {0.7f, 0.13f, 0.7666667f, 0.7666667f},
          {0.85f, 0.3f, 2.233334f, 2.233334f},
          {0.925f, 0.55f, 4.666665f, 4.666665f},
          {1, 1, 5.999996f, 5.999996f}}},
        {"Out", Ease::Out, &TweenCurve::EaseOut, {{0, 0, 0, 1}, {1, 1, 0, 0}}},
        {"OutBack",
         Ease::OutBack,
         &TweenCurve::EaseOutBack,
         {{0, 0, 2, 2}, {1, 1, -1.1095f, -1.1095f}}},
        {"OutStrong",
         Ease::OutStrong,
         &TweenCurve::EaseOutStrong,
         {{0, 0, 13.80198f, 13.80198f},
          {0.04670785f, 0.3973127f, 5.873408f, 5.873408f},
          {0.1421811f, 0.7066917f, 2.313627f, 2.313627f},
          {0.2483539f, 0.8539293f, 0.9141542f, 0.9141542f},
          {0.4751028f, 0.954047f, 0.264541f, 0.264541f},
          {1, 1, 0.03f, 0.03f}}},
        {"InOut", Ease::InOut, &TweenCurve::EaseInOut, {{0, 0, 0, 0}, {1, 1, 0, 0}}},
        {"InOutBack",
         Ease::InOutBack,
         &TweenCurve::EaseInOutBack,
         {{0, 0, -1.754543f, -1.754543f}, {1, 1, -1.754543f, -1.754543f}}},
        {"InOutStrong",
         Ease::InOutStrong,
         &TweenCurve::EaseInOutStrong,
         {{0, 0, 0.03f, 0.03f}, {0.5f, 0.5f, 3.257158f, 3.257158f}, {1, 1, 0.03f, 0.03f}}},
        {"Bounce",
         Ease::Bounce,
         &TweenCurve::EaseBounce,
         {{0, 0, 0, 0},
          {0.25f, 1, 11.73749f, -5.336508f},
          {0.4f, 0.6f, -0.1904764f, -0.1904764f},
          {0.575f, 1, 5.074602f, -3.89f},
          {0.7f, 0.75f, 0.001192093f, 0.001192093f},
          {0.825f, 1, 4.18469f, -2.657566f},
          {0.895f, 0.9f, 0, 0},
          {0.95f, 1, 3.196362f, -2.028364f},
          {1, 1, 2.258884f, 0.5f}}},
        {"Spring",
         Ease::Spring,
         &TweenCurve::EaseSpring,
         {{0, -0.0003805831f, 8.990726f, 8.990726f},
          {0.35f, 1, -4.303913f, -4.303913f},
          {0.55f, 1, 1.554695f, 1.554695f},
          {0.7730452f, 1, -2.007816f, -2.007816f},
          {1, 1, -1.23451f, -1.23451f}}},
        {"Wobble",
         Ease::Wobble,
         &TweenCurve::EaseWobble,
         {{0, 0, 11.01978f, 30.76278f},
          {0.08054394f, 1, 0, 0},
          {0.3153235f, -0.75f, 0, 0},
          {0.5614113f, 0.5f, 0, 0},
          {0.75f, -0.25f, 0, 0},
          {0.9086903f, 0.1361611f, 0, 0},
          {1, 0, -4.159244f, -1.351373f}}},
    };
    return table;
}

// The Hermite form written out independently, in double precision.
double Hermite(const Keyframe& l, const Keyframe& r, double t) {
    // Tangents are slopes per unit of time, so they are scaled by the interval length d when the
    // position is normalised to s in 0 to 1. Casting one operand first makes the subtraction
    // itself run in double.
    const double d = double(r.time) - l.time;
    const double s = (t - l.time) / d;
    const double s2 = s * s, s3 = s2 * s;
    // At s = 0 only l.value remains and at s = 1 only r.value, so neighbouring intervals meet at
    // their shared key. Just the left key's out-tangent and the right key's in-tangent matter
    // here.
    return (2 * s3 - 3 * s2 + 1) * l.value + (s3 - 2 * s2 + s) * d * l.outTangent +
           (s3 - s2) * d * r.inTangent + (-2 * s3 + 3 * s2) * r.value;
}

const Curve* CurveOf(Ease type) {
    // The tween is gone when this returns, so the pointer is usable only for built-in types, whose
    // curves outlive it. With Custom the result is null here, as no custom curve is set.
    TweenCurve tween;
    tween.easeType = type;
    return tween.Curve();
}

TEST(TweenCurveTest, EveryBuiltInHandsOutItsDesignedKeys) {
    // A row dropped from the table would otherwise go unnoticed, since the loops test just the
    // rows they find.
    ASSERT_EQ(BuiltIns().size(), 13u);
    for (const BuiltIn& b : BuiltIns()) {
        const Curve* curve = CurveOf(b.type);
        ASSERT_NE(curve, nullptr) << b.name;
        // Compares addresses: the tween must hand out the accessor's own object, not an equal
        // copy.
        EXPECT_EQ(curve, &b.accessor()) << b.name;
        EXPECT_EQ(curve->Keys(), b.keys) << b.name;
    }
}

TEST(TweenCurveTest, EveryBuiltInFollowsTheHermiteFormulaBetweenItsKeys) {
    for (const BuiltIn& b : BuiltIns()) {
        const Curve& curve = b.accessor();
        // r is the index of the right-hand key, so n keys give n - 1 intervals, and a two-key
        // curve is checked over one.
        for (size_t r = 1; r < b.keys.size(); ++r) {
            const Keyframe& left = b.keys[r - 1];
            const Keyframe& right = b.keys[r];
            // 1.0 is left out because that point is the start of the next interval, or the end of
            // the curve, which has its own test.
            for (float f : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f}) {
                const float t = left.time + f * (right.time - left.time);
                // The tolerance allows for rounding between the float result and the
                // double-precision reference.
                EXPECT_NEAR(curve.Evaluate(t), Hermite(left, right, t), 2e-5)
                    << b.name << " interval " << r << " at t=" << t;
            }
        }
    }
}

TEST(TweenCurveTest, EveryBuiltInHoldsItsEndValuesOutsideZeroToOne) {
    for (const BuiltIn& b : BuiltIns()) {
        const Curve& curve = b.accessor();
        for (float t : {-0.001f, -1.0f, -50.0f}) {
            // Exact equality works because the curve must return the stored end value itself and
            // not extrapolate along the tangent. InBack, for one, would be above 0 before its
            // start if it went on along its slope of -1.1095.
            EXPECT_EQ(curve.Evaluate(t), b.keys.front().value) << b.name << " at " << t;
        }
        // The end time 1.0 itself is included and must give the last key's value exactly.
        for (float t : {1.0f, 1.001f, 2.0f, 50.0f}) {
            EXPECT_EQ(curve.Evaluate(t), b.keys.back().value) << b.name << " at " << t;
        }
    }
}

TEST(TweenCurveTest, SimpleShapesHaveTheirTextbookValues) {
    struct Case {
        Ease type;
        float t;
        float expected;
    };
    // With both keys one unit apart, In at 0.5 gets 0.5 from the end value and (0.125 - 0.25) * 1
    // = -0.125 from its in-tangent, which makes 0.375. Out gets +0.125 from its out-tangent
    // instead, hence 0.625. InOut has flat tangents, so 0.25 gives 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f}, {Ease::InOut, 0.5f, 0.5f},      {Ease::In, 0.5f, 0.375f},
        {Ease::Out, 0.5f, 0.625f},  {Ease::InOut, 0.25f, 0.15625f},  // smooth step 3s² − 2s³
        {Ease::Linear, 0.0f, 0.0f}, {Ease::Linear, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CurveOf(c.type)->Evaluate(c.t), c.expected, 1e-6)
            << static_cast<int>(c.type) << " at " << c.t;
    }
}

TEST(TweenCurveTest, SomeShapesDoNotStartOrEndOnTheirTargets) {
    // The last key of Wobble has the value 0, so code that uses this shape can't assume that a
    // finished curve yields 1.
    EXPECT_EQ(TweenCurve::EaseWobble().Evaluate(1.0f), 0.0f);
    // The first key of Spring is about -0.00038, slightly below 0; the two bounds pin it without
    // repeating the constant.
    EXPECT_LT(TweenCurve::EaseSpring().Evaluate(0.0f), 0.0f);
    EXPECT_GT(TweenCurve::EaseSpring().Evaluate(0.0f), -0.001f);

    // The back shapes leave the 0 to 1 range between their keys, although both end values lie on
    // it. InBack is at about -0.048 here, so results must not be assumed to be clamped.
    EXPECT_LT(TweenCurve::EaseInBack().Evaluate(0.05f), 0.0f);
    EXPECT_GT(TweenCurve::EaseOutBack().Evaluate(0.95f), 1.0f);
    EXPECT_LT(TweenCurve::EaseInOutBack().Evaluate(0.05f), 0.0f);
    EXPECT_GT(TweenCurve::EaseInOutBack().Evaluate(0.95f), 1.0f);
}

TEST(TweenCurveTest, BounceKeysAtOneAreCorners) {
    const Curve& bounce = TweenCurve::EaseBounce();
    // A step small enough to stay close to the key, yet large enough for float: the slopes of
    // about 11.7 before it and -5.3 after it change the value by roughly 0.012 and -0.005.
    const float h = 1e-3f;
    // Rising into 0.25 and falling out of it.
    EXPECT_GT(bounce.Evaluate(0.25f) - bounce.Evaluate(0.25f - h), 0.0f);
    EXPECT_LT(bounce.Evaluate(0.25f + h) - bounce.Evaluate(0.25f), 0.0f);
}

// A built-in curve belongs to the class and not to the tween, so separate tweens return the same
// address, and so do repeated calls.
TEST(TweenCurveTest, SameBuiltInTypeSharesOneCurve) {
    TweenCurve a, b;
    a.easeType = b.easeType = Ease::Bounce;
    EXPECT_EQ(a.Curve(), b.Curve());
    EXPECT_EQ(a.Curve(), &TweenCurve::EaseBounce());
    EXPECT_EQ(&TweenCurve::EaseBounce(), &TweenCurve::EaseBounce());
}

TEST(TweenCurveTest, DefaultIsLinear) {
    const TweenCurve tween;
    EXPECT_EQ(tween.easeType, Ease::Linear);
    // The optional starts out absent, so choosing Custom alone does not supply a curve.
    EXPECT_FALSE(tween.customCurve.has_value());
    EXPECT_EQ(tween.Curve(), &TweenCurve::EaseLinear());
}

TEST(TweenCurveTest, CustomHandsOutItsOwnCurveOrNone) {
    TweenCurve tween;
    tween.easeType = Ease::Custom;
    // Custom without a curve yields null, not a fallback to Linear, so callers have to check the
    // pointer.
    EXPECT_EQ(tween.Curve(), nullptr);

    tween.customCurve = Curve{{0, 1, 0, 0}, {1, 0, 0, 0}};
    // The result points into the tween's own optional, so it stays valid only as long as that
    // optional keeps its curve.
    ASSERT_EQ(tween.Curve(), &*tween.customCurve);
    EXPECT_EQ(tween.Curve()->Evaluate(0.0f), 1.0f);

    // A custom curve is ignored while a built-in type is selected.
    tween.easeType = Ease::In;
    EXPECT_EQ(tween.Curve(), &TweenCurve::EaseIn());
}

TEST(TweenCurveTest, UnknownTypeNumberHandsOutNoCurve) {
    // A number that matches no type yields null as well, on either side of the valid range.
    for (int32_t n : {14, -1, 1000})
        EXPECT_EQ(CurveOf(static_cast<Ease>(n)), nullptr) << n;
}

TEST(TweenCurveTest, ConvertsImplicitlyToItsCurve) {
    TweenCurve tween;
    tween.easeType = Ease::Out;
    // The conversion gives the same pointer as Curve(), including null for Custom without a curve.
    const Curve* curve = tween;
    EXPECT_EQ(curve, &TweenCurve::EaseOut());

    tween.easeType = Ease::Custom;
    const Curve* none = tween;
    EXPECT_EQ(none, nullptr);
}

// Collects the fields a record lists, by name.
struct FieldCollector : engine::FieldVisitor {
    // Names are copied because a string_view may not outlive the visit. The field values refer to
    // members of the visited record, so that record has to outlive the collector's use of them.
    std::vector<std::pair<std::string, engine::FieldPtr>> fields;
    void Field(std::string_view name, const engine::FieldPtr& field) override {
        fields.emplace_back(std::string(name), field);
    }
};

TEST(TweenCurveTest, CustomCurveIsVisitedAsAnOptionalList) {
    TweenCurve tween;
    tween.easeType = Ease::Custom;
    FieldCollector collector;
    tween.Fields(collector);
    ASSERT_EQ(collector.fields.size(), 2u);
    EXPECT_EQ(collector.fields[0].first, "easeType");
    ASSERT_EQ(collector.fields[1].first, "customCurve");

    // The optional has no field kind of its own here: it appears as a list whose size is 0 when
    // absent and 1 when present.
    const auto* list = std::get_if<engine::ListField>(&collector.fields[1].second);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(list->list), 0u);

    // Loading one curve makes the custom curve present; its keys are reached as records.
    list->resize(list->list, 1);
    ASSERT_TRUE(tween.customCurve.has_value());
    EXPECT_EQ(list->size(list->list), 1u);
    const engine::FieldPtr curveField = list->at(list->list, 0);
    const auto* record = std::get_if<engine::RecordField>(&curveField);
    ASSERT_NE(record, nullptr);
    // The element is the curve held inside the optional, not a temporary, so what is read through
    // it lands in the tween.
    EXPECT_EQ(record->record, &*tween.customCurve);
    EXPECT_EQ(tween.Curve(), &*tween.customCurve);

    // Shrinking to 0 destroys the curve, so the pointers taken from element 0 above must not be
    // used after this.
    list->resize(list->list, 0);
    EXPECT_FALSE(tween.customCurve.has_value());
    EXPECT_EQ(tween.Curve(), nullptr);
}

TEST(TweenVariablesTest, DefaultsAndFieldOrder) {
    Thornquill::TweenVariables vars;
    EXPECT_EQ(vars.duration, 1.0f);
    EXPECT_EQ(vars.delay, 0.0f);
    EXPECT_EQ(vars.curve.Curve(), &TweenCurve::EaseLinear());

    FieldCollector collector;
    vars.Fields(collector);
    // The index checks below fix the order as well as the names, and the size check keeps those
    // indices in range.
    ASSERT_EQ(collector.fields.size(), 3u);
    EXPECT_EQ(collector.fields[0].first, "duration");
    EXPECT_EQ(collector.fields[1].first, "delay");
    EXPECT_EQ(collector.fields[2].first, "curve");
    // A float field is passed as a pointer to the member itself, which lets a visitor write it in
    // place.
    EXPECT_EQ(std::get<float*>(collector.fields[0].second), &vars.duration);
}

}  // namespace
