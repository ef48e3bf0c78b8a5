#pragma once

// What the behaviours attached to entities write, and the setUserCode() blocks of the
// definitions they are made from.

#include <cstdio>

class BaseObj;

// The setUserCode() lines of the behaviours made from the definition (kind its type id): with
// at least one, the preamble, then a block per behaviour with a callback of its own, closed by
// blockEnd. Nothing when no behaviour uses it.
void writeUserCodeBlocks(FILE* out, BaseObj* definition, int kind, const char* blockEnd);

// How the setUserCode() lines switch on the behaviours: the lines before the first block, whether
// a block tests the behaviour's id beside its entity's, and the block's end.
struct UserCodeShape {
    const char* preamble;
    bool byBehaviour;
    const char* blockEnd;
};
void writeUserCodeBlocks(FILE* out, BaseObj* definition, int kind, const UserCodeShape& shape);
