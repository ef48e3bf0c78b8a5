#pragma once

// The plain stdio side of a record benchmark: the white-space separated tokens of a record's
// bytes, each an integer, a real or a text, written back with one fprintf each and read with
// one fscanf each into plain structs. A number is taken as a number only when fprintf gives its
// very text back, so that the written bytes are the record's own. Also a record's save and read
// timed against them.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Ratio.h"

class PlainTokens {
public:
    explicit PlainTokens(const std::string& bytes)
    {
        size_t at = std::min(bytes.find_first_not_of(kSpace), bytes.size());
        lead_ = bytes.substr(0, at);
        while (at < bytes.size()) {
            const size_t textEnd = std::min(bytes.find_first_of(kSpace, at), bytes.size());
            const size_t next = std::min(bytes.find_first_not_of(kSpace, textEnd), bytes.size());
            tokens_.push_back(token(bytes.substr(at, textEnd - at), bytes.substr(textEnd, next - textEnd)));
            at = next;
        }
    }

    size_t count() const { return tokens_.size(); }

    // Each token with its own fprintf.
    void print(FILE* out) const
    {
        std::fputs(lead_.c_str(), out);
        for (const Token& t : tokens_) {
            if (t.kind == Kind::Integer)
                std::fprintf(out, t.format.c_str(), t.integer);
            else if (t.kind == Kind::Real)
                std::fprintf(out, t.format.c_str(), t.decimals, t.real);
            else
                std::fprintf(out, t.format.c_str(), t.text.c_str());
        }
    }

    struct Value {
        long integer = 0;
        double real = 0;
        std::string text;
    };

    // Each token read with its own fscanf into a value of its own; the count read.
    size_t scan(FILE* in) const
    {
        std::vector<Value> values;
        static char text[2048];
        for (const Token& t : tokens_) {
            Value& value = values.emplace_back();
            int read = 0;
            if (t.kind == Kind::Integer)
                read = std::fscanf(in, "%ld", &value.integer);
            else if (t.kind == Kind::Real)
                read = std::fscanf(in, "%lf", &value.real);
            else if ((read = std::fscanf(in, "%2047s", text)) == 1)
                value.text = text;
            if (read != 1)
                break;
        }
        return values.size();
    }

private:
    static constexpr const char* kSpace = " \t\n\r\v\f";

    enum class Kind { Integer, Real, Text };

    struct Token {
        Kind kind = Kind::Text;
        std::string format;
        long integer = 0;
        int decimals = 0;
        double real = 0;
        std::string text;
    };

    static Token token(const std::string& text, const std::string& space)
    {
        Token t;
        char* end = nullptr;
        char printed[64];
        const long integer = std::strtol(text.c_str(), &end, 10);
        if (*end == 0 && std::snprintf(printed, sizeof printed, "%ld", integer) > 0 && text == printed) {
            t.kind = Kind::Integer;
            t.integer = integer;
            t.format = "%ld" + space;
            return t;
        }
        const double real = std::strtod(text.c_str(), &end);
        const size_t point = text.find('.');
        const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
        if (*end == 0 && point != std::string::npos
            && std::snprintf(printed, sizeof printed, "%.*f", decimals, real) > 0 && text == printed) {
            t.kind = Kind::Real;
            t.real = real;
            t.decimals = decimals;
            t.format = "%.*f" + space;
            return t;
        }
        t.text = text;
        t.format = "%s" + space;
        return t;
    }

    std::string lead_;
    std::vector<Token> tokens_;
};

// All the bytes of a file open for reading, read from its start.
inline std::string streamBytes(FILE* file)
{
    std::fseek(file, 0, SEEK_END);
    std::string bytes(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    return bytes;
}

inline std::string fileBytes(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    std::string bytes = streamBytes(file);
    std::fclose(file);
    return bytes;
}

// The bytes a record's save writes.
template <class Save>
std::string savedBytes(Save save)
{
    FILE* file = std::tmpfile();
    save(file);
    std::string bytes = streamBytes(file);
    std::fclose(file);
    return bytes;
}

// A record's save into a temporary file, flushed, against printing its tokens with the same
// flush; the ratio as "vs_stdio" and the bytes as "bytes".
template <class Save>
void compareSave(benchmark::State& state, Save save)
{
    const std::string bytes = savedBytes(save);
    const PlainTokens tokens(bytes);
    FILE* records = std::tmpfile();
    FILE* plain = std::tmpfile();
    compareInterleaved(
        state, "vs_stdio",
        [&] {
            std::rewind(records);
            save(records);
            std::fflush(records);
        },
        [&] {
            std::rewind(plain);
            tokens.print(plain);
            std::fflush(plain);
        });
    std::fclose(records);
    std::fclose(plain);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// A record's read from the bytes save writes against scanning their tokens from the same file.
template <class Save, class Read>
void compareRead(benchmark::State& state, Save save, Read read)
{
    const std::string bytes = savedBytes(save);
    const PlainTokens tokens(bytes);
    FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    compareInterleaved(
        state, "vs_stdio",
        [&] {
            std::rewind(file);
            read(file);
        },
        [&] {
            std::rewind(file);
            benchmark::DoNotOptimize(tokens.scan(file));
        });
    std::fclose(file);
    state.counters["tokens"] = static_cast<double>(tokens.count());
}
