/*
 * Turns the command line into a StartupOptions. parseCommandLine resets the options, splits the
 * line at blanks and walks the tokens once: /c and /l take names from the tokens after them
 * through takeName, while the other options set one flag each from a table. A refused name makes
 * the result false but doesn't stop the reading.
 */
#include "app/shell/StartupOptions.h"

#include <cstring>
#include <memory>

#include "core/Str.h"

StartupOptions startupOptions;

namespace {

constexpr const char* kUsage[] = {
    "[/c db tp]  // to create a db database base on template",
    "[/l db]     // to load a given db database",
    "[/g]        // to force generate code",
    "[/b]        // to force build the engine",
    "[/s]        // to load the associated engine",
    "[/ro]       // to enable the read-only mode",
    "[/nosplash] // start without splash window",
    "[/x]        // to force exit",
};

bool takeName(const char* token, char (&field)[StartupOptions::kNameSize], FILE* out)
{
    // The field needs room for the closing zero, so 255 characters fit and 256 are refused with
    // the field untouched.
    if (std::strlen(token) >= StartupOptions::kNameSize) {
        std::fprintf(out, "Name too long (more than %d characters): %.40s...\n",
                     StartupOptions::kNameSize - 1, token);
        return false;
    }
    std::strcpy(field, token);
    strReplaceChar('\\', '/', field);
    return true;
}

} // namespace

bool parseCommandLine(const char* line, StartupOptions& options, FILE* out)
{
    options = StartupOptions{};
    std::unique_ptr<FArray<char>> tokens(strExplode(line, ' '));
    const int count = tokens->nbElem();
    // Past the last token this yields null, so a closing "/l" without a name sets its flag and
    // leaves dbName empty.
    auto token = [&](int i) -> const char* { return i < count ? (*tokens)[i] : nullptr; };
    const struct {
        const char* name;
        uint8_t StartupOptions::*flag;
    } flags[] = {
        {"/g", &StartupOptions::generateCode},  {"/b", &StartupOptions::buildEngine},
        {"/s", &StartupOptions::startEngine},   {"/ro", &StartupOptions::readOnly},
        {"/nosplash", &StartupOptions::noSplash}, {"/no-splash", &StartupOptions::noSplash},
        {"/x", &StartupOptions::exitWhenDone},
    };
    bool ok = true;
    for (int i = 0; i < count;) {
        const char* word = token(i);
        if (!std::strcmp(word, "/c") || !std::strcmp(word, "/l")) {
            const bool create = word[1] == 'c';
            (create ? options.createDatabase : options.loadDatabase) = 1;
            if (const char* name = token(i + 1))
                ok = takeName(name, options.dbName, out) && ok;
            i += 2;
            const char* templ = create ? token(i) : nullptr;
            // The template is optional, and a leading '/' marks the next option instead. In "/c
            // plane base /g" the index goes 0, 2, 3 and then reads /g; in "/c plane /g" no
            // template is taken.
            if (templ && templ[0] != '/') {
                ok = takeName(templ, options.templateName, out) && ok;
                ++i;
            }
            continue;
        }
        if (!std::strcmp(word, "/?"))
            for (const char* usage : kUsage)
                std::fprintf(out, "%s\n", usage);
        // A word that matches no entry sets nothing and is passed over without a message.
        for (const auto& option : flags)
            if (!std::strcmp(word, option.name))
                options.*option.flag = 1;
        ++i;
    }
    return ok;
}
