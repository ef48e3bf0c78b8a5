/*
 * Reads the SGP4 verification files for the tests and works out the minutes to propagate to. A
 * file that cannot be opened gives no lines and so an empty result, not an error; callers have to
 * check the size.
 */
#include "TestPaths.h"
#include "Verification.h"

#include <charconv>
#include <fstream>
#include <cmath>

namespace {

// Whitespace-separated numbers of a text, read in the "C" form whatever the locale.
std::vector<double> numbers(const std::string& text)
{
    std::vector<double> values;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r'))
            ++i;
        const std::size_t end = text.find_first_of(" \t\r", i);
        const std::size_t last = end == std::string::npos ? text.size() : end;
        if (last > i) {
            double value = 0.0;
            const auto result = std::from_chars(text.data() + i, text.data() + last, value);
            // A token that is not wholly a number ends the reading but keeps the values before it,
            // so text after a row's numbers does no harm.
            if (result.ec != std::errc() || result.ptr != text.data() + last)
                break;
            values.push_back(value);
        }
        i = last;
    }
    return values;
}

std::vector<std::string> lines(const std::string& path)
{
    // Binary mode leaves the CR of a CR LF file in the line on every platform.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

} // namespace

std::string sgp4Fixture(const char* name)
{
    return fixturePath() + "/sgp4/" + name;
}

std::vector<std::pair<int, VerificationSet>> readVerificationSets(const std::string& path)
{
    std::vector<std::pair<int, VerificationSet>> sets;
    const std::vector<std::string> all = lines(path);
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        if (all[i].rfind("1 ", 0) != 0 || all[i + 1].rfind("2 ", 0) != 0)
            continue;
        VerificationSet set;
        set.line1 = all[i];
        set.line2 = all[i + 1];
        // The minutes are optional: unless exactly three numbers follow column 69, they stay 0.
        const std::vector<double> run = numbers(set.line2.size() > 69 ? set.line2.substr(69) : "");
        if (run.size() == 3) {
            set.start = run[0];
            set.stop = run[1];
            set.step = run[2];
        }
        sets.emplace_back(std::stoi(set.line1.substr(2, 5)), set);
        ++i;
    }
    return sets;
}

std::vector<std::pair<int, std::vector<ListedState>>> readListings(const std::string& path)
{
    std::vector<std::pair<int, std::vector<ListedState>>> listings;
    for (const std::string& line : lines(path)) {
        if (line.find("xx") != std::string::npos) {
            // stoi stops at the first character that is no digit, so "5 xx" gives 5.
            listings.emplace_back(std::stoi(line), std::vector<ListedState>());
            continue;
        }
        const std::vector<double> values = numbers(line);
        if (!listings.empty() && values.size() >= 7)
            listings.back().second.push_back(
                {values[0], {values[1], values[2], values[3]}, {values[4], values[5], values[6]}});
    }
    return listings;
}

std::map<int, std::vector<ListedState>> readListedStates(const std::string& path)
{
    std::map<int, std::vector<ListedState>> states;
    for (auto& [number, listing] : readListings(path))
        states.emplace(number, std::move(listing));
    return states;
}

std::vector<double> verificationMinutes(const VerificationSet& set)
{
    std::vector<double> minutes{0.0};
    double t = set.start;
    // The loop adds the step first, so a start other than 0 is moved back by one: start 120, stop
    // 300, step 120 give 0, 120, 240, 300. The step must be positive when stop exceeds start, or
    // the loop never ends.
    if (std::abs(t) > 1.0e-8)
        t -= set.step;
    while (t < set.stop) {
        t += set.step;
        if (t > set.stop)
            t = set.stop;
        minutes.push_back(t);
    }
    return minutes;
}
