#pragma once

// The streams of a generated federate's messages.

#include <climits>
#include <cwchar>
#include <iostream>
#include <string>

// A narrow stream of the federate's messages: wide texts are converted, so that the C library
// never turns the standard stream wide and drops the narrow lines written after them.
class Qx_Messages {
public:
    explicit Qx_Messages(std::ostream& to) : to_(to) {}
    Qx_Messages& operator<<(const wchar_t* text) { return *this << narrow(text ? text : L""); }
    Qx_Messages& operator<<(wchar_t* text) { return *this << static_cast<const wchar_t*>(text); }
    Qx_Messages& operator<<(const std::wstring& text) { return *this << narrow(text); }
    Qx_Messages& operator<<(std::ostream& (*manipulator)(std::ostream&))
    {
        to_ << manipulator;
        return *this;
    }
    template <class Value>
    Qx_Messages& operator<<(const Value& value)
    {
        to_ << value;
        return *this;
    }

private:
    // Each wide character in the locale's multibyte form, '?' where it has none.
    static std::string narrow(const std::wstring& text)
    {
        std::string out;
        std::mbstate_t state{};
        char bytes[MB_LEN_MAX];
        for (wchar_t c : text) {
            const size_t length = std::wcrtomb(bytes, c, &state);
            if (length == static_cast<size_t>(-1)) {
                out += '?';
                state = std::mbstate_t{};
            } else {
                out.append(bytes, length);
            }
        }
        return out;
    }
    std::ostream& to_;
};

inline Qx_Messages qx_err(std::cerr);
inline Qx_Messages qx_out(std::cout);
