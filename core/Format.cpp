/*
 * Turns numbers, times, dates, angles, colours and coordinates into short texts and parses such
 * texts back. The functions that build a text fill a PoolText over a buffer from strGetNew and
 * return that buffer, so the caller frees nothing. Most parsers work on string views cut from the
 * caller's text and end in leadingNumber, which yields 0 rather than an error. All float-to-int
 * conversions go through truncated. The one piece of mutable state shared between calls is
 * decimalDegrees, set by setDecimalDegrees and read by angleText, so that switch must be set
 * before a coordinate is formatted.
 */
#include "core/Format.h"

#include "core/Angles.h"
#include "core/CharClass.h"
#include "core/Str.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

int decimalDegrees = 0;

std::string_view view(const char* text)
{
    // A string_view must not be built from a null pointer, so null becomes the empty text here.
    return text ? std::string_view(text) : std::string_view();
}

// A number truncated towards zero into the int range (NaN gives 0), so that no
// float-to-integer conversion can overflow.
int truncated(double v)
{
    if (std::isnan(v))
        return 0;
    // Both int limits are exact as doubles, so the clamped value always fits: 1e12 and infinity
    // give INT_MAX.
    return static_cast<int>(std::clamp(std::trunc(v), double(INT_MIN), double(INT_MAX)));
}

// A pool text of at most size characters, filled piece by piece; what does not fit is cut.
class PoolText {
public:
    // The class does not own the buffer and has no destructor, so the text outlives this object.
    // The size must not be negative, because it is cast to an unsigned type.
    explicit PoolText(int size) : buffer_(strGetNew(size)), capacity_(static_cast<std::size_t>(size)) {}

    PoolText& add(std::string_view text)
    {
        // length_ never exceeds capacity_, so this unsigned subtraction cannot wrap; once the text
        // is full it gives 0 and later pieces are dropped.
        const std::size_t n = std::min(text.size(), capacity_ - length_);
        if (n > 0)
            std::memcpy(buffer_ + length_, text.data(), n);
        length_ += n;
        return *this;
    }

    PoolText& add(char c) { return add(std::string_view(&c, 1)); }

    // As "%0<width>d".
    PoolText& addInt(int value, int width = 0)
    {
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        std::string_view text(digits, static_cast<std::size_t>(end - digits));
        // The sign goes before the padding and counts towards the width: -5 with width 3 adds '-',
        // then one '0', then "5", giving "-05".
        if (value < 0) {
            add('-');
            text.remove_prefix(1);
            --width;
        }
        for (int pad = width - static_cast<int>(text.size()); pad > 0; --pad)
            add('0');
        return add(text);
    }

    // As "%.<precision>f".
    PoolText& addFixed(double value, int precision)
    {
        // The largest double has 309 digits before the point, so 400 characters leave ample room
        // for the sign, the point and the few decimals used here.
        char digits[400];
        const char* end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision).ptr;
        return add(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }

    char* text()
    {
        // In a full text the zero lands at index capacity_, so the buffer needs room for one
        // character more than the requested size.
        buffer_[length_] = 0;
        return buffer_;
    }

private:
    char* buffer_;
    std::size_t capacity_;
    std::size_t length_ = 0;
};

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isAsciiSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isAsciiSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The number at the start of the text after white space and an optional '+', as atoi and
// atof read it in the "C" locale; 0 when there is none.
template <class T>
T leadingNumber(std::string_view text)
{
    while (!text.empty() && isAsciiSpace(text.front()))
        text.remove_prefix(1);
    // from_chars accepts a leading '-' but neither white space nor '+', so both are removed first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // from_chars leaves value untouched when it fails, so a text without a number, or with one out
    // of range, gives 0.
    T value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

int leadingInt(std::string_view text)
{
    return leadingNumber<int>(text);
}

double leadingDouble(std::string_view text)
{
    return leadingNumber<double>(text);
}

bool hasDigitsAndSeparators(const char* text, std::size_t length, char separator, int digits)
{
    // The length is tested first so that positions 2 and 5 exist when they are read. With two
    // separators in 8 characters, a count of 6 digits means that every other character is a digit.
    return text && std::strlen(text) == length && text[2] == separator && text[5] == separator
           && strCountDigits(text) == digits;
}

char* angleText(double value, int forceDms, char positive, char negative, int degreeWidth)
{
    PoolText text(50);
    if (decimalDegrees && !forceDms)
        return text.addFixed(value, 6).text();
    // Each part keeps the sign of value, and the letter alone shows it in the result. For -33.5
    // the degrees are -33 and the minutes -30; their absolute values give "S33:30:0.000".
    const double degrees = std::trunc(value);
    const double minutesPart = (value - degrees) * 60.0;
    const double minutes = std::trunc(minutesPart);
    const double seconds = std::fabs((minutesPart - minutes) * 60.0);
    return text.add(value > 0.0 ? positive : negative)
        .addInt(std::abs(truncated(degrees)), degreeWidth)
        .add(':')
        .addInt(std::abs(truncated(minutes)), 2)
        .add(':')
        .addFixed(seconds, 3)
        .text();
}

} // namespace

