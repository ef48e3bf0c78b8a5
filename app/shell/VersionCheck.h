#pragma once

// The online version check without the network: the version page's reply read as the newest
// version and release, and the answers that compare them with the program's own.

#include <cstddef>
#include <string>

#include "core/ProgramVersion.h"

// The program's release 17 of its version.
inline constexpr int kProgramRelease = 17;
// The version as the check compares it: ten times 6.2.
inline constexpr int kProgramVersion = kProgramMajor * 10 + kProgramMinor;

// Where the check and the about box's links go.
struct VersionSites {
    std::string versionPage = "http://www.brindlex.example/version.txt";
    std::string makerSite = "http://www.quarrymoor.example";
    std::string productSite = "http://www.brindlex.example";
    std::string salesMail = "sales@quarrymoor.example";
    // How long the request may take before it counts as failed.
    int timeoutMs = 5000;
};

// The newest version (ten times the version, 63 for 6.3) and release the version page names.
struct ServerVersion {
    int version = 0;
    int release = 0;
};

// How much of the reply the check reads.
inline constexpr size_t kVersionReplyRead = 20;

// The reply is "<version>\t<release>": a body shorter than 10 bytes names version 0 release 0.
// Only its first kVersionReplyRead bytes are read: without a TAB among them both are 0, and a part that is not
// a number in range counts as 0. The version is rounded half up: 6.25 gives 63.
ServerVersion readVersionReply(const char* body, size_t size);

// The quiet answer: "" when there is nothing to tell.
const char* quietVersionText(ServerVersion server);
// The answer of the menu command; "" when nothing is shown.
std::string versionMessage(ServerVersion server, const VersionSites& sites);

inline constexpr const char* kVersionChecker = "Version Checker";
inline constexpr const char* kNoInternet = "Cannot access Internet";

// Whether a quiet answer announces something new ("new" in any letter case).
bool announcesNews(const std::string& text);
