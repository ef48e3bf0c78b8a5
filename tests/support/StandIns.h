#pragma once

// Stand-ins of outside tools: small sh executables that record where and how they were run.

#include <sys/stat.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "core/ShellWords.h"

// The lines of a text, each without its line feed.
inline std::vector<std::string> textLines(const std::string& text)
{
    std::vector<std::string> found;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        found.push_back(text.substr(start, end - start));
    return found;
}

// An executable recording its folder, then its arguments, one a line, into record; asked for a
// C++ library ("cpplib:<name>") it leaves "lib<name>.so" in its folder. Given a waitFor file,
// it first waits up to 10 s for that file to exist, and records "late" when it never did.
inline void writeStandIn(const std::string& path, const std::string& record, const std::string& waitFor = "")
{
    std::string script = "#!/bin/sh\n";
    if (!waitFor.empty())
        script += "n=0; while [ ! -e " + shellQuoted(waitFor) +
                  " ]; do n=$((n+1)); [ $n -gt 200 ] && { echo late > " + shellQuoted(record) +
                  "; exit 1; }; sleep 0.05; done\n";
    script += "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > " + shellQuoted(record) + ".part && mv " +
              shellQuoted(record) + ".part " + shellQuoted(record) + "\n";
    script += "for a in \"$@\"; do case \"$a\" in cpplib:*) : > \"lib${a#cpplib:}.so\";; esac; done\n";
    writeBytes(path, script);
    chmod(path.c_str(), 0755);
}
