#pragma once

// Stand-in of the engine's STANAG 4586 data types: what the generated headers name.

struct IddVersion {
    char data[7];
};

typedef signed char byte;
