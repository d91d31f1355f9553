/*
 * Checks shared variable assets that notify listeners on writes, and references that read either
 * their own constant or such a variable. A reference with useConstant off goes through its
 * variable and, when that is missing or freed, warns and falls back to the constant. Copying a
 * reference gives it a separate variable with the same value, so later writes do not reach the
 * source. Variables are made through engine::Resources and stay alive until UnloadAll.
 */
#include "foundations/GenericVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/reflect/JsonFields.h"
#include "foundations/References.h"
#include "foundations/Variables.h"

using Thornquill::BoolReference;
using Thornquill::FloatReference;
using Thornquill::FloatVariable;
using Thornquill::IntReference;
using Thornquill::MaterialReference;
using Thornquill::StringReference;
using Thornquill::StringVariable;
using Thornquill::TransformReference;

namespace {

constexpr const char* kNoVariable = "A reference is not using constant but no variable is set!";

// Run-time assets are kept by the engine; each test frees the ones it made.
struct GenericVariableTest : ::testing::Test {
    // Runs after the test body's locals are gone, so a Journal still finds its variable alive when
    // it unsubscribes.
    ~GenericVariableTest() override { engine::Resources::UnloadAll(); }

    // The engine keeps ownership; the returned reference is valid until UnloadAll.
    template <class V>
    static V& Make() {
        return engine::Resources::CreateInstance<V>();
    }
};

// Records both events of one variable, in order.
template <class V, class T>
struct Journal {
    std::vector<std::string> calls;
    V& variable;
    typename engine::Event<const T&>::Token valueToken;
    typename engine::Event<Thornquill::GenericVariable<T>&>::Token changeToken;

    // The callbacks capture this, so a journal must stay where it was built and not be copied or
    // moved.
    explicit Journal(V& v) : variable(v) {
        valueToken = v.OnChangeValue.Subscribe([this](const T& value) {
            calls.push_back("value " + ::testing::PrintToString(value));
        });
        changeToken = v.OnChange.Subscribe([this](Thornquill::GenericVariable<T>& changed) {
            // Checks that the event passes the very variable written to, and reads its value back
            // to show that it is already stored when OnChange fires.
            calls.push_back(&changed == &variable
                                ? "change " + ::testing::PrintToString(changed.Value())
                                : "change of another variable");
        });
    }
    ~Journal() {
        variable.OnChangeValue.Unsubscribe(valueToken);
        variable.OnChange.Unsubscribe(changeToken);
    }
};

}  // namespace

TEST_F(GenericVariableTest, EveryWriteNotifiesValueThenChangeEvenWithTheSameValue) {
    auto& speed = Make<FloatVariable>();
    Journal<FloatVariable, float> journal(speed);
    speed.SetValue(2);
    // Writing an equal value is not skipped: two writes of 2 give four calls, value before change
    // each time.
    speed.SetValue(2);
    EXPECT_EQ(journal.calls,
              (std::vector<std::string>{"value 2", "change 2", "value 2", "change 2"}));
}

TEST_F(GenericVariableTest, WritesWithoutListenersAreSilentAndStored) {
    auto& name = Make<StringVariable>();
    EXPECT_EQ(name.Value(), "");
    name.SetValue("Skid");
    EXPECT_EQ(name.Value(), "Skid");
}

TEST_F(GenericVariableTest, EachListenerHearsItsOwnWritesValueWhenOneWritesAgain) {
    auto& level = Make<Thornquill::IntVariable>();
    std::vector<int32_t> heard;
    const auto first = level.OnChangeValue.Subscribe([&](const int32_t& v) {
        heard.push_back(v);
        // The check for 1 also ends the recursion, as the nested write passes 2.
        if (v == 1) level.SetValue(2);  // a listener that corrects the value
    });
    const auto second =
        level.OnChangeValue.Subscribe([&](const int32_t& v) { heard.push_back(v); });
    level.SetValue(1);
    // The nested write runs to its end inside the first callback: first hears 1 and writes 2,
    // first and second hear 2, then the outer write goes on and second hears 1. The last value
    // heard can therefore differ from the stored one, which is 2.
    EXPECT_EQ(heard, (std::vector<int32_t>{1, 2, 2, 1}));
    EXPECT_EQ(level.Value(), 2);
    level.OnChangeValue.Unsubscribe(first);
    level.OnChangeValue.Unsubscribe(second);
}

