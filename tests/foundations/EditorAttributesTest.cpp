/*
 * Checks that annotations on fields reach a property editor with their settings, while loading and
 * copying treat the same fields as plain ones. Fade lists its fields once, in Fields, and each
 * kind of visitor takes from that what it understands. Editor implements both visitor interfaces
 * and records names, bool addresses and notes, from which Shown later decides whether a field is
 * visible.
 */
#include "foundations/EditorAttributes.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/reflect/FieldCopy.h"
#include "engine/reflect/JsonFields.h"

using namespace Thornquill;

namespace {

// A designer's record with annotated fields, as a sound component would list them.
struct Fade {
    bool fadeIn = false;
    float fadeInTime = 1;
    float volume = 50;
    std::string clip;

    void Fields(engine::FieldVisitor& v) {
        engine::Visit(v, "fadeIn", fadeIn);
        // Hidden while fadeIn equals the comparer false, so the time shows just when fading in is
        // on.
        VisitAnnotated(v, "fadeInTime", fadeInTime, HideIfAttribute("fadeIn", false));
        VisitAnnotated(v, "volume", volume, PercentageAttribute(), ReadOnlyAttribute(),
                       QuickAccessAttribute());
        VisitAnnotated(v, "clip", clip, RequiredAttribute("A clip is needed"),
                       ShowAssetPreviewAttribute());
    }
};

// What a property editor does with the annotations: decides which fields to show and notes the
// settings it would draw them with (the annotations themselves live only during the call).
struct Editor : engine::FieldVisitor, AnnotatedFieldVisitor {
    std::vector<std::string> order;
    // Points into the visited record, so Shown sees its current values and the record must outlive
    // the editor.
    std::map<std::string, bool*> bools;
    std::map<std::string, HideIfAttribute> hidden;
    std::map<std::string, std::vector<std::string>> notes;

    void Field(std::string_view name, const engine::FieldPtr& field) override {
        order.emplace_back(name);
        // The field pointer is a variant over types; bools are kept because a HideIf condition may
        // name one.
        if (auto* b = std::get_if<bool*>(&field)) bools[std::string(name)] = *b;
    }
    void AnnotatedField(std::string_view name, const engine::FieldPtr& field,
                        std::span<const Attribute* const> attributes) override {
        // Annotated fields take the plain path first, so they appear in order, and an annotated
        // bool can serve as a condition as well.
        Field(name, field);
        auto& note = notes[std::string(name)];
        for (const Attribute* a : attributes) {
            if (auto* hide = dynamic_cast<const HideIfAttribute*>(a)) {
                // Stores a copy, since the attribute passed in is a temporary that is gone once
                // the visit call ends.
                hidden.emplace(std::string(name), *hide);
                note.push_back("hide if " + hide->boolName);
            } else if (auto* p = dynamic_cast<const PercentageAttribute*>(a)) {
                note.push_back(fmt::format("percent {}..{}", p->min, p->max));
            } else if (dynamic_cast<const ReadOnlyAttribute*>(a)) {
                note.push_back("read only");
            } else if (auto* r = dynamic_cast<const RequiredAttribute*>(a)) {
                note.push_back("required: " + r->Message());
            } else if (auto* s = dynamic_cast<const ShowAssetPreviewAttribute*>(a)) {
                note.push_back(fmt::format("preview {}x{}", s->Width(), s->Height()));
            } else if (dynamic_cast<const QuickAccessAttribute*>(a)) {
                // A plain annotation, not one the editor draws the field with.
                note.push_back(dynamic_cast<const PropertyAttribute*>(a) ? "?" : "quick access");
            }
        }
    }
    bool Shown(const std::string& name) const {
        const auto it = hidden.find(name);
        // A field without a HideIf is always shown. The condition is looked up after the visit, so
        // its bool may be listed before or after the field; a name that was never visited makes
        // at() throw.
        return it == hidden.end() || it->second.DoDisplay(*bools.at(it->second.boolName));
    }
};

}  // namespace

