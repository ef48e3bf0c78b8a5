#pragma once

// What the generated code makes of a column of an SQL type. Types are compared ignoring case;
// a type the table does not list is held as a heap text ("char* ").

// The value placeholder the generated INSERT statements give a column of an SQL type: "'%d'",
// "'%f'", "'%c'" or "'%s'"; a type without one gives "???".
const char* sqlValuePlaceholder(const char* type);

// The field of the row structure: "int id", "char name[20]" (size is the column's size).
const char* sqlFieldDeclaration(const char* type, const char* name, const char* size);
// The statement that turns the fetched text src into the field lhs: "item->id = atoi(aStr)".
// Fixed character arrays are copied bounded to the array.
const char* sqlFieldAssignment(const char* type, const char* lhs, const char* src);
// Whether the field is an array of the column's size ("VARCHAR()", "VARBINARY()").
bool sqlFieldIsArray(const char* type);
