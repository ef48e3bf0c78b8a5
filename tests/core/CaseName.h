#pragma once

#include <string>

// The test name of a parameterised case: its name, blanks turned into underscores.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    }
};
