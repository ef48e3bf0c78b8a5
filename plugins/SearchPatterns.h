#pragma once

class BaseObj;
class ScnRep;

// The scenario's "Search_Patterns" manager (id 14) loads the search path's file (an object of
// type 123): the count it answers; 0 without scenario, manager, search path or file.
int openSearchPath(ScnRep* scenario, const BaseObj* searchPath);
