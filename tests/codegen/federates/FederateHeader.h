#pragma once

// The database header of a federation as the generation writes it for RTI codes 1, 2, 3, 4 and 7:
// passes 0, 92 and 1 around the engine's includes, with stand-ins of the classes the rest of a
// database's generated text declares.

#include <string>

#include "FedCodeFixture.h"

// The header of the manager's federation and the globals of brx_header.h; standIns come after
// the engine's includes.
inline std::string generatedHeader(FedList& manager, const std::string& standIns)
{
    const auto pass = [&](int number) { return written([&](FILE* file) { manager.genAmbassador(file, number); }); };
    // One statement per pass: pass 0 builds the merged list the others read.
    std::string header = pass(0);
    header += "#include <qx_scenarios.h>\n#include <qx_logics.h>\n#include <qx_knowledge.h>\n"
              "#include <qx_models.h>\n#include <qx_networks.h>\n#include <qx_rtc.h>\n#include <qx_patterns.h>\n"
              "#include \"macros.h\"\n" +
              standIns;
    header += pass(92);
    header += pass(1);
    // What brx_header.h adds for the methods.
    header += "extern Qx_RTC* qx_rtc; \nextern BrindlexAmbassador* qx_amb; \n\n";
    return header;
}
