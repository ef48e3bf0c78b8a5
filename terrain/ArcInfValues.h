#pragma once

// A shape's attribute values kept in one block of text, each value followed by a NUL (so that
// each reads as a C string too), with where each one ends. Inline: a simulation's shapefile
// reader takes it without the rest of the layer code.

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class ArcInfValues {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        Iterator() = default;
        Iterator(const ArcInfValues* values, std::size_t at) : values_(values), at_(at) {}
        std::string_view operator*() const { return (*values_)[at_]; }
        Iterator& operator++()
        {
            ++at_;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        const ArcInfValues* values_ = nullptr;
        std::size_t at_ = 0;
    };

    ArcInfValues() = default;
    ArcInfValues(std::initializer_list<std::string_view> values)
    {
        for (std::string_view value : values)
            push_back(value);
    }
    ArcInfValues(const std::vector<std::string>& values)
    {
        for (const std::string& value : values)
            push_back(value);
    }

    std::size_t size() const { return ends_.size(); }
    std::string_view operator[](std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1] + 1;
        return {text_.data() + begin, ends_[i] - begin};
    }
    std::string_view back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

    // Room for count values of bytes characters in all.
    void reserve(std::size_t count, std::size_t bytes)
    {
        ends_.reserve(count);
        text_.reserve(bytes + count);
    }
    void push_back(std::string_view value)
    {
        text_.append(value);
        ends_.push_back(text_.size());
        text_.push_back('\0');
    }
    // Cut to count values, or empty ones added up to it.
    void resize(std::size_t count)
    {
        text_.resize(count == 0 ? 0 : count <= size() ? ends_[count - 1] + 1 : text_.size() + (count - size()), '\0');
        for (std::size_t i = size(); i < count; ++i)
            ends_.push_back(text_.size() - (count - i));
        ends_.resize(count);
    }
    void clear()
    {
        text_.clear();
        ends_.clear();
    }
    std::vector<std::string> strings() const { return std::vector<std::string>(begin(), end()); }
    bool operator==(const ArcInfValues& other) const = default;

private:
    std::string text_;
    // Where each value's NUL stands in the text.
    std::vector<std::size_t> ends_;
};
