// The user's SQL password file, as the workstation and a generated simulation read it.

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "database/SqlPasswords.h"
#include "engine/qx_world.h"

namespace {

using namespace fuzz;

// The entries of a password file as its reader splits them: three fields a line.
size_t entryLines(std::string_view bytes)
{
    std::istringstream fields{std::string(bytes)};
    size_t count = 0;
    for (std::string field; fields >> field;)
        ++count;
    return count % 3 == 0 ? count / 3 : 0;
}

// The input as the user's SQL password file. A password kept beside its entries is found by the
// workstation and the simulation, and once removed again the file holds an entry a line: whole
// when the input is an entry for each of its lines (none for the host and user kept here).
FuzzRead checkPasswords(std::string_view input)
{
    fuzzHome();
    const std::string path = sqlPasswordFile();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    writeBytes(path, input);
    unsetenv("BRINDLEX_SQL_PASSWORD");
    const char* host = "fuzz.host";
    const char* user = "fuzz user";
    const std::string before = storedSqlPassword(host, user);
    if (!storeSqlPassword(host, user, "se cret\n"))
        fuzzFault("passwords", "a password cannot be kept");
    if (storedSqlPassword(host, user) != "se cret\n" || std::string(brx_engine::sqlPassword(host, user)) != "se cret\n")
        fuzzFault("passwords", "the password kept is not found");
    if (!storeSqlPassword(host, user, ""))
        fuzzFault("passwords", "a password cannot be removed");
    if (!storedSqlPassword(host, user).empty())
        fuzzFault("passwords", "a removed password is still found");
    const std::string written = fileBytes(path);
    const size_t kept = entryLines(written);
    if (kept != static_cast<size_t>(std::count(written.begin(), written.end(), '\n')))
        fuzzFault("passwords", "the file written is not an entry a line:\n" + written);
    if (!before.empty())
        return {};
    if (kept != entryLines(input) || kept != static_cast<size_t>(std::count(input.begin(), input.end(), '\n')))
        return {};
    return {true, written};
}

std::string passwordsSeed()
{
    fuzzHome();
    std::remove(sqlPasswordFile().c_str());
    storeSqlPassword("db.example", "fleet", "pass word");
    storeSqlPassword("", "", "x");
    const std::string seed = fileBytes(sqlPasswordFile());
    std::remove(sqlPasswordFile().c_str());
    return seed;
}

}  // namespace

BRX_FUZZ_TARGET(passwords, passwordsSeed) { return checkPasswords(input); }