TEST_F(GenericVariableTest, ANewReferenceUsesItsConstantWhichIsTheDefault) {
    EXPECT_TRUE(BoolReference().useConstant);
    EXPECT_EQ(BoolReference().Value(), false);
    EXPECT_EQ(FloatReference().Value(), 0.0f);
    EXPECT_EQ(IntReference().Value(), 0);
    EXPECT_EQ(StringReference().Value(), "");
    EXPECT_FALSE(MaterialReference().Value());
    EXPECT_FALSE(TransformReference().Value());
}

TEST_F(GenericVariableTest, AReferenceWithoutItsVariableWarnsOnEveryReadAndUsesTheConstant) {
    FloatReference speed;
    speed.constantVariable = 3;
    speed.useConstant = false;
    engine::LogCapture log;
    EXPECT_EQ(speed.Value(), 3.0f);
    // The implicit conversion reads like Value and warns again, which makes two warnings.
    const float converted = speed;
    EXPECT_EQ(converted, 3.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kNoVariable), 2);

    // A variable that was set and then freed counts as missing as well.
    speed.variable = &Make<FloatVariable>();
    speed.variable->SetValue(8);
    EXPECT_EQ(speed.Value(), 8.0f);
    // Frees the variable while the reference still names it. The reference has to notice this
    // instead of reading freed memory, so the read returns 3 with a third warning.
    engine::Resources::UnloadAll();
    EXPECT_EQ(speed.Value(), 3.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kNoVariable), 3);
}

TEST_F(GenericVariableTest, WritingThroughAReferenceNotifiesOnlyWhenItUsesTheVariable) {
    auto& shared = Make<FloatVariable>();
    Journal<FloatVariable, float> journal(shared);
    FloatReference ref;
    ref.variable = &shared;

    // While the constant is in use, the write lands there; the attached variable keeps 0 and its
    // listeners hear nothing.
    ref.SetValue(5);  // still using its constant
    EXPECT_EQ(ref.constantVariable, 5.0f);
    EXPECT_EQ(shared.Value(), 0.0f);
    EXPECT_TRUE(journal.calls.empty());

    ref.useConstant = false;
    ref.SetValue(7);
    EXPECT_EQ(shared.Value(), 7.0f);
    EXPECT_EQ(ref.Value(), 7.0f);
    // The constant keeps the earlier 5, as a write goes to one place, not both.
    EXPECT_EQ(ref.constantVariable, 5.0f);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"value 7", "change 7"}));
}

TEST_F(GenericVariableTest, WritingWithoutTheVariableWarnsAndReadsBackTheWrittenValue) {
    IntReference lives;
    lives.useConstant = false;
    engine::LogCapture log;
    // With no variable to write to, the value goes to the constant. The write and the read after
    // it warn once each, hence the count of 2.
    lives.SetValue(4);
    EXPECT_EQ(lives.constantVariable, 4);
    EXPECT_EQ(lives.Value(), 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kNoVariable), 2);
}

