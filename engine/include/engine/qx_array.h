#pragma once

// The engine's growing arrays: Array holds pointers, FArray owns texts and frees them, DArray
// holds values. UNIQ adds an element only when it is not there yet.

#include <algorithm>
#include <cstdlib>
#include <type_traits>
#include <utility>
#include <vector>

inline constexpr int MULTIPLE = 0;
inline constexpr int UNIQ = 1;
// What becomes of an element taken out: deleted, freed, or kept by the caller.
inline constexpr int MKEEP = 0;
inline constexpr int MDELETE = 1;
inline constexpr int MFREE = 2;

template <class T>
class Array {
public:
    Array() = default;
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;
    virtual ~Array() = default;

    int count() const { return static_cast<int>(items_.size()); }
    int nbElem() const { return count(); }
    // The element at i, null outside the array.
    T* get(int i) const { return i >= 0 && i < count() ? items_[static_cast<size_t>(i)] : nullptr; }
    T* operator[](int i) const { return get(i); }
    T* getLast() const { return get(count() - 1); }
    int has(const T* item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
    void addElem(T* item, int mode = MULTIPLE)
    {
        if (mode != UNIQ || !has(item))
            items_.push_back(item);
    }
    // Takes the element at i out (none outside the array), deleted or freed by mode.
    void delElem(int i, int mode = MKEEP)
    {
        if (i < 0 || i >= count())
            return;
        release(items_[static_cast<size_t>(i)], mode);
        items_.erase(items_.begin() + i);
    }
    // The same for the last element.
    void delLast(int mode = MKEEP) { delElem(count() - 1, mode); }
    // Takes every place of the item out, kept by the caller.
    void remove(T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
    // Takes every element out, each deleted or freed by mode.
    void clean(int mode = MKEEP)
    {
        for (T* item : items_)
            release(item, mode);
        items_.clear();
    }
    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }

private:
    static void release(T* item, int mode)
    {
        if constexpr (!std::is_void_v<std::remove_cv_t<T>>)
            if (mode == MDELETE)
                delete item;
        if (mode == MFREE)
            std::free(const_cast<std::remove_cv_t<T>*>(item));
    }

    std::vector<T*> items_;
};

// An array owning the texts (or blocks of malloc) it holds: they are freed with it.
template <class T>
class FArray : public Array<T> {
public:
    ~FArray() override { this->clean(MFREE); }
};

// A growing array of values (of pointers most often, which it does not own).
template <class T>
class DArray {
public:
    int size() const { return static_cast<int>(items_.size()); }
    int count() const { return size(); }
    T& operator[](int i) { return items_[static_cast<size_t>(i)]; }
    T operator[](int i) const { return items_[static_cast<size_t>(i)]; }
    void addElem(T item, int mode = MULTIPLE)
    {
        if (mode == UNIQ)
            for (const T& held : items_)
                if (held == item)
                    return;
        items_.push_back(item);
    }
    void add(T item) { items_.push_back(item); }
    // A row made with new: the array keeps its value and frees it.
    void addElem(T* row)
    {
        items_.push_back(std::move(*row));
        delete row;
    }
    // Takes every place of the item out.
    void remove(T item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
    void clear() { items_.clear(); }
    // Takes the element at i out (none outside the array), a pointer deleted or freed by mode.
    void delElem(int i, int mode = MKEEP)
    {
        if (i < 0 || i >= size())
            return;
        release(items_[static_cast<size_t>(i)], mode);
        items_.erase(items_.begin() + i);
    }
    // Takes every element out, each pointer deleted or freed by mode.
    void clean(int mode = MKEEP)
    {
        for (T& item : items_)
            release(item, mode);
        items_.clear();
    }
    typename std::vector<T>::iterator begin() { return items_.begin(); }
    typename std::vector<T>::iterator end() { return items_.end(); }

private:
    static void release(T& item, int mode)
    {
        if constexpr (std::is_pointer_v<T>) {
            using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
            if constexpr (!std::is_void_v<Pointee>)
                if (mode == MDELETE)
                    delete item;
            if (mode == MFREE)
                std::free(const_cast<Pointee*>(item));
        }
    }

    std::vector<T> items_;
};
