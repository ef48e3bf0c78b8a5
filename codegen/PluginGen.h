#pragma once

// The generators of the plug-in glue (features and sprites) and of the OSG automatic-code
// blocks of the root classes.

#include <cstdio>

class ClassList;

// Not built yet: no feature or sprite plug-in is loaded, so the glue is its empty form. Passes
// 0 and 39 write the includes, pass 2 the factory (and for features Qx_Features::build).
void genFeatures(FILE* out, int pass);
void genSprites(FILE* out, int pass);

// The OSG automatic-code block of a mode: the block 1700 for mode 2 or -2, else "". Not built
// yet: the other modes leave the code sections of the root classes as they are.
const char* genOsgCode(ClassList& classes, int mode);