TEST_F(GenericVariableTest, ACopyGetsAVariableOfItsOwn) {
    auto& shared = Make<FloatVariable>();
    shared.SetValue(6);
    FloatReference original;
    original.useConstant = false;
    original.constantVariable = 1;
    original.variable = &shared;

    // Both forms of Copy.
    for (FloatReference copy : {FloatReference::Copy(original), original.Copy<FloatReference>()}) {
        EXPECT_FALSE(copy.useConstant);
        EXPECT_EQ(copy.constantVariable, 1.0f);
        ASSERT_TRUE(copy.variable);
        // The copy has a new variable that starts at the source's 6; writing 9 to it leaves the
        // shared one at 6.
        EXPECT_NE(copy.variable.Get(), &shared);
        EXPECT_EQ(copy.Value(), 6.0f);
        copy.SetValue(9);
        EXPECT_EQ(shared.Value(), 6.0f);
        EXPECT_EQ(copy.variable->Value(), 9.0f);
    }

    FloatReference constant;
    constant.constantVariable = 2;
    const FloatReference copied = FloatReference::Copy(constant);
    EXPECT_TRUE(copied.useConstant);
    EXPECT_EQ(copied.Value(), 2.0f);
    // No variable in the source means none is made for the copy.
    EXPECT_FALSE(copied.variable);
}

TEST_F(GenericVariableTest, ACopySharesAReferenceKindOfConstant) {
    auto& material = Make<engine::Material>();
    MaterialReference original;
    original.constantVariable = &material;
    const MaterialReference copy = MaterialReference::Copy(original);
    // The constant here is a link to a material, and the copy points to the same material instead
    // of duplicating it.
    EXPECT_EQ(copy.Value().Get(), &material);
}

TEST_F(GenericVariableTest, CopyFromAndCopyToReplaceTheVariableOnlyWhenTheSourceHasOne) {
    auto& mine = Make<StringVariable>();
    mine.SetValue("mine");
    auto& theirs = Make<StringVariable>();
    theirs.SetValue("theirs");

    struct Case {
        bool sourceHasVariable;
        bool useCopyTo;
    };
    // All four combinations of a source with or without a variable and the two directions of
    // copying, which must give the same result.
    for (const Case c :
         {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << c.sourceHasVariable << c.useCopyTo);
        StringReference source;
        source.useConstant = false;
        source.constantVariable = "typed";
        if (c.sourceHasVariable) source.variable = &theirs;
        StringReference receiver;
        receiver.variable = &mine;

        if (c.useCopyTo) {
            source.CopyTo(receiver);
        } else {
            receiver.CopyFrom(source);
        }
        EXPECT_FALSE(receiver.useConstant);
        EXPECT_EQ(receiver.constantVariable, "typed");
        ASSERT_TRUE(receiver.variable);
        if (c.sourceHasVariable) {
            // The receiver gets a third variable holding "theirs", neither the source's nor its
            // former one, so neither of those is overwritten.
            EXPECT_NE(receiver.variable.Get(), &theirs);
            EXPECT_NE(receiver.variable.Get(), &mine);
            EXPECT_EQ(receiver.Value(), "theirs");
        } else {
            // useConstant and the constant are still taken over, but a source without a variable
            // does not clear the receiver's.
            EXPECT_EQ(receiver.variable.Get(), &mine);
        }
    }
    EXPECT_EQ(mine.Value(), "mine");
    EXPECT_EQ(theirs.Value(), "theirs");
}

TEST_F(GenericVariableTest, ReferencesAndVariablesLoadThroughTheirFields) {
    auto& shared = Make<FloatVariable>();
    shared.SetName("maxSpeed");
    // Turns a stored name into a live object; an unknown name gives null.
    const engine::JsonRefResolver resolve = [&](const nlohmann::json& j) -> engine::Object* {
        return j == "maxSpeed" ? &shared : nullptr;
    };
    FloatReference speed;
    EXPECT_TRUE(engine::ReadJsonFields(
        nlohmann::json::parse(R"({"useConstant": false, "constantVariable": 2,
                                   "variable": "maxSpeed"})"),
        speed, resolve));
    // The variable gets its value after the reference was loaded. Reading 12.5 shows that the
    // reference holds a link to the variable, not a copy of its value.
    EXPECT_TRUE(engine::ReadJsonFields(nlohmann::json{{"value", 12.5}}, shared));
    EXPECT_EQ(speed.Value(), 12.5f);
    // Writing stores the variable's name, the same form the resolver accepts, so the field can be
    // read back.
    EXPECT_EQ(engine::WriteJsonFields(speed)["variable"], "maxSpeed");
}
