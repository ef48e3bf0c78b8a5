#pragma once

#include <iosfwd>

class Base;
class BaseObj;

// Pieces shared by the entries of the written document.

// The description text, when the object has one.
void writeDescription(std::ostream& out, const Base& object);
// The text after every "///" of code up to its line end, the pieces joined; nothing for none.
void writeCodeComments(std::ostream& out, const char* code);
// The entry of the point of the kind or of the arrow, when the object has one.
void writePointEntry(std::ostream& out, BaseObj& object, int kind);
void writeEntryOf(std::ostream& out, Base* object);
// "<label> <name>: " with the label's blank and the brackets.
void writeHead(std::ostream& out, const char* label, const Base& object);
