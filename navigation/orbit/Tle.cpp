/*
 * Decodes a two-line element set by fixed columns into the fields of a cTle. The constructor first
 * checks both lines for length and line number, then reads each field through a LineReader, which
 * throws a cPropagationException naming the line and column at the first malformed field. A wrong
 * checksum does not stop the reading: it becomes a warning kept with the object. The length check
 * has to come first, because the column access behind the field readers does no bounds check.
 */
#include "navigation/orbit/Tle.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "navigation/orbit/KitException.h"

namespace {

// Also the shortest line accepted, so a line without its checksum digit can still be read.
constexpr std::size_t kElementColumns = 68;  // the checksum digit is column 69

std::string trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One element line: its fields by 1-based columns, refusals naming the line and column.
class LineReader {
public:
    // The reader keeps references to the line and the name, so both must outlive it.
    LineReader(const std::string& line, int number, const std::string& satName)
        : m_line(line), m_number(number), m_satName(satName)
    {
    }

    [[noreturn]] void refuse(std::size_t column, const std::string& why) const
    {
        throw cPropagationException(m_satName, std::numeric_limits<double>::quiet_NaN(),
                                    "line " + std::to_string(m_number) + ", column " +
                                        std::to_string(column) + ": " + why);
    }

    // Digits in the columns, leading blanks allowed; at least one digit unless blank is allowed.
    int integer(std::size_t from, std::size_t to, bool blankIsZero = false) const
    {
        std::size_t c = from;
        while (c <= to && at(c) == ' ')
            ++c;
        // Every column is blank: refused unless the caller accepts a blank field as 0.
        if (c > to) {
            if (!blankIsZero)
                refuse(from, "a number is missing");
            return 0;
        }
        int value = 0;
        for (; c <= to; ++c) {
            if (!isDigit(at(c)))
                refuse(c, std::string("'") + at(c) + "' where a digit stands");
            // The widest field read this way has 7 digits, so the value stays far within an int. A
            // blank after the first digit is refused like any other non-digit.
            value = value * 10 + (at(c) - '0');
        }
        return value;
    }

    // A decimal number right or left within its columns: an optional sign, digits and at
    // most one point.
    double decimal(std::size_t from, std::size_t to) const
    {
        std::size_t first = from;
        while (first <= to && at(first) == ' ')
            ++first;
        std::size_t last = to;
        while (last > first && at(last) == ' ')
            --last;
        if (first > to)
            refuse(from, "a number is missing");
        std::string text;
        std::size_t c = first;
        // A plus sign is dropped rather than copied, since from_chars does not accept one.
        if (at(c) == '-' || at(c) == '+') {
            if (at(c) == '-')
                text += '-';
            ++c;
        }
        bool digits = false, point = false;
        for (; c <= last; ++c) {
            // A second point falls through to the digit test and is refused there.
            if (at(c) == '.' && !point) {
                point = true;
                text += '.';
                continue;
            }
            if (!isDigit(at(c)))
                refuse(c, std::string("'") + at(c) + "' where a digit stands");
            digits = true;
            text += at(c);
        }
        // Catches a lone sign or point, which the loop above lets pass.
        if (!digits)
            refuse(first, "a number is missing");
        double value = 0.0;
        // The text holds only an optional minus, digits and at most one point by now, so the
        // conversion's result is not checked. from_chars ignores the locale and takes the point as
        // the decimal separator everywhere.
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }

    // An implied-decimal number with a one-digit exponent, as " 66816-4" for 0.66816e-4: a sign
    // column, the mantissa's columns and the exponent's sign and digit.
    double impliedDecimal(std::size_t from, std::size_t to) const
    {
        const char sign = at(from);
        if (sign != ' ' && sign != '-' && sign != '+')
            refuse(from, std::string("'") + sign + "' where a sign stands");
        // The last two columns are the exponent's sign and digit. For columns 54 to 61 the sign is
        // in 54, the mantissa in 55 to 59, the exponent in 60 and 61.
        const std::size_t mantissaEnd = to - 2;
        const int mantissa = integer(from + 1, mantissaEnd);
        const char exponentSign = at(to - 1);
        if (exponentSign != ' ' && exponentSign != '-' && exponentSign != '+')
            refuse(to - 1, std::string("'") + exponentSign + "' where the exponent's sign stands");
        const int exponent = integer(to, to);
        // The difference is the mantissa's digit count, as from is the sign column. " 66816-4"
        // gives 66816 / 10^5 * 10^-4 = 0.000066816.
        const double scale = std::pow(10.0, static_cast<double>(mantissaEnd - from));
        const double value = mantissa / scale * std::pow(10.0, exponentSign == '-' ? -exponent : exponent);
        return sign == '-' ? -value : value;
    }