TEST(EditorAttributes, HideIfShowsTheFieldExactlyWhileTheNamedBoolDiffersFromTheComparer) {
    struct Case {
        bool comparer;
        bool value;
        bool shown;
    };
    // The full truth table: shown exactly when value and comparer differ, for example comparer
    // false with value true.
    for (const Case c : {Case{false, true, true}, Case{false, false, false},
                         Case{true, true, false}, Case{true, false, true}}) {
        EXPECT_EQ(HideIfAttribute("fadeIn", c.comparer).DoDisplay(c.value), c.shown)
            << c.comparer << " " << c.value;
    }
    // Without a second argument the comparer is true, so the field is hidden while the bool is
    // true.
    EXPECT_TRUE(HideIfAttribute("fadeIn").comparer);

    // Through the field visitor: the annotated field follows the live value of "fadeIn".
    Fade fade;
    for (bool fadeIn : {true, false}) {
        fade.fadeIn = fadeIn;
        // A new editor for each pass, because emplace keeps the first entry for a name and order
        // would grow.
        Editor editor;
        fade.Fields(editor);
        EXPECT_EQ(editor.Shown("fadeInTime"), fadeIn);
        EXPECT_TRUE(editor.Shown("volume"));
    }
}

TEST(EditorAttributes, AnEditorReceivesEachAnnotationWithItsSettings) {
    Fade fade;
    Editor editor;
    fade.Fields(editor);
    EXPECT_EQ(editor.order, (std::vector<std::string>{"fadeIn", "fadeInTime", "volume", "clip"}));
    // A plain field arrives through Field, which makes no notes entry.
    EXPECT_EQ(editor.notes.count("fadeIn"), 0u);
    EXPECT_EQ(editor.notes.at("fadeInTime"), std::vector<std::string>{"hide if fadeIn"});
    // Notes follow the order in which the attributes were passed; 0..100 are the percentage's
    // default limits.
    EXPECT_EQ(editor.notes.at("volume"),
              (std::vector<std::string>{"percent 0..100", "read only", "quick access"}));
    EXPECT_EQ(editor.notes.at("clip"),
              (std::vector<std::string>{"required: A clip is needed", "preview 64x64"}));
}

TEST(EditorAttributes, TheOtherAnnotationsCarryTheirArguments) {
    // The arguments go x first, then y: minX, maxX, minY, maxY.
    const CurveRangeAttribute curve(0, 1, -2, 2);
    EXPECT_EQ(curve.minX, 0.0f);
    EXPECT_EQ(curve.maxX, 1.0f);
    EXPECT_EQ(curve.minY, -2.0f);
    EXPECT_EQ(curve.maxY, 2.0f);
    const MinMaxRangeAttribute range(0.5f, 4);
    EXPECT_EQ(range.min, 0.5f);
    EXPECT_EQ(range.max, 4.0f);
    const PercentageAttribute percent(10, 20);
    EXPECT_EQ(percent.min, 10.0f);
    EXPECT_EQ(percent.max, 20.0f);
    EXPECT_EQ(RequiredAttribute().Message(), "");
    EXPECT_EQ(ShowAssetPreviewAttribute(128, 32).Width(), 128);
    EXPECT_EQ(ShowAssetPreviewAttribute(128, 32).Height(), 32);
    EXPECT_EQ(ShowAssetPreviewAttribute::DEFAULT_HEIGHT, 64);
}

TEST(EditorAttributes, LoadingAndCloningSeeAnnotatedFieldsAsPlainFields) {
    Fade fade;
    // Annotations do not restrict loading: volume is marked read only, yet 80 is stored.
    EXPECT_TRUE(engine::ReadJsonFields(
        nlohmann::json{{"fadeIn", true}, {"fadeInTime", 2.5}, {"volume", 80}, {"clip", "engine"}},
        fade));
    EXPECT_TRUE(fade.fadeIn);
    EXPECT_EQ(fade.fadeInTime, 2.5f);
    EXPECT_EQ(fade.volume, 80.0f);
    EXPECT_EQ(fade.clip, "engine");

    Fade copy;
    engine::CopyFields(fade, copy, {});
    // A new Fade starts with a time of 1 and an empty clip, so these values can only have come
    // from the copy.
    EXPECT_EQ(copy.fadeInTime, 2.5f);
    EXPECT_EQ(copy.clip, "engine");
}
