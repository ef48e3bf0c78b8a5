#pragma once

class ClassList;

// "Routine <R> of the classes <A> and <B>..." for the first routine name that two classes
// share, whose generated classes would clash (pool text); null when every name is unique.
const char* routineNameClash(const ClassList& classes);
