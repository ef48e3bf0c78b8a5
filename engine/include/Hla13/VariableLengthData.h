#pragma once

// The value of an attribute or parameter the 1.3 writers of codes 5 and 7 name as the 1516
// interfaces do: a data pointer and its size, not owned.

#include <cstring>

class VariableLengthData {
public:
    VariableLengthData() = default;
    explicit VariableLengthData(char* data) : dt(data), sz(data ? static_cast<int>(std::strlen(data)) : 0) {}
    char* data() const { return dt; }
    int size() const { return sz; }
    void setData(char* data) { dt = data; }
    void setSize(int size) { sz = size; }

private:
    char* dt = nullptr;
    int sz = 0;
};
