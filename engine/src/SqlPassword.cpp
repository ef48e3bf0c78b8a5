// The SQL password of a generated simulation, asked for at run time: it is never written into
// the generated code, the command line or a log.

#include <cstdlib>
#include <string>

#include "database/SqlPasswords.h"
#include "engine/qx_world.h"

namespace brx_engine {

const char* sqlPassword(const char* host, const char* user)
{
    static std::string password;
    if (const char* given = std::getenv("BRINDLEX_SQL_PASSWORD"))
        password = given;
    else
        password = storedSqlPassword(host, user);
    return password.c_str();
}

} // namespace brx_engine
