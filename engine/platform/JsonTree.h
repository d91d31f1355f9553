// JsonTree: a JSON document read once and then only looked at, as the loaders read the game's
// content and scenes. Its values live in a few large blocks the tree owns, children side by side,
// an object's members sorted by key: reading one costs a fraction of an nlohmann::json (which
// allocates every value, member and string on its own and reads the text through a
// per-character adapter; the content files are mostly indentation), and freeing it is a few
// blocks.
//
//   engine::JsonTree tree;
//   std::string error;
//   if (!tree.Parse(text, error)) Log::Error("cannot be read: " + error);  // "line 3, column 7:
//   ..." const engine::JsonNode& root = tree.Root(); if (const auto it = root.find("name"); it !=
//   root.end() && it->is_string())
//       Use(it->get_ref<const std::string&>());
//   for (const auto& member : root.items()) Use(member.key(), member.value());
//
// A node answers the part of nlohmann::json's interface that reading needs, with the same
// answers for the same text: the same kinds of number (a non-negative integer is unsigned, a
// negative one signed, one beyond 64 bits or with a fraction or exponent a double), the last
// of a repeated key, members in key order, a leading UTF-8 byte-order mark skipped, a zero
// byte after the value taken as the text's end (nlohmann's reader stops there); malformed
// text (including a string that is not UTF-8, a lone surrogate escape, a number beyond a
// double) is refused. Nesting is kept on a list, not the call stack, so any depth reads.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class JsonNode {
public:
    enum class Kind : uint8_t { Null, Boolean, Unsigned, Integer, Real, String, Array, Object };

    JsonNode() = default;
    JsonNode(JsonNode&&) = default;
    JsonNode& operator=(JsonNode&&) = default;
    JsonNode(const JsonNode&) = delete;
    JsonNode& operator=(const JsonNode&) = delete;

    Kind kind() const { return kind_; }
    bool is_null() const { return kind_ == Kind::Null; }
    bool is_boolean() const { return kind_ == Kind::Boolean; }
    bool is_number() const { return is_number_integer() || kind_ == Kind::Real; }
    // Signed or unsigned, as nlohmann counts them.
    bool is_number_integer() const { return kind_ == Kind::Unsigned || kind_ == Kind::Integer; }
    bool is_number_unsigned() const { return kind_ == Kind::Unsigned; }
    bool is_number_float() const { return kind_ == Kind::Real; }
    bool is_string() const { return kind_ == Kind::String; }
    bool is_array() const { return kind_ == Kind::Array; }
    bool is_object() const { return kind_ == Kind::Object; }

    // bool, a number type (converted as nlohmann converts) or std::string (copied).
    template <class T>
    T get() const;
    template <class T>
    const std::string& get_ref() const {
        static_assert(std::is_same_v<T, const std::string&>, "only the text is kept by reference");
        return text_;
    }

    // Lists and objects their count; null 0; any other value 1.
    size_t size() const;
    const JsonNode& operator[](size_t i) const { return first_[i]; }
    const JsonNode* begin() const { return first_; }
    const JsonNode* end() const { return first_ + count_; }
    // The member named `key`, or end() (also when this is not an object).
    const JsonNode* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != end(); }
    // The member named `key`; throws std::out_of_range when there is none.
    const JsonNode& at(std::string_view key) const;

    // A member of an object is its value with its key.
    const std::string& key() const { return key_; }
    const JsonNode& value() const { return *this; }
    struct Members {
        const JsonNode* first;
        const JsonNode* last;
        const JsonNode* begin() const { return first; }
        const JsonNode* end() const { return last; }
    };
    Members items() const { return {begin(), end()}; }

    // The value as nlohmann::json, and its text as nlohmann writes it (for messages).
    nlohmann::json ToJson() const;
    std::string dump() const { return ToJson().dump(); }

private:
    friend class JsonTree;

    Kind kind_ = Kind::Null;
    union {
        bool boolean;
        uint64_t unsignedValue;
        int64_t integer;
        double real;
    } number_{};
    uint32_t count_ = 0;
    const JsonNode* first_ = nullptr;
    std::string text_;  // a string's value
    std::string key_;   // a member's key
};

template <class T>
T JsonNode::get() const {
    if constexpr (std::is_same_v<T, bool>) {
        return kind_ == Kind::Boolean && number_.boolean;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return text_;
    } else {
        static_assert(std::is_arithmetic_v<T>, "bool, a number type or std::string");
        switch (kind_) {
            case Kind::Unsigned:
                return static_cast<T>(number_.unsignedValue);
            case Kind::Integer:
                return static_cast<T>(number_.integer);
            case Kind::Real:
                return static_cast<T>(number_.real);
            default:
                return T{};
        }
    }
}

class JsonTree {
public:
    JsonTree();
    ~JsonTree();
    JsonTree(const JsonTree&) = delete;
    JsonTree& operator=(const JsonTree&) = delete;

    // Replaces the tree with the document `text` holds; false, with `error` saying where, when
    // the text is malformed (the tree is then null).
    bool Parse(std::string_view text, std::string& error);
    const JsonNode& Root() const { return root_; }

private:
    class Reader;
    // Room for n nodes side by side.
    JsonNode* Take(size_t n);
    void Clear();

    JsonNode root_;
    std::vector<std::unique_ptr<JsonNode[]>> blocks_;
    JsonNode* free_ = nullptr;
    size_t freeCount_ = 0;
};

}  // namespace engine
