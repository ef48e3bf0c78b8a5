#pragma once

// The names of the HLA Management Object Model and the HLA-reserved names, told apart from the
// user's names of an object model.

// 1 when the name starts, after blanks and tabs, with "hla" in any case, or equals in any case a
// name of the data folder's Resource/mom.txt (one name a line); 0 otherwise and for null. The
// file is read once, at the first test; a missing one is reported once to the GUI log.
int isMomName(const char* name);
