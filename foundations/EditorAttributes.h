// The library's ten field annotations for the property editor (see PropertyAttribute.h). Each
// carries only its settings; HideIfAttribute alone also decides something, whether its field
// shows.
//
//   Thornquill::VisitAnnotated(v, "volume", volume, Thornquill::PercentageAttribute(),
//                              Thornquill::ReadOnlyAttribute());
//
//   CurveRangeAttribute        a curve kept inside the box [minX, maxX] x [minY, maxY]
//   EnumFlagsAttribute         an enumeration edited as a set of flags
//   ExpandableAttribute        the referenced asset's fields shown in place
//   HideIfAttribute            the field hidden while the bool field `boolName` equals `comparer`
//   MinMaxRangeAttribute       a range edited between `min` and `max`
//   PercentageAttribute        a value edited as a percentage of [min, max] (0 to 100 by default)
//   QuickAccessAttribute       a field offered for quick access (a plain annotation)
//   ReadOnlyAttribute          a field shown but not editable
//   RequiredAttribute          a field that must be filled; Message() is shown when it is not
//   ShowAssetPreviewAttribute  a Width() x Height() preview of the referenced asset (64 x 64)
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "foundations/PropertyAttribute.h"

namespace Thornquill {

class CurveRangeAttribute : public PropertyAttribute {
public:
    static constexpr AttributeTargets ValidOn = AttributeTargets::All;
    CurveRangeAttribute(float minX, float maxX, float minY, float maxY)
        : minX(minX), maxX(maxX), minY(minY), maxY(maxY) {}
    float minX, maxX, minY, maxY;
};

class EnumFlagsAttribute : public PropertyAttribute {
public:
    static constexpr AttributeTargets ValidOn = AttributeTargets::Field;
};

class ExpandableAttribute : public PropertyAttribute {
public:
    static constexpr AttributeTargets ValidOn = AttributeTargets::All;
};

class HideIfAttribute : public PropertyAttribute {
public:
    static constexpr AttributeTargets ValidOn = AttributeTargets::Field;
    explicit HideIfAttribute(std::string boolName, bool comparer = true)
        : boolName(std::move(boolName)), comparer(comparer) {}
    // Given the current value of the field named by boolName: whether to show this field.
    bool DoDisplay(bool value) const { return value != comparer; }
    std::string boolName;
    bool comparer;
};

class MinMaxRangeAttribute : public PropertyAttribute {
public:
    static constexpr AttributeTargets ValidOn = AttributeTargets::Field;
    MinMaxRangeAttribute(float min, float max) : min(min), max(max) {}
    float min, max;
};

class PercentageAttribute : public PropertyAttribute {
public:
    static constexpr AttributeTargets ValidOn = AttributeTargets::Field;
    PercentageAttribute() = default;
    PercentageAttribute(float min, float max) : min(min), max(max) {}
    float min = 0;
    float max = 100;
};

class QuickAccessAttribute : public Attribute {
public:
    static constexpr AttributeTargets ValidOn = AttributeTargets::Field;
};

class ReadOnlyAttribute : public PropertyAttribute {
public:
    static constexpr AttributeTargets ValidOn = AttributeTargets::Field;
};

class RequiredAttribute : public PropertyAttribute {
public:
    static constexpr AttributeTargets ValidOn = AttributeTargets::All;
    explicit RequiredAttribute(std::string message = {}) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

class ShowAssetPreviewAttribute : public PropertyAttribute {
public:
    static constexpr AttributeTargets ValidOn = AttributeTargets::All;
    static constexpr int32_t DEFAULT_WIDTH = 64;
    static constexpr int32_t DEFAULT_HEIGHT = 64;
    explicit ShowAssetPreviewAttribute(int32_t width = DEFAULT_WIDTH,
                                       int32_t height = DEFAULT_HEIGHT)
        : width_(width), height_(height) {}
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

private:
    int32_t width_;
    int32_t height_;
};

}  // namespace Thornquill
