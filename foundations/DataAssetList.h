// DataAssetList<T>: a list of T stored with its owner that offers both a typed interface and an
// untyped one (elements as std::any), for code that handles lists of any element type alike.
// DataAssetListBase is the untyped common base; GetListType() names the element type.
//
//   Thornquill::DataAssetList<int32_t> scores;
//   scores.Add(3);                       // typed
//   scores.Add(std::any(int32_t{4}));    // untyped: returns the new index, 1
//   std::any first = scores.Get(0);      // untyped read
//   for (int32_t s : scores) ...
//
// The untyped overloads take only a std::any, so a value that converts to T always takes the
// typed one. Checks are those of a plain list: an index out of range throws std::out_of_range; an
// untyped value that is not a T makes Add, Insert and Set throw std::invalid_argument, while
// Contains, IndexOf and Remove treat it as absent.
#pragma once

#include <algorithm>
#include <any>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "engine/reflect/FieldVisitor.h"

namespace Thornquill {

class DataAssetListBase {
public:
    virtual ~DataAssetListBase() = default;
    virtual const std::type_info& GetListType() const = 0;
};

template <class T>
class DataAssetList : public DataAssetListBase {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    // An untyped enumerator over the elements, in order.
    class Enumerator {
    public:
        explicit Enumerator(const std::vector<T>& list) : list_(&list) {}
        bool MoveNext() { return ++index_ < static_cast<int64_t>(list_->size()); }
        std::any Current() const { return list_->at(static_cast<size_t>(index_)); }
        void Reset() { index_ = -1; }

    private:
        const std::vector<T>* list_;
        int64_t index_ = -1;
    };

    // --- typed -------------------------------------------------------------------------------
    T& operator[](size_t index) { return list.at(index); }
    const T& operator[](size_t index) const { return list.at(index); }
    int32_t Count() const { return static_cast<int32_t>(list.size()); }
    bool IsReadOnly() const { return false; }
    void Add(const T& item) { list.push_back(item); }
    void Clear() { list.clear(); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    int32_t IndexOf(const T& item) const {
        const auto it = std::find(list.begin(), list.end(), item);
        return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
    }
    void Insert(size_t index, const T& item) {
        if (index > list.size()) throw std::out_of_range("DataAssetList::Insert");
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    bool Remove(const T& item) {
        const int32_t i = IndexOf(item);
        if (i < 0) return false;
        list.erase(list.begin() + i);
        return true;
    }
    void RemoveAt(size_t index) {
        if (index >= list.size()) throw std::out_of_range("DataAssetList::RemoveAt");
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void CopyTo(std::span<T> array, size_t arrayIndex) const {
        if (arrayIndex > array.size() || array.size() - arrayIndex < list.size())
            throw std::out_of_range("DataAssetList::CopyTo");
        std::copy(list.begin(), list.end(),
                  array.begin() + static_cast<std::ptrdiff_t>(arrayIndex));
    }
    iterator begin() { return list.begin(); }
    iterator end() { return list.end(); }
    const_iterator begin() const { return list.begin(); }
    const_iterator end() const { return list.end(); }

    // --- untyped -----------------------------------------------------------------------------
    std::any Get(size_t index) const { return list.at(index); }
    void Set(size_t index, const std::any& value) { list.at(index) = Unwrap(value); }
    bool IsSynchronized() const { return false; }
    // The object to lock on for the list, as a plain list offers it.
    const void* SyncRoot() const { return &list; }
    bool IsFixedSize() const { return false; }
    template <std::same_as<std::any> A>
    int32_t Add(const A& value) {
        list.push_back(Unwrap(value));
        return Count() - 1;
    }
    template <std::same_as<std::any> A>
    bool Contains(const A& value) const {
        return IndexOf(value) >= 0;
    }
    template <std::same_as<std::any> A>
    int32_t IndexOf(const A& value) const {
        const T* item = std::any_cast<T>(&value);
        return item ? IndexOf(*item) : -1;
    }
    template <std::same_as<std::any> A>
    void Insert(size_t index, const A& value) {
        Insert(index, Unwrap(value));
    }
    template <std::same_as<std::any> A>
    void Remove(const A& value) {
        if (const T* item = std::any_cast<T>(&value)) Remove(*item);
    }
    void CopyTo(std::span<std::any> array, size_t index) const {
        if (index > array.size() || array.size() - index < list.size())
            throw std::out_of_range("DataAssetList::CopyTo");
        for (const T& item : list)
            array[index++] = item;
    }
    Enumerator GetEnumerator() const { return Enumerator(list); }

    const std::type_info& GetListType() const override { return typeid(T); }

    void Fields(engine::FieldVisitor& v) { engine::Visit(v, "list", list); }

private:
    static const T& Unwrap(const std::any& value) {
        const T* item = std::any_cast<T>(&value);
        if (!item) throw std::invalid_argument("DataAssetList: value is not of the element type");
        return *item;
    }

    std::vector<T> list;
};

}  // namespace Thornquill
