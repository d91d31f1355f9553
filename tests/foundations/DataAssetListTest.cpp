/*
 * Exercises a list that offers typed members beside std::any versions of the same operations, both
 * working on one sequence of elements. The untyped calls want the exact element type: a search
 * with another type finds nothing, while a write with one throws. The later tests cover bounds,
 * copying out, enumeration and JSON storage.
 */
#include "foundations/DataAssetList.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/reflect/JsonFields.h"

using Thornquill::DataAssetList;

namespace {
std::vector<std::string> Items(const DataAssetList<std::string>& list) {
    return {list.begin(), list.end()};
}
}  // namespace

TEST(DataAssetList, TypedAndUntypedMembersWorkOnTheSameList) {
    DataAssetList<std::string> list;
    EXPECT_EQ(list.Count(), 0);
    list.Add("b");
    // The untyped Add returns the index of the new element, here 1 after one existing item, not
    // the new count.
    EXPECT_EQ(list.Add(std::any(std::string("d"))), 1);
    list.Insert(0, "a");
    // Inserts before the element at index 2: a, b, d becomes a, b, c, d.
    list.Insert(2, std::any(std::string("c")));
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(std::any_cast<std::string>(list.Get(3)), "d");
    list.Set(3, std::any(std::string("D")));
    list[0] = "A";
    EXPECT_EQ(Items(list), (std::vector<std::string>{"A", "b", "c", "D"}));
    EXPECT_EQ(list.IndexOf("c"), 2);
    EXPECT_EQ(list.IndexOf(std::any(std::string("c"))), 2);
    EXPECT_TRUE(list.Contains(std::any(std::string("b"))));

    list.Remove(std::any(std::string("b")));
    EXPECT_TRUE(list.Remove("c"));
    // Only "A" and "D" are left by now, so removing index 0 leaves "D".
    list.RemoveAt(0);
    EXPECT_EQ(Items(list), std::vector<std::string>{"D"});
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.IsReadOnly() || list.IsFixedSize() || list.IsSynchronized());
    EXPECT_EQ(list.GetListType(), typeid(std::string));
}

TEST(DataAssetList, MissingElementsAreNotFoundAndNotRemoved) {
    DataAssetList<int32_t> list;
    for (int32_t v : {3, 1, 3})
        list.Add(v);
    EXPECT_EQ(list.IndexOf(3), 0);  // the first equal element
    EXPECT_EQ(list.IndexOf(7), -1);
    EXPECT_FALSE(list.Remove(7));
    EXPECT_FALSE(list.Contains(7));
    // An untyped value of another type is simply not there.
    EXPECT_EQ(list.IndexOf(std::any(3.0)), -1);
    EXPECT_FALSE(list.Contains(std::any(std::string("3"))));
    // Equal in number but not in type: an int64_t does not match int32_t elements, so the count
    // stays at 3.
    list.Remove(std::any(int64_t{3}));
    EXPECT_EQ(list.Count(), 3);
    // Removes just the first match: 3, 1, 3 becomes 1, 3.
    EXPECT_TRUE(list.Remove(3));
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list[1], 3);
}

TEST(DataAssetList, ArgumentsAreCheckedAsAPlainListChecksThem) {
    DataAssetList<int32_t> list;
    list.Add(1);
    EXPECT_THROW(list[1], std::out_of_range);
    EXPECT_THROW(list.Get(1), std::out_of_range);
    EXPECT_THROW(list.RemoveAt(1), std::out_of_range);
    // With one element, index 1 would still append; 2 is the first index out of range.
    EXPECT_THROW(list.Insert(2, 5), std::out_of_range);
    EXPECT_THROW(list.Add(std::any(1.5f)), std::invalid_argument);
    EXPECT_THROW(list.Insert(0, std::any(std::string("x"))), std::invalid_argument);
    EXPECT_THROW(list.Set(0, std::any()), std::invalid_argument);
    // The rejected calls must leave the list untouched.
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], 1);
}

TEST(DataAssetList, CopyToFillsFromTheIndexAndNeedsRoom) {
    DataAssetList<int32_t> list;
    list.Add(4);
    list.Add(5);
    std::vector<int32_t> typed(3, 0);
    list.CopyTo(std::span<int32_t>(typed), 1);
    EXPECT_EQ(typed, (std::vector<int32_t>{0, 4, 5}));
    // Two elements from index 2 would need four places and there are three; index 4 lies beyond
    // the target altogether.
    EXPECT_THROW(list.CopyTo(std::span<int32_t>(typed), 2), std::out_of_range);
    EXPECT_THROW(list.CopyTo(std::span<int32_t>(typed), 4), std::out_of_range);

    std::vector<std::any> untyped(2);
    list.CopyTo(std::span<std::any>(untyped), 0);
    EXPECT_EQ(std::any_cast<int32_t>(untyped[1]), 5);
}

TEST(DataAssetList, TheUntypedEnumeratorWalksInOrderAndResets) {
    DataAssetList<int32_t> list;
    list.Add(7);
    list.Add(8);
    // The enumerator starts before the first element, so MoveNext has to succeed before Current is
    // read; Reset returns it there.
    auto e = list.GetEnumerator();
    std::vector<int32_t> seen;
    while (e.MoveNext())
        seen.push_back(std::any_cast<int32_t>(e.Current()));
    EXPECT_FALSE(e.MoveNext());
    e.Reset();
    ASSERT_TRUE(e.MoveNext());
    seen.push_back(std::any_cast<int32_t>(e.Current()));
    EXPECT_EQ(seen, (std::vector<int32_t>{7, 8, 7}));
}

TEST(DataAssetList, TheListIsItsStoredState) {
    DataAssetList<float> list;
    EXPECT_TRUE(engine::ReadJsonFields(nlohmann::json{{"list", {1.5, 2}}}, list));
    EXPECT_EQ(list.Count(), 2);
    // 1.5 and 2 have exact float forms, so comparing for equality holds.
    EXPECT_EQ(list[0], 1.5f);
    EXPECT_EQ(engine::WriteJsonFields(list)["list"], nlohmann::json({1.5, 2.0}));
}
