#pragma once

// Not built yet: the code-insight engine. It loads no definitions and reads nothing from a
// header; parseHeader only tells whether the header opens for reading.
class CodeInsight {
public:
    void load() {}
    // 1 when the header opens for reading, else 0.
    int parseHeader(const char* path);
};