    // Digits after an implied leading point.
    double fraction(std::size_t from, std::size_t to) const
    {
        // Seven columns "0006703" give 6703 / 10^7 = 0.0006703, so the result is at least 0 and
        // below 1.
        return integer(from, to) / std::pow(10.0, static_cast<double>(to - from + 1));
    }

    std::string text(std::size_t from, std::size_t to) const
    {
        return trimmed(m_line.substr(from - 1, to - from + 1));
    }

    // The checksum's warning, or nothing when it matches or the line has no checksum digit.
    std::string checksumWarning() const
    {
        // The size is tested first because column 69 may not exist.
        if (m_line.size() <= kElementColumns || !isDigit(at(kElementColumns + 1)))
            return std::string();
        int sum = 0;
        for (std::size_t c = 1; c <= kElementColumns; ++c) {
            if (isDigit(at(c)))
                sum += at(c) - '0';
            else if (at(c) == '-')
                ++sum;
        }
        const int found = at(kElementColumns + 1) - '0';
        if (sum % 10 == found)
            return std::string();
        return "Line " + std::to_string(m_number) + ": checksum " + std::to_string(sum % 10) +
               " expected, " + std::to_string(found) + " found";
    }

private:
    // Column 1 is index 0. The caller must keep the column within the line: checkStart ensures 68
    // columns.
    char at(std::size_t column) const { return m_line[column - 1]; }

    const std::string& m_line;
    int m_number;
    const std::string& m_satName;
};

void checkStart(const std::string& line, int number, const std::string& satName)
{
    const LineReader reader(line, number, satName);
    // Must precede the look at the first two characters, which an empty line lacks. The column
    // reported is the first one missing.
    if (line.size() < kElementColumns)
        reader.refuse(line.size() + 1, "the line ends before column " +
                                           std::to_string(kElementColumns));
    if (line[0] != static_cast<char>('0' + number) || line[1] != ' ')
        reader.refuse(1, "the line does not start with \"" + std::to_string(number) + " \"");
}

} // namespace

cTle::cTle(std::string nameLine, std::string line1, std::string line2)
    : m_name(trimmed(nameLine)), m_line1(std::move(line1)), m_line2(std::move(line2))
{
    checkStart(m_line1, 1, m_name);
    checkStart(m_line2, 2, m_name);
    // The readers refer to the members, not to the parameters, whose text has been moved away.
    const LineReader one(m_line1, 1, m_name);
    const LineReader two(m_line2, 2, m_name);

    m_catalogueNumber = one.integer(3, 7);
    m_designator = one.text(10, 17);
    const int year = one.integer(19, 20);
    // Two-digit years turn at 57: 56 becomes 2056, 57 becomes 1957.
    m_epochYear = year < 57 ? 2000 + year : 1900 + year;
    m_epochDay = one.decimal(21, 32);
    m_meanMotionDot = one.decimal(34, 43);
    m_meanMotionDotDot = one.impliedDecimal(45, 52);
    m_bStar = one.impliedDecimal(54, 61);

    // Guards against lines of two different satellites being paired. The numbers are compared as
    // values, so leading blanks and leading zeros are equal.
    if (two.integer(3, 7) != m_catalogueNumber)
        two.refuse(3, "the catalogue number differs from line 1's");
    m_inclination = two.decimal(9, 16);
    if (!(m_inclination >= 0.0 && m_inclination <= 180.0))
        two.refuse(9, "the inclination is not between 0 and 180 degrees");
    m_raan = two.decimal(18, 25);
    m_eccentricity = two.fraction(27, 33);
    m_argPerigee = two.decimal(35, 42);
    m_meanAnomaly = two.decimal(44, 51);
    m_meanMotion = two.decimal(53, 63);
    // The one field that may be blank; it then reads as 0.
    m_revolutionAtEpoch = two.integer(64, 68, true);

    for (const LineReader* reader : {&one, &two}) {
        std::string warning = reader->checksumWarning();
        if (!warning.empty())
            m_warnings.push_back(std::move(warning));
    }
}
