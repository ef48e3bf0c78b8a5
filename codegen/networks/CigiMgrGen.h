#pragma once

#include <cstdio>

class CigiList;

// The CIGI manager's functions of the interface source: the point table and point class, the
// handlers, every CigiMgr function and the packet table and factory.
void writeCigiFunctions(FILE* out, CigiList& manager);
