#pragma once

// Names piled up and taken off the top, kept end to end in one block, each with its NUL: a push
// or a pop takes no allocation of its own.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class NamePile {
public:
    void push(std::string_view name)
    {
        starts_.push_back(text_.size());
        text_.append(name);
        text_ += '\0';
    }
    // Takes the top name off; the pile must not be empty.
    void pop()
    {
        text_.resize(starts_.back());
        starts_.pop_back();
    }
    void clear()
    {
        text_.clear();
        starts_.clear();
    }
    int nbElem() const { return static_cast<int>(starts_.size()); }
    // The name i from the bottom, valid up to the next push.
    const char* operator[](int i) const { return text_.c_str() + starts_[static_cast<size_t>(i)]; }
    std::string_view view(int i) const
    {
        const size_t start = starts_[static_cast<size_t>(i)];
        const size_t end = i + 1 < nbElem() ? starts_[static_cast<size_t>(i) + 1] : text_.size();
        return std::string_view(text_).substr(start, end - start - 1);
    }

private:
    std::string text_;
    std::vector<size_t> starts_;
};
