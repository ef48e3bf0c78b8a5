#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

FILE* openOut()
{
    const char* dir = std::getenv("BRINDLEX_DIR");
    std::string path = std::string(dir && *dir ? dir : ".") + "/sim_out.txt";
    return std::fopen(path.c_str(), "w");
}

} // namespace

FILE* fout = openOut();
