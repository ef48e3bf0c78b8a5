// The default code texts of a scenario, written where its initialization or tic code is empty.

#include "model/scenario/ScnRep.h"

const char* ScnRep::defaultInitCode()
{
    return "// Instance scenario callback part\n\n"
           "switch (_phase) {\n\n"
           "  case INIT: {\n  } break;\n\n"
           "  case CLEAN: {  // at exit\n  } break;\n"
           "}\n";
}

const char* ScnRep::defaultTicCode()
{
    return "// Part called at every cycle.\n\n return AGAIN; \n";
}
