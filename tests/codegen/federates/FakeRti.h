#pragma once

// Building federates against the recording stand-in of the 1516-2010 RTI: every call of the
// interface's RTI ambassador is declared from the interface's header as it stands, recorded and
// answered with an internal error, under the stand-in's own calls.

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

// The declarations of the pure virtual calls of the RTI ambassador in the header, each made an
// override that records its name and throws. Comments and the exception lists are dropped.
inline std::string unfakedCalls(const std::string& header)
{
    std::ifstream file(header);
    std::string code;
    for (std::string line; std::getline(file, line);)
        code += line.substr(0, line.find("//")) + "\n";
    std::string calls;
    const size_t bodyStart = code.find("class RTI_EXPORT RTIambassador");
    for (size_t at = code.find("virtual", bodyStart); at != std::string::npos; at = code.find("virtual", at + 1)) {
        const size_t end = code.find(';', at);
        std::string declaration = code.substr(at, end - at);
        const size_t pure = declaration.rfind("= 0");
        if (pure == std::string::npos)
            continue;
        declaration = declaration.substr(0, std::min(pure, declaration.find("RTI_THROW")));
        const size_t open = declaration.find('(');
        std::istringstream head(declaration.substr(0, open));
        std::string name;
        for (std::string word; head >> word;)
            name = word;
        calls += "    " + declaration + " override { unfaked(\"" + name + "\"); }\n";
    }
    return calls;
}

// Writes the unfaked calls of the 1516-2010 RTI ambassador of the RTI installation into path.
inline bool writeUnfakedCalls1516e(const std::string& rti, const std::string& path)
{
    const std::string calls = unfakedCalls(rti + "/include/rti1516e/RTI/RTIambassador.h");
    std::ofstream out(path);
    out << calls;
    return !calls.empty() && out.good();
}