char* timeToText(int hours, short minutes, float seconds)
{
    int h = hours;
    PoolText text(30);
    // Exactly 24 hours stays "24:00:00". 800 hours are 33 days and 8 hours, and as 33 is above 30
    // the text becomes "1m/3d-08:00:00"; exactly 30 days still prints as "30d-".
    if (h > 24) {
        int days = h / 24;
        h %= 24;
        if (days > 30) {
            text.addInt(days / 30).add('m').add('/');
            days %= 30;
        }
        text.addInt(days).add("d-");
    }
    return text.addInt(h, 2).add(':').addInt(minutes, 2).add(':').addInt(truncated(seconds), 2).text();
}

char* secondsToText(float seconds)
{
    // The small addition keeps a quotient that rounding left just under a whole number from losing
    // a unit. Minutes come from what the hours leave: 3661 seconds give 1 hour, 1 minute and a
    // rest of 1.
    const int hours = truncated((seconds + 1e-7) / 3600.0);
    const int minutes = truncated((seconds - 3600.0 * hours + 1e-7) / 60.0);
    const float rest = static_cast<float>(seconds - 3600.0 * hours - 60.0 * minutes);
    return timeToText(hours, static_cast<short>(minutes), rest);
}

char* durationText(float seconds)
{
    int s = truncated(seconds);
    int m = 0;
    int h = 0;
    // A negative duration passes neither test and is not split: -90 prints as "-90s".
    if (s >= 60) {
        m = s / 60;
        s %= 60;
    }
    if (m >= 60) {
        h = m / 60;
        m %= 60;
    }
    PoolText text(20);
    if (h != 0)
        text.addInt(h).add('h');
    if (m != 0)
        text.addInt(m).add('m');
    if (s != 0 || (h == 0 && m == 0))
        text.addInt(s).add('s');
    return text.text();
}

bool isTimeText(const char* text)
{
    return hasDigitsAndSeparators(text, 8, ':', 6);
}

bool isDateText(const char* text)
{
    return hasDigitsAndSeparators(text, 10, '/', 8);
}

bool isIntText(const char* text)
{
    if (!text)
        return false;
    return std::all_of(text, text + std::strlen(text), isAsciiDigit);
}

int textToInt(const char* text)
{
    if (!isIntText(text))
        return -1;
    const std::string_view digits(text);
    int value = 0;
    // The empty text passes isIntText but is not a range error here, so it gives 0. A number too
    // large for int, such as 2147483648, gives -1.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc::result_out_of_range)
        return -1;
    return value;
}

float parseTime(const char* text, short& hours, short& minutes, float& seconds)
{
    // The parts are set before the test, so a refused text never leaves the caller's old values in
    // them.
    hours = -1;
    minutes = -1;
    seconds = -1.0f;
    if (!isTimeText(text))
        return -1.0f;
    const std::string_view t(text);
    hours = static_cast<short>(leadingInt(t.substr(0, 2)));
    minutes = static_cast<short>(leadingInt(t.substr(3, 2)));
    seconds = leadingNumber<float>(t.substr(6));
    // "01:30:15" gives 3600 + 1800 + 15 = 5415.
    return hours * 3600.0f + minutes * 60.0f + seconds;
}

float parseTimeSeconds(const char* text)
{
    short hours = 0;
    short minutes = 0;
    float seconds = 0.0f;
    return parseTime(text, hours, minutes, seconds);
}

int parseDateDays(const char* text, short& year, short& month, short& day)
{
    year = -1;
    month = -1;
    day = -1;
    if (!isDateText(text))
        return -1;
    const std::string_view t(text);
    day = static_cast<short>(leadingInt(t.substr(0, 2)));
    month = static_cast<short>(leadingInt(t.substr(3, 2)));
    year = static_cast<short>(leadingInt(t.substr(6)));
    // Years and months count with average lengths, so the result is no exact calendar count.
    // 01/03/2000 gives 36524.219 + 59.061 + 1 = 36584.28, which the next step rounds to 36584.
    const double days = (year - 1900) * 365.2421897 + (month - 1) * 29.53059 + day;
    int whole = truncated(days);
    if (days - whole >= 0.5)
        ++whole;
    return whole;
}

const char* monthAbbrev(int month)
{
    static const char* const abbreviations[13] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jly", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 0 && month <= 12 ? abbreviations[month] : "";
}

