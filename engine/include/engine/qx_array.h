#pragma once

// The engine's growing array of pointers; UNIQ adds an element only when it is not there yet.

#include <algorithm>
#include <utility>
#include <vector>

inline constexpr int UNIQ = 1;

template <class T>
class DArray {
public:
    int size() const { return static_cast<int>(items_.size()); }
    int count() const { return size(); }
    T& operator[](int i) { return items_[static_cast<size_t>(i)]; }
    T operator[](int i) const { return items_[static_cast<size_t>(i)]; }
    void addElem(T item, int mode = 0)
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
    typename std::vector<T>::iterator begin() { return items_.begin(); }
    typename std::vector<T>::iterator end() { return items_.end(); }

private:
    std::vector<T> items_;
};
