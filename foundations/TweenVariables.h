// TweenVariables: a ready-made bundle of a tween's duration, delay and easing for designers.
// Nothing in the library reads it.
//
//   Thornquill::TweenVariables fade;
//   fade.duration = 0.4f;
//   fade.curve.easeType = Thornquill::TweenCurve::EaseType::InOut;
#pragma once

#include "engine/reflect/FieldVisitor.h"
#include "foundations/TweenCurve.h"

namespace Thornquill {

struct TweenVariables {
    float duration = 1;  // seconds; the editor keeps it at 0 or more
    float delay = 0;     // seconds; the editor keeps it at 0 or more
    TweenCurve curve;

    void Fields(engine::FieldVisitor& v) {
        engine::Visit(v, "duration", duration);
        engine::Visit(v, "delay", delay);
        engine::Visit(v, "curve", curve);
    }
};

}  // namespace Thornquill
