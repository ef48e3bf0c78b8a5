#pragma once

// The rows of the navigation item window, per item kind: the key, the record field and how its
// value is shown and read back. One table per kind drives both the list and the store, so row N
// of a kind is always the same field.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

enum class RNavRowType {
    Text,         // width characters at most, in a zero-terminated field
    Char,         // one byte, 0 shown as nothing
    Int16,
    Real32,
    Real64,
    Int16ViaReal, // an int16 read as a real number, cut toward zero
    IntAsReal32,  // a real32 shown and read as a whole number
    PointCount,   // the number of boundary points of the DArray at the offset; shown only
};

struct RNavItemRow {
    const char* key;
    std::size_t offset;
    std::size_t size;  // of the field
    RNavRowType type;
    int width;         // Text only
    bool stored;       // false: shown, never read back
};

struct RNavItemKind {
    int kind;
    const char* header;         // the caption before the caption field
    std::size_t captionOffset;  // a text field
    std::size_t captionSize;
    std::span<const RNavItemRow> rows;
    std::size_t icaoOffset;     // the code the store remembers; kNoIcao when none
    std::size_t icaoSize;
    bool fillsIcao;             // an empty code is filled from the remembered one when shown
};

inline constexpr std::size_t kNoIcao = static_cast<std::size_t>(-1);
// Each row is formatted into a buffer of this size, terminator included.
inline constexpr std::size_t kRNavLineSize = 108;

// The table of a kind; null for a kind the window does not show (2300, the airways and
// procedures, any other).
const RNavItemKind* rnavItemKind(int kind);

// "key=value", cut to kRNavLineSize - 1 characters.
std::string rnavRowLine(const RNavItemRow& row, const void* item);
// The lines of every row of the item, in order; none for a kind without a table or no item.
std::vector<std::string> rnavItemLines(int kind, const void* item);
// The header and the caption field; empty for a kind without a table or no item.
std::string rnavItemCaption(int kind, const void* item);
// The value part of a line: what follows its first '='.
std::string rnavLineValue(const std::string& line);

// The code remembered by the last store, shared by every item window (at most 3 characters).
const char* rnavLastIcaoCode();
// Every new item window empties it.
void rnavForgetIcaoCode();
// For the kinds that fill it, an empty ICAO code of the item takes the remembered one.
void rnavFillIcaoCode(int kind, void* item);

// The outcome of a store: null when stored, else the key of the row whose value cannot be held
// by its field, nothing written then.
struct RNavStoreRefusal {
    const char* key = nullptr;
};

// Writes the values back into the item's fields, row by row: a row whose value is still the
// one shown is left as it is, so a store without edits changes nothing. values[i] and shown[i]
// are the values of row i; rows beyond either list are left. Then the item's ICAO code (the
// airport's for a runway) becomes the remembered one unless it is empty. A kind without a table
// stores nothing.
RNavStoreRefusal rnavStoreItem(int kind, void* item, std::span<const std::string> shown,
                               std::span<const std::string> values);