int monthFromName(const char* text)
{
    static const char* const names[12][2] = {
        {"Jan", "January"}, {"Feb", "February"}, {"Mar", "March"},     {"Apr", "April"},
        {"May", "May"},     {"Jun", "June"},     {"Jul", "July"},      {"Aug", "August"},
        {"Sep", "September"}, {"Oct", "October"}, {"Nov", "November"}, {"Dec", "December"},
    };
    for (int i = 0; i < 12; ++i) {
        if (strSame(text, names[i][0]) || strSame(text, names[i][1]))
            return i + 1;
    }
    return 0;
}

double radToDeg360(double radians)
{
    // One turn is added at most, and none is taken away: -90 degrees become 270, but 400 stays 400
    // and -400 becomes -40. Callers needing 0 to 360 must pass an angle within one turn.
    // degToRad2Pi works the same way.
    const double degrees = radians * kRadToDeg;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

double degToRad2Pi(double degrees)
{
    const double radians = degrees * kDegToRad;
    return radians < 0.0 ? radians + kTwoPi : radians;
}

bool exceedsTwoPi(float angle)
{
    return std::fabs(angle) > kTwoPi;
}

bool isHundredMultiple(float value)
{
    // The first test keeps out 0 and negative multiples, which the remainder alone would accept.
    // 300.7 passes because its integer part is 300.
    return value >= 100.0f && std::fmod(std::trunc(double(value)), 100.0) == 0.0;
}

void setDecimalDegrees(int on)
{
    decimalDegrees = on;
}

char* latToText(double latitude, int forceDms)
{
    return angleText(latitude, forceDms, 'N', 'S', 2);
}

char* lonToText(double longitude, int forceDms)
{
    return angleText(longitude, forceDms, 'E', 'W', 3);
}

namespace {

// "minutes[:seconds]" in degrees, the minutes as an integer.
double minutesValue(std::string_view text)
{
    const std::size_t colon = text.find(':');
    const double seconds = colon == std::string_view::npos ? 0.0 : leadingDouble(text.substr(colon + 1));
    // Without a colon, substr(0, npos) takes the whole text. An empty text gives 0, which
    // parseLatLon relies on for "33.5S", where nothing follows the letter.
    return leadingInt(text.substr(0, colon)) / 60.0 + seconds / 3600.0;
}

// "degrees:minutes[:seconds]", the degrees as an integer.
double dmsValue(std::string_view text)
{
    const std::size_t colon = text.find(':');
    return leadingInt(text.substr(0, colon)) + (colon == std::string_view::npos ? 0.0 : minutesValue(text.substr(colon + 1)));
}

} // namespace

double parseLatLon(const char* text)
{
    const std::string_view t = trimmed(view(text));
    // The first letter found decides the form. Without one, only a leading decimal number is read
    // and its own sign counts.
    const auto letterAt = std::find_if(t.begin(), t.end(), isAsciiLetter);
    if (letterAt == t.end())
        return leadingDouble(t);
    const char letter = *letterAt;
    const double sign = letter == 's' || letter == 'S' || letter == 'w' || letter == 'W' ? -1.0 : 1.0;
    const std::size_t at = static_cast<std::size_t>(letterAt - t.begin());
    std::string_view rest = t.substr(at + 1);
    if (at == 0) {
        // Letter first: degrees:minutes[:seconds], or a decimal value.
        if (rest.find(':') == std::string_view::npos)
            return sign * leadingDouble(rest);
        return sign * dmsValue(rest);
    }
    const std::string_view before = t.substr(0, at);
    // Letter last after degrees:minutes[:seconds].
    if (rest.empty() && before.find(':') != std::string_view::npos)
        return sign * dmsValue(before);
    // Degrees first: degrees, the letter, then [minutes[:seconds]].
    return sign * (leadingDouble(before) + minutesValue(rest));
}

char hexDigit(int value)
{
    if (value < 10)
        return static_cast<char>('0' + value);
    if (value < 15)
        return static_cast<char>('a' + value - 10);
    return 'f';
}

int hexValue(char c)
{
    // The character is not checked: anything but a letter from A to F is taken as a digit, so
    // callers must pass hexadecimal digits.
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - '0';
}

int makeColor(short red, short green, short blue)
{
    // Unmasked, as the sum has always been, in 32-bit unsigned arithmetic: no part overflows.
    const auto bits = static_cast<std::uint32_t>(red) + static_cast<std::uint32_t>(green) * 256u
                      + static_cast<std::uint32_t>(blue) * 65536u;
    return static_cast<int>(bits);
}

void splitColor(int color, short& red, short& green, short& blue)
{
    const auto bits = static_cast<std::uint32_t>(color);
    red = static_cast<short>(bits & 0xFF);
    green = static_cast<short>((bits >> 8) & 0xFF);
    blue = static_cast<short>((bits >> 16) & 0xFF);
}

int rgbToColor(float red, float green, float blue)
{
    // Parts are expected from 0 to 1 and are truncated, not rounded: 0.5 gives 127, which
    // colorToRgb returns as about 0.498.
    return makeColor(static_cast<short>(truncated(red * 255.0f)), static_cast<short>(truncated(green * 255.0f)),
                     static_cast<short>(truncated(blue * 255.0f)));
}

void colorToRgb(int color, float& red, float& green, float& blue)
{
    short r = 0;
    short g = 0;
    short b = 0;
    splitColor(color, r, g, b);
    red = r / 255.0f;
    green = g / 255.0f;
    blue = b / 255.0f;
}

void colorToHex(int color, char* red, char* green, char* blue)
{
    short parts[3] = {0, 0, 0};
    splitColor(color, parts[0], parts[1], parts[2]);
    char* outputs[3] = {red, green, blue};
    // splitColor keeps each part within 0 to 255, so both digits lie in 0 to 15: 128 gives "80".
    for (int i = 0; i < 3; ++i) {
        outputs[i][0] = hexDigit(parts[i] / 16);
        outputs[i][1] = hexDigit(parts[i] % 16);
        outputs[i][2] = 0;
    }
}

int parseColor(const char* text)
{
    std::string_view t = view(text);
    int parts[3] = {0, 0, 0};
    if (t.find(',') == std::string_view::npos) {
        if (!t.empty() && t.front() == '#')
            t.remove_prefix(1);
        // Characters past the end of a short text count as '0'.
        const auto digit = [&](std::size_t i) { return i < t.size() ? hexValue(t[i]) : 0; };
        for (std::size_t i = 0; i < 3; ++i)
            parts[i] = digit(2 * i) * 16 + digit(2 * i + 1);
    } else {
        for (int& part : parts) {
            const std::size_t comma = t.find(',');
            part = leadingInt(t.substr(0, comma));
            // After the last comma the rest becomes empty, so missing parts read as 0: "255,128"
            // has blue 0.
            t = comma == std::string_view::npos ? std::string_view() : t.substr(comma + 1);
        }
    }
    return makeColor(static_cast<short>(parts[0]), static_cast<short>(parts[1]), static_cast<short>(parts[2]));
}

char* intToBinary(int value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    PoolText text(33);
    bool started = false;
    for (int bit = 31; bit >= 0; --bit) {
        const bool one = (bits >> bit) & 1u;
        // Leading zeros are skipped until the first set bit; a negative value has bit 31 set and
        // prints all 32 digits.
        started = started || one;
        if (started)
            text.add(one ? '1' : '0');
    }
    return text.text();
}

int binaryToInt(const char* text)
{
    // The place values of a text of up to 31 digits; longer texts keep their last 32 bits.
    std::uint32_t value = 0;
    for (const char c : view(text))
        value = (value << 1) | (c == '1' ? 1u : 0u);
    return static_cast<int>(value);
}

double trueAirspeed(double speed, double altitudeFeet)
{
    struct Segment {
        double from;
        double slope;
        double offset;
    };
    // The factor F(h) = slope * h + offset of the segment starting at or below h.
    static constexpr Segment segments[] = {
        {35000.0, 0.23, -70700.0 + 71600.0}, {30000.0, 0.15, -53700.0 + 57400.0},
        {25000.0, 0.14, -41000.0 + 45000.0}, {20000.0, 0.13, -30000.0 + 34250.0},
        {15000.0, 0.11, -20550.0 + 25200.0}, {10000.0, 0.09, -12600.0 + 17550.0},
        {5000.0, 0.09, -5850.0 + 10800.0},
    };
    double factor = 0.08 * altitudeFeet + 5000.0;
    for (const Segment& s : segments) {
        if (altitudeFeet >= s.from) {
            factor = s.slope * altitudeFeet + s.offset;
            break;
        }
    }
    // At 10000 ft the factor is 900 + 4950 = 5850, times 0.0002 is 1.17, so a speed of 200 becomes
    // 234.
    return speed * factor * 0.0002;
}

char* ansiCopy(char* buffer, std::string_view text)
{
    // An empty view may hold a null pointer, which memcpy must not receive even for zero bytes.
    if (!text.empty())
        std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = 0;
    return buffer;
}

char* ansiCat(char* buffer, std::string_view text)
{
    // The buffer must already hold a terminated text, since strlen finds where to append; the
    // start of the buffer is returned, not the place of the addition.
    ansiCopy(buffer + std::strlen(buffer), text);
    return buffer;
}
