/*
 * Reads the server's reply into two integers and turns them into a text for the user.
 * readVersionReply splits the reply at its first TAB and answers zeros instead of failing; the two
 * message functions compare the result with the program's own numbers, version before release.
 * announcesNews judges a text by its wording alone.
 */
#include "app/shell/VersionCheck.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

namespace {

constexpr size_t kMinimumBody = 10;

std::string_view trimmedFront(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

int readVersion(std::string_view text)
{
    text = trimmedFront(text);
    double value = 0.0;
    // from_chars does not skip blanks, hence the trimming, and it stops at the first character
    // outside the number: "6.3b" gives 6.3.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return 0;
    const double tenths = std::floor(value * 10.0 + 0.5);
    // from_chars also accepts "inf" and "nan", and converting a double outside int's range is
    // undefined, so these give 0.
    return std::isfinite(tenths) && tenths >= INT_MIN && tenths <= INT_MAX ? int(tenths) : 0;
}

int readRelease(std::string_view text)
{
    text = trimmedFront(text);
    int value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return 0;
    return value;
}

} // namespace

ServerVersion readVersionReply(const char* body, size_t size)
{
    if (!body || size < kMinimumBody)
        return {};
    const std::string_view text(body, std::min(size, kVersionReplyRead));
    const size_t tab = text.find('\t');
    if (tab == std::string_view::npos)
        return {};
    return {readVersion(text.substr(0, tab)), readRelease(text.substr(tab + 1))};
}

const char* quietVersionText(ServerVersion server)
{
    if (server.version > kProgramVersion)
        return "A new version is available!";
    if (server.version < kProgramVersion || server.release < kProgramRelease)
        return "";
    // The versions are equal here: with the program at 62 release 17, a server at 62 release 18
    // gets this text.
    if (server.release > kProgramRelease)
        return "A new update is available!";
    return "The product is up to date.";
}

std::string versionMessage(ServerVersion server, const VersionSites& sites)
{
    if (server.version < kProgramVersion)
        return "This version is not released yet";
    if (server.version > kProgramVersion)
        return "A new version is available!\nContact Quarrymoor to download it\nat " + sites.salesMail;
    if (server.release > kProgramRelease)
        return "A new update is available!\nVisit " + sites.productSite + " to upgrade.";
    if (server.release < kProgramRelease)
        return "";
    return "The product is up to date.";
}

bool announcesNews(const std::string& text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // The letters count anywhere in the text, so rewording a quiet answer can change the result.
    return lower.find("new") != std::string::npos;
}
