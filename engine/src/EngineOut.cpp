#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Line-buffered, so that each line reaches the file as the simulation writes it.
FILE* openOut()
{
    const char* dir = std::getenv("BRINDLEX_DIR");
    std::string path = std::string(dir && *dir ? dir : ".") + "/sim_out.txt";
    FILE* out = std::fopen(path.c_str(), "w");
    if (out)
        std::setvbuf(out, nullptr, _IOLBF, BUFSIZ);
    return out;
}

} // namespace

FILE* fout = openOut();
