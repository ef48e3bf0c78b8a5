/*
 * Reads an SVG drawing with the expat XML parser and turns its elements into the shapes of a set,
 * in flat metres. The two read functions feed bytes to an SvgParser, whose handlers push a frame
 * for an element at its start tag and pop it at its end tag, so that matrix and style pass from
 * parent to child. Vertices gather in one pending list in user units and go through the frame's
 * matrix when the shape is made. A bad value skips one element, while a bad document sets a reason
 * and stops the parse. Shapes collect in a local set that replaces the caller's only when no
 * reason was set, and addLayer then names that set and adds it to the map.
 */
#include "terrain/SvgReader.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <string_view>

#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/TokenFile.h"

namespace {

// A curve adds 16 points after its start, which is already pending. They count against
// kMaxSvgPoints, so a larger number here makes drawings with many curves reach the cap sooner.
constexpr int kCurveSegments = 16;
constexpr int kMaxGroupDepth = 64;
constexpr double kUnitsPerInch = 96.0;

// x' = a x + c y + e, y' = b x + d y + f.
struct Matrix {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;

    // The product applies m first and this matrix second. A parent's matrix therefore stands on
    // the left and the child's own on the right.
    Matrix operator*(const Matrix& m) const
    {
        return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d,
                a * m.e + c * m.f + e, b * m.e + d * m.f + f};
    }
    void apply(double x, double y, double& outX, double& outY) const
    {
        outX = a * x + c * y + e;
        outY = b * x + d * y + f;
    }
    // An exact test against 0: a rotation by 180 degrees leaves a sine of about 1e-16 and so does
    // not count as aligned. Plain moves, scales and the y flip keep b and c at 0.
    bool axisAligned() const { return b == 0.0 && c == 0.0; }
    // How the matrix scales a length, the root of its area factor.
    double scale() const { return std::sqrt(std::abs(a * d - b * c)); }
};

bool isSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Reads the number at pos of SVG number lists: blanks and one comma before it skipped, a sign,
// digits, a fraction and an exponent ("10-20.5.5" holds three numbers). In the "C" form.
bool nextNumber(std::string_view text, size_t& pos, double& value)
{
    // Only one comma is skipped, so "1,,2" fails at its second number, although atEnd skips any
    // run of commas at the end of a list.
    while (pos < text.size() && isSpace(text[pos]))
        ++pos;
    if (pos < text.size() && text[pos] == ',')
        ++pos;
    while (pos < text.size() && isSpace(text[pos]))
        ++pos;
    size_t end = pos;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    const size_t digits = end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    if (end < text.size() && text[end] == '.')
        for (++end; end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]));)
            ++end;
    // At least one digit is needed: a lone sign, "." or "-." is no number, while "5." and ".5"
    // are. An empty rest of the text also leaves here, before text[pos] is read below.
    if (end == digits || (end == digits + 1 && text[digits] == '.'))
        return false;
    // The exponent is taken only when a digit follows it. In "2em" the number ends after the 2 and
    // the "em" is left for the caller.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (exponent < text.size() && std::isdigit(static_cast<unsigned char>(text[exponent]))) {
            while (exponent < text.size() && std::isdigit(static_cast<unsigned char>(text[exponent])))
                ++exponent;
            end = exponent;
        }
    }
    // std::from_chars takes a leading '-' but not a leading '+', so the plus is stepped over.
    const size_t first = text[pos] == '+' ? pos + 1 : pos;
    auto [ptr, ec] = std::from_chars(text.data() + first, text.data() + end, value);
    // A number too large for a double fails here as well. pos moves only on success, so after a
    // failure it still stands at the start of the number.
    if (ec != std::errc() || ptr != text.data() + end || !std::isfinite(value))
        return false;
    pos = end;
    return true;
}

// pos is a copy, so the caller's position stays where it was. A false result promises a character
// after the blanks and commas, which the loops over lists and path data rely on.
bool atEnd(std::string_view text, size_t pos)
{
    while (pos < text.size() && (isSpace(text[pos]) || text[pos] == ','))
        ++pos;
    return pos == text.size();
}

// A length with one of the units px, pt, pc, mm, cm, in (or none) in user units.
bool parseLength(std::string_view text, double& value)
{
    text = trimmed(text);
    size_t pos = 0;
    if (!nextNumber(text, pos, value))
        return false;
    static constexpr std::pair<std::string_view, double> kUnits[] = {
        {"", 1.0},
        {"px", 1.0},
        {"pt", kUnitsPerInch / 72.0},
        {"pc", kUnitsPerInch / 6.0},
        {"mm", kUnitsPerInch / 25.4},
        {"cm", kUnitsPerInch / 2.54},
        {"in", kUnitsPerInch},
    };
    // What follows the number must match a unit exactly, so "50%", "2em" and "10 px" fail. With 96
    // units to the inch, "12pt" gives 12 * 96 / 72 = 16 and "25.4mm" gives 96.
    const std::string_view unit = text.substr(pos);
    for (const auto& [name, factor] : kUnits)
        if (unit == name) {
            value *= factor;
            return true;
        }
    return false;
}

// "none" is -1; #rgb, #rrggbb, rgb(r, g, b) and the basic names as 0x00BBGGRR. Empty for a colour
// this reader does not know (a gradient, currentColor), which keeps the inherited one.
std::optional<int> parseColour(std::string_view text)
{
    text = trimmed(text);
    auto bgr = [](unsigned r, unsigned g, unsigned b) { return static_cast<int>(r | g << 8 | b << 16); };
    if (text == "none")
        return -1;
    if (!text.empty() && text[0] == '#' && (text.size() == 4 || text.size() == 7)) {
        unsigned rgb = 0;
        auto [ptr, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), rgb, 16);
        if (ec != std::errc() || ptr != text.data() + text.size())
            return std::nullopt;
        // One hex digit is doubled by the factor 17: "#f80" gives red 15 * 17 = 255, green 8 * 17
        // = 136 and blue 0, packed as 0x0088FF.
        if (text.size() == 4)
            return bgr((rgb >> 8 & 0xF) * 17, (rgb >> 4 & 0xF) * 17, (rgb & 0xF) * 17);
        return bgr(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
    }
    // The 5 characters taken off are "rgb(" and ")". Percentages fail, because the '%' left after
    // the first number is not the start of another.
    if (text.starts_with("rgb(") && text.ends_with(")")) {
        const std::string_view list = text.substr(4, text.size() - 5);
        size_t pos = 0;
        double r = 0.0, g = 0.0, b = 0.0;
        if (!nextNumber(list, pos, r) || !nextNumber(list, pos, g) || !nextNumber(list, pos, b) || !atEnd(list, pos))
            return std::nullopt;
        auto channel = [](double v) { return static_cast<unsigned>(std::clamp(std::round(v), 0.0, 255.0)); };
        return bgr(channel(r), channel(g), channel(b));
    }
    // The values have red in the lowest byte, so red is 0x0000FF and blue 0xFF0000, the reverse of
    // the usual hex notation. Names match in lower case only.
    static constexpr std::pair<std::string_view, int> kNames[] = {
        {"black", 0x000000},  {"white", 0xFFFFFF}, {"red", 0x0000FF},    {"lime", 0x00FF00},
        {"green", 0x008000},  {"blue", 0xFF0000},  {"yellow", 0x00FFFF}, {"cyan", 0xFFFF00},
        {"aqua", 0xFFFF00},   {"magenta", 0xFF00FF}, {"fuchsia", 0xFF00FF}, {"gray", 0x808080},
        {"grey", 0x808080},   {"silver", 0xC0C0C0}, {"maroon", 0x000080}, {"olive", 0x008080},
        {"navy", 0x800000},   {"purple", 0x800080}, {"teal", 0x808000},   {"orange", 0x00A5FF},
    };
    for (const auto& [name, colour] : kNames)
        if (text == name)
            return colour;
    return std::nullopt;
}

// Drops a namespace prefix: "svg:rect" becomes "rect" and "xlink:href" becomes "href". The parser
// is created without namespace handling, so names arrive with their prefixes.
std::string_view localName(const char* name)
{
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// Whether an image's href names a file inside the SVG's folder.
bool staysInFolder(std::string_view href)
{
    // The colon rules out drive letters and links with a scheme such as "http:" or "data:".
    if (href.empty() || href.front() == '/' || href.front() == '\\' || href.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    // Each part between slashes is compared as a whole, so "a/../b.png" is turned down but
    // "..b.png" is not. The last part ends at size(), which sets start to size() + 1 and ends the
    // loop.
    while (start <= href.size()) {
        size_t end = href.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = href.size();
        if (href.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// What an element passes to its children.
struct Frame {
    Matrix matrix;
    // With no style at all a shape has no outline and a black fill, which are SVG's initial
    // values.
    int stroke = -1;
    int fill = 0;
    // Already scaled by the matrix when it is set, unlike fontSize, which stays in user units
    // until a text is placed.
    float strokeWidth = 1.0f;
    double fontSize = 16.0;
    // Inside defs and the like, or below an element that was skipped: nothing is drawn.
    bool drawn = true;
    // The open g elements around this one. The count is part of the copied frame, so it falls back
    // by itself when a group ends.
    int groups = 0;
};

// Reads one document into one set. The handlers get this object's address as user data, so it must
// stay in place while parsing, and copying is deleted. After a failure the set may hold the shapes
// read so far, so callers pass one they can throw away.
class SvgParser {
public:
    SvgParser(const std::string& path, double x, double y, SvgMapSet& set)
        : path_(path), folder_(hasDir(path.c_str()) ? dirOfPath(path.c_str()) : ""), x_(x), y_(y), set_(set),
          parser_(XML_ParserCreate(nullptr))
    {
        // A constructor has no result to return, so a parser that could not be created is reported
        // by the first feed.
        if (!parser_)
            return;
        // The handlers are lambdas without captures, since expat takes plain C function pointers.
        // They get back to the object through this user data.
        XML_SetUserData(parser_, this);
        XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
        XML_SetStartDoctypeDeclHandler(parser_, [](void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
            static_cast<SvgParser*>(self)->refuse("a DOCTYPE is not read (no DTD or entity is expanded)");
        });
        XML_SetEntityDeclHandler(parser_, [](void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                             const XML_Char*, const XML_Char*, const XML_Char*) {
            static_cast<SvgParser*>(self)->refuse("an entity declaration is not read");
        });
        XML_SetExternalEntityRefHandler(parser_, [](XML_Parser parser, const XML_Char*, const XML_Char*,
                                                    const XML_Char*, const XML_Char*) {
            static_cast<SvgParser*>(XML_GetUserData(parser))->refuse("an external entity is not read");
            return int{XML_STATUS_ERROR};
        });
        XML_SetElementHandler(
            parser_,
            [](void* self, const XML_Char* name, const XML_Char** atts) {
                static_cast<SvgParser*>(self)->start(name, atts);
            },
            [](void* self, const XML_Char*) { static_cast<SvgParser*>(self)->end(); });
        XML_SetCharacterDataHandler(parser_, [](void* self, const XML_Char* text, int length) {
            static_cast<SvgParser*>(self)->characters(text, length);
        });
    }
    ~SvgParser() { XML_ParserFree(parser_); }
    SvgParser(const SvgParser&) = delete;
    SvgParser& operator=(const SvgParser&) = delete;

    // Parses the next bytes (the last ones with final); false once the document is refused.
    bool feed(const char* bytes, size_t size, bool final)
    {
        if (!parser_) {
            reason_ = "out of memory";
            return false;
        }
        // With final set the loop runs even for 0 bytes, because expat must be told that the
        // document has ended. Without that call an unclosed element at the end would go unnoticed.
        while (reason_.empty() && (size > 0 || final)) {
            // XML_Parse takes its length as an int, so a large buffer goes in pieces of at most 1
            // MiB. Only the piece that empties the buffer is marked as the last.
            const int chunk = static_cast<int>(std::min<size_t>(size, 1 << 20));
            const bool last = final && static_cast<size_t>(chunk) == size;
            // After refuse has stopped the parser, XML_Parse reports an error too. The test for an
            // empty reason keeps the refusal's own text from being replaced by expat's message
            // about an aborted parse.
            if (XML_Parse(parser_, bytes, chunk, last) != XML_STATUS_OK && reason_.empty())
                reason_ = std::string(XML_ErrorString(XML_GetErrorCode(parser_))) + " at line "
                          + std::to_string(XML_GetCurrentLineNumber(parser_));
            bytes += chunk;
            size -= static_cast<size_t>(chunk);
            if (last)
                break;
        }
        if (reason_.empty() && final && !rooted_)
            reason_ = "the document holds no svg element";
        return reason_.empty();
    }
    const std::string& reason() const { return reason_; }

private:
    // Ends the whole document, where skip drops one element. The first reason stays. Expat may
    // still deliver an end tag after the stop, so callers return at once and end() copes with an
    // empty stack.
    void refuse(std::string why)
    {
        if (reason_.empty())
            reason_ = std::move(why) + " at line " + std::to_string(XML_GetCurrentLineNumber(parser_));
        XML_StopParser(parser_, XML_FALSE);
    }

    // Logs the element as skipped; its children are not drawn either.
    void skip(const char* element, const char* what, const char* problem = "is not a number")
    {
        guiLogPrintf("%s:%lu: %s of a %s %s: the element is skipped\n", path_.c_str(),
                     static_cast<unsigned long>(XML_GetCurrentLineNumber(parser_)), what, element, problem);
        // The mark sits on the element's own frame, which its children copy and its end tag pops.
        // The siblings after it are drawn again.
        frames_.back().drawn = false;
    }

    const char* attribute(const char* name) const
    {
        // expat gives the attributes as name, value, name, value and a null at the end. They
        // belong to expat and last only for the start handler, so this and what calls it must run
        // inside start().
        for (const XML_Char** a = atts_; a[0]; a += 2)
            if (localName(a[0]) == name)
                return a[1];
        return nullptr;
    }

    // The value of a presentation property: the style attribute's, else the attribute's.
    std::optional<std::string_view> property(std::string_view name) const
    {
        if (const char* style = attribute("style")) {
            std::string_view rest = style;
            std::optional<std::string_view> found;
            while (!rest.empty()) {
                const size_t semicolon = std::min(rest.find(';'), rest.size());
                const std::string_view item = rest.substr(0, semicolon);
                const size_t colon = item.find(':');
                // The loop runs on after a match, so the last declaration wins:
                // "fill:red;fill:blue" gives blue. Only the first colon splits an item, so a value
                // may hold colons of its own.
                if (colon != std::string_view::npos && trimmed(item.substr(0, colon)) == name)
                    found = trimmed(item.substr(colon + 1));
                rest.remove_prefix(std::min(semicolon + 1, rest.size()));
            }
            if (found)
                return found;
        }
        // The returned view points into expat's attribute text, not into this local string, which
        // serves only the lookup.
        const std::string plain(name);
        if (const char* value = attribute(plain.c_str()))
            return std::string_view(value);
        return std::nullopt;
    }

    // A length attribute, 0 when absent; false when it is no number.
    // A length attribute, 0 when absent; false when it is no number. With first, the first of a
    // list of lengths.
    bool length(const char* name, double& value, bool first) const
    {
        const char* text = attribute(name);
        value = 0.0;
        if (!text)
            return true;
        std::string_view shown = trimmed(text);
        // For "10 20 30" only the "10" is read. Without the cut, parseLength would take " 20 30"
        // for a unit and fail.
        if (first)
            shown = shown.substr(0, shown.find_first_of(" \t\r\n,"));
        return parseLength(shown, value);
    }

    bool transform(std::string_view text, Matrix& out) const
    {
        size_t pos = 0;
        while (!atEnd(text, pos)) {
            // Steps over separators between functions, so "translate(1,2), scale(3)" is read as
            // two.
            while (pos < text.size() && (isSpace(text[pos]) || text[pos] == ','))
                ++pos;
            const size_t open = text.find('(', pos);
            const size_t close = text.find(')', pos);
            if (open == std::string_view::npos || close == std::string_view::npos || close < open)
                return false;
            const std::string_view name = trimmed(text.substr(pos, open - pos));
            const std::string_view args = text.substr(open + 1, close - open - 1);
            // Starts at zero, so arguments left out count as 0: "translate(5)" moves by (5, 0) and
            // "rotate(45)" turns about the origin.
            std::array<double, 6> v{};
            size_t count = 0;
            for (size_t at = 0; !atEnd(args, at);) {
                // The count is tested first, so a seventh number fails before v[6] could be
                // written.
                if (count == v.size() || !nextNumber(args, at, v[count]))
                    return false;
                ++count;
            }
            const double angle = v[0] * std::numbers::pi / 180.0;
            Matrix m;
            if (name == "matrix" && count == 6)
                m = {v[0], v[1], v[2], v[3], v[4], v[5]};
            else if (name == "translate" && (count == 1 || count == 2))
                m = {1.0, 0.0, 0.0, 1.0, v[0], v[1]};
            else if (name == "scale" && (count == 1 || count == 2))
                m = {v[0], 0.0, 0.0, count == 2 ? v[1] : v[0], 0.0, 0.0};
            else if (name == "rotate" && (count == 1 || count == 3)) {
                const Matrix turn{std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0.0, 0.0};
                // Read from the right: the pivot moves to the origin, the turn is made, and the
                // pivot moves back. With "rotate(90, 10, 0)" the point (10, 0) stays where it is.
                m = Matrix{1.0, 0.0, 0.0, 1.0, v[1], v[2]} * turn * Matrix{1.0, 0.0, 0.0, 1.0, -v[1], -v[2]};
            } else if (name == "skewX" && count == 1)
                m = {1.0, 0.0, std::tan(angle), 1.0, 0.0, 0.0};
            else if (name == "skewY" && count == 1)
                m = {1.0, std::tan(angle), 0.0, 1.0, 0.0, 0.0};
            else
                return false;
            // Functions multiply on in the order written, so the last one acts first on a point.
            // "translate(10) scale(2)" takes x = 1 to 2 and then to 12. On a failure out may hold
            // part of the list, which does not matter because the caller then skips the element.
            out = out * m;
            pos = close + 1;
        }
        return true;
    }

    // The placement of the document: y flipped about its height, its lower-left corner at (x, y).
    bool place(Matrix& matrix)
    {
        double minX = 0.0, minY = 0.0, height = 0.0;
        // The viewBox goes before the height attribute. Its width is read only to reach the fourth
        // number.
        if (const char* box = attribute("viewBox")) {
            const std::string_view text = box;
            size_t pos = 0;
            double width = 0.0;
            if (!nextNumber(text, pos, minX) || !nextNumber(text, pos, minY) || !nextNumber(text, pos, width)
                || !nextNumber(text, pos, height) || !atEnd(text, pos)) {
                refuse("the viewBox is not four numbers");
                return false;
            }
        } else if (const char* text = attribute("height"); !text || !parseLength(text, height)) {
            refuse("the document has neither a viewBox nor a height in user units");
            return false;
        }
        // One user unit becomes one metre. With viewBox "0 0 200 100" placed at (1000, 2000), y' =
        // 2100 - y, so the drawing's bottom left (0, 100) lands on (1000, 2000) and its top left
        // (0, 0) on (1000, 2100).
        matrix = {1.0, 0.0, 0.0, -1.0, x_ - minX, y_ + minY + height};
        return true;
    }

    void start(const XML_Char* rawName, const XML_Char** atts)
    {
        // Must be set before anything else, since place, style and shape all look up their
        // attributes through it.
        atts_ = atts;
        const std::string_view name = localName(rawName);
        if (!rooted_ && name != "svg") {
            refuse("the document is not an svg drawing");
            return;
        }
        // A copy of the parent's frame, so what the element changes is gone when its end tag pops
        // it.
        Frame frame = frames_.empty() ? Frame() : frames_.back();
        if (!rooted_) {
            rooted_ = true;
            if (!place(frame.matrix))
                return;
        }
        // The count goes up only for a g element, as the name is tested first. The 64th nested
        // group passes and the 65th is refused.
        if (name == "g" && ++frame.groups > kMaxGroupDepth) {
            refuse("groups are nested deeper than 64");
            return;
        }
        static constexpr std::string_view kHidden[] = {"defs", "symbol", "clipPath", "mask", "pattern", "marker"};
        if (std::find(std::begin(kHidden), std::end(kHidden), name) != std::end(kHidden))
            frame.drawn = false;
        // Pushed for undrawn and unknown elements too, because end() pops one frame for each end
        // tag. It also comes before the transform and the style, which both write to
        // frames_.back().
        frames_.push_back(frame);
        const std::string element(name);
        if (!frame.drawn)
            return;
        if (const char* text = attribute("transform"); text && !transform(text, frames_.back().matrix))
            return skip(element.c_str(), "the transform");
        // The style follows the transform, because a stroke width is scaled by the matrix with the
        // element's own transform in it.
        if (!style(element.c_str()))
            return;
        shape(element.c_str());
    }

    // The inherited presentation properties the element sets.
    bool style(const char* element)
    {
        Frame& frame = frames_.back();
        if (auto value = property("stroke"))
            frame.stroke = parseColour(*value).value_or(frame.stroke);
        if (auto value = property("fill"))
            frame.fill = parseColour(*value).value_or(frame.fill);
        double size = 0.0;
        if (auto value = property("stroke-width")) {
            if (!parseLength(*value, size)) {
                skip(element, "the stroke width");
                return false;
            }
            // The default width of 1 does not pass through here; only a width that is set is
            // scaled.
            frame.strokeWidth = static_cast<float>(size * frame.matrix.scale());
        }
        if (auto value = property("font-size")) {
            if (!parseLength(*value, size)) {
                skip(element, "the font size");
                return false;
            }
            frame.fontSize = size;
        }
        return true;
    }

    SvgShape styled() const
    {
        SvgShape shape;
        const Frame& frame = frames_.back();
        shape.stroke = frame.stroke;
        shape.fill = frame.fill;
        shape.strokeWidth = frame.strokeWidth;
        return shape;
    }

    // Reads the length attributes named into values; false (the element skipped) when one is no
    // number.
    template <size_t N>
    bool lengths(const char* element, const std::array<const char*, N>& names, std::array<double, N>& values,
                 bool first = false)
    {
        // Stops at the first bad attribute, so one element gives one line in the log. An absent
        // attribute reads as 0 and passes.
        for (size_t i = 0; i < N; ++i)
            if (!length(names[i], values[i], first)) {
                skip(element, names[i]);
                return false;
            }
        return true;
    }

    void shape(const char* element)
    {
        const std::string_view name = element;
        const Matrix& m = frames_.back().matrix;
        if (name == "rect" || name == "image") {
            std::array<double, 4> v{};
            if (!lengths(element, {"x", "y", "width", "height"}, v))
                return;
            SvgShape shape = styled();
            if (name == "image") {
                const char* href = attribute("href");
                // Stored paths use '/', whatever the SVG was written with.
                std::string link = href ? href : "";
                std::replace(link.begin(), link.end(), '\\', '/');
                // The folder is put only before links that stay in it; others keep their text. An
                // empty link stays empty, so the set's optimize can still tell an image without a
                // file.
                shape.text = staysInFolder(link) ? folder_ + link : link;
            }
            // A rectangle is stored as a corner with a width and height, which cannot show a turn
            // or a skew, so it becomes a polygon of its four corners.
            if (!m.axisAligned() && name == "rect") {
                const std::pair<double, double> corners[] = {
                    {v[0], v[1]}, {v[0] + v[2], v[1]}, {v[0] + v[2], v[1] + v[3]}, {v[0], v[1] + v[3]}};
                for (auto [cx, cy] : corners)
                    if (!addPoint(cx, cy))
                        return;
                return emitPoints(kSvgPolygon, element);
            }
            double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
            m.apply(v[0], v[1], x0, y0);
            m.apply(v[0] + v[2], v[1] + v[3], x1, y1);
            // hypot(a, b) is the length that one unit along x has after the matrix, and hypot(c,
            // d) the same for y. Aligned boxes take their size from the two placed corners.
            const double w = m.axisAligned() ? std::abs(x1 - x0) : v[2] * std::hypot(m.a, m.b);
            const double h = m.axisAligned() ? std::abs(y1 - y0) : v[3] * std::hypot(m.c, m.d);
            // The y flip turns the SVG's upper-left corner into the upper one on the map, so the
            // smaller values are taken. For a 30 by 40 rect at (10, 20) in a drawing 100 high at
            // (0, 0), y runs from 80 to 40 and the values are 10, 40, 30, 40.
            if (m.axisAligned()) {
                x0 = std::min(x0, x1);
                y0 = std::min(y0, y1);
            }
            shape.values = {x0, y0, w, h};
            return emit(name == "rect" ? kSvgRect : kSvgImage, std::move(shape), element);
        }
        if (name == "circle" || name == "ellipse") {
            const bool circle = name == "circle";
            std::array<double, 4> v{};
            // A circle reads "r" twice, so that one array of four serves both kinds.
            if (!lengths(element, {"cx", "cy", circle ? "r" : "rx", circle ? "r" : "ry"}, v))
                return;
            SvgShape shape = styled();
            double x = 0.0, y = 0.0;
            m.apply(v[0], v[1], x, y);
            if (circle)
                shape.values = {x, y, v[2] * m.scale()};
            else
                shape.values = {x, y, v[2] * std::hypot(m.a, m.b), v[3] * std::hypot(m.c, m.d)};
            return emit(circle ? kSvgCircle : kSvgEllipse, std::move(shape), element);
        }
        if (name == "line") {
            std::array<double, 4> v{};
            if (!lengths(element, {"x1", "y1", "x2", "y2"}, v))
                return;
            SvgShape shape = styled();
            // Sized first, because apply writes straight into the elements.
            shape.values.resize(4);
            m.apply(v[0], v[1], shape.values[0], shape.values[1]);
            m.apply(v[2], v[3], shape.values[2], shape.values[3]);
            return emit(kSvgLine, std::move(shape), element);
        }
        if (name == "polygon" || name == "polyline") {
            const char* text = attribute("points");
            const std::string_view list = text ? text : "";
            double x = 0.0, y = 0.0;
            for (size_t pos = 0; !atEnd(list, pos);) {
                // A list with an odd count of numbers, such as "1,2 3", fails at the missing y.
                // The pending points must be cleared, or the next element would begin with them.
                if (!nextNumber(list, pos, x) || !nextNumber(list, pos, y)) {
                    pending_.clear();
                    return skip(element, "a point");
                }
                if (!addPoint(x, y))
                    return;
            }
            return emitPoints(name == "polygon" ? kSvgPolygon : kSvgPolyline, element);
        }
        if (name == "path")
            return path(element);
        if (name == "text") {
            // A place for each character: the first places the text.
            std::array<double, 2> v{};
            if (!lengths(element, {"x", "y"}, v, true))
                return;
            // The text is not added yet, as its characters come after the start tag. It waits in
            // text_ until end() sees the matching end tag.
            text_ = styled();
            text_->values.resize(3);
            m.apply(v[0], v[1], text_->values[0], text_->values[1]);
            text_->values[2] = frames_.back().fontSize * m.scale();
            // The depth with the text's own frame in it, so the end tag of a child such as tspan,
            // one level deeper, does not close the text.
            textDepth_ = frames_.size();
        }
    }

    // A point of the element in its user units, counted against the set's cap.
    bool addPoint(double x, double y)
    {
        // The sum covers both the placed and the pending points, so a single endless path is
        // stopped while it is being read. The 100000th point is taken and the next one refuses the
        // document.
        if (points_ + pending_.size() / 2 >= static_cast<size_t>(kMaxSvgPoints)) {
            refuse("the drawing holds more than 100000 points");
            pending_.clear();
            return false;
        }
        pending_.push_back(x);
        pending_.push_back(y);
        return true;
    }

    // The element's shape with the pending points placed; they count against the cap.
    SvgShape placed()
    {
        // Style and matrix come from the top frame, so this must run before the element's end tag
        // pops it.
        SvgShape shape = styled();
        const Matrix& m = frames_.back().matrix;
        shape.points.resize(pending_.size());
        for (size_t i = 0; i + 1 < pending_.size(); i += 2)
            m.apply(pending_[i], pending_[i + 1], shape.points[i], shape.points[i + 1]);
        // The points stay counted even if the shape is then skipped as out of range.
        points_ += pending_.size() / 2;
        pending_.clear();
        return shape;
    }

    void emitPoints(int kind, const char* element)
    {
        SvgShape shape = placed();
        if (!finite(shape))
            return skip(element, "a point", "is out of range");
        set_.shapes[kind].push_back(std::move(shape));
    }

    // A shape without points counts as one.
    void emit(int kind, SvgShape shape, const char* element)
    {
        // This keeps a drawing of nothing but circles, lines or texts under the cap too.
        if (++points_ > static_cast<size_t>(kMaxSvgPoints))
            return refuse("the drawing holds more than 100000 points");
        if (!finite(shape))
            return skip(element, "a value", "is out of range");
        set_.shapes[kind].push_back(std::move(shape));
    }

    // Whether no value overflowed in the transforms, which the ".vgm" file could not keep.
    static bool finite(const SvgShape& shape)
    {
        auto isFinite = [](double v) { return std::isfinite(v); };
        return std::isfinite(shape.strokeWidth) && std::all_of(shape.points.begin(), shape.points.end(), isFinite)
               && std::all_of(shape.values.begin(), shape.values.end(), isFinite);
    }

    // The path's subpaths as polylines, each curve and arc in 16 segments.
    void path(const char* element)
    {
        const char* text = attribute("d");
        const std::string_view d = text ? text : "";
        double x = 0.0, y = 0.0, startX = 0.0, startY = 0.0;
        double controlX = 0.0, controlY = 0.0;  // the last curve's second control point
        char command = 0;
        char previous = 0;
        // Held back from the set so that an error late in the path data drops the path as a whole
        // and not just its tail.
        std::vector<SvgShape> subpaths;
        // A subpath of two points or more is kept until the whole path has been read.
        auto flush = [&] {
            // Four numbers are two points. A lone move draws nothing and is dropped, as is the
            // single point that a Z leaves behind.
            if (pending_.size() >= 4)
                subpaths.push_back(placed());
            pending_.clear();
        };
        auto to = [&](double nx, double ny) {
            x = nx;
            y = ny;
            return addPoint(x, y);
        };
        auto curve = [&](auto point) {
            // Starts at 1, since the point for t = 0 is the current one and already pending. The
            // last step has t = 1 exactly and so meets the curve's end without rounding.
            for (int i = 1; i <= kCurveSegments; ++i) {
                double px = 0.0, py = 0.0;
                point(static_cast<double>(i) / kCurveSegments, px, py);
                if (!addPoint(px, py))
                    return false;
            }
            return true;
        };
        size_t pos = 0;
        std::array<double, 7> v{};
        while (!atEnd(d, pos) && reason_.empty()) {
            while (pos < d.size() && (isSpace(d[pos]) || d[pos] == ','))
                ++pos;
            // atEnd has just shown that a character follows the separators, so d[pos] exists here.
            if (std::isalpha(static_cast<unsigned char>(d[pos]))) {
                command = d[pos++];
            } else if (command == 'M' || command == 'm') {
                // Pairs after a move are lines: "M0 0 10 0" moves to (0, 0) and draws to (10, 0).
                // Other commands simply repeat with the next numbers.
                command = command == 'M' ? 'L' : 'l';
            } else if (command == 0 || command == 'Z' || command == 'z') {
                // A number cannot follow a Z, which takes no arguments: repeating it would leave
                // pos in place and the loop would not end. A number before any command fails here
                // too.
                pending_.clear();
                return skip(element, "the path data");
            }
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
            const bool relative = command != upper;
            // The two tables go together by index: 'A' stands at place 8 and takes 7 numbers. A
            // new command needs an entry in both.
            static constexpr std::string_view kCommands = "MLHVCSQTAZ";
            static constexpr int kArguments[] = {2, 2, 1, 1, 6, 4, 4, 2, 7, 0};
            const size_t index = kCommands.find(upper);
            // Path data starts with a move.
            if (index == std::string_view::npos || (previous == 0 && upper != 'M')) {
                pending_.clear();
                return skip(element, "the path data");
            }
            for (int i = 0; i < kArguments[index]; ++i) {
                // The two arc flags are single characters that may touch what follows. In "A5 5 0
                // 0110 10" they are 0 and 1 and the end point is (10, 10), where nextNumber would
                // have read 0110 as one number.
                const bool flag = upper == 'A' && (i == 3 || i == 4);
                bool read = false;
                if (flag) {
                    while (pos < d.size() && (isSpace(d[pos]) || d[pos] == ','))
                        ++pos;
                    read = pos < d.size() && (d[pos] == '0' || d[pos] == '1');
                    if (read)
                        v[i] = d[pos++] - '0';
                } else {
                    read = nextNumber(d, pos, v[i]);
                }
                if (!read) {
                    pending_.clear();
                    return skip(element, "the path data");
                }
            }
            const double ox = relative ? x : 0.0;
            const double oy = relative ? y : 0.0;
            bool ok = true;
            switch (upper) {
            case 'M':
                // The previous subpath is closed off before the new point is added, or the two
                // would be joined by a line.
                flush();
                ok = to(ox + v[0], oy + v[1]);
                startX = x;
                startY = y;
                break;
            case 'L':
                ok = to(ox + v[0], oy + v[1]);
                break;
            case 'H':
                ok = to(ox + v[0], y);
                break;
            case 'V':
                ok = to(x, oy + v[0]);
                break;
            case 'C':
            case 'S': {
                const bool smooth = upper == 'S';
                const bool follows = previous == 'C' || previous == 'S';
                // A smooth curve mirrors the last second control point about the current point: at
                // (10, 0) with control (8, 4) it uses (12, -4). After any other command the
                // control point is the current point, because the stored one is then out of date.
                const double x1 = smooth ? (follows ? 2 * x - controlX : x) : ox + v[0];
                const double y1 = smooth ? (follows ? 2 * y - controlY : y) : oy + v[1];
                // S leaves out the first control point, so its numbers start two places earlier
                // than those of C.
                const double x2 = ox + v[smooth ? 0 : 2], y2 = oy + v[smooth ? 1 : 3];
                const double ex = ox + v[smooth ? 2 : 4], ey = oy + v[smooth ? 3 : 5];
                const double sx = x, sy = y;
                ok = curve([&](double t, double& px, double& py) {
                    const double s = 1.0 - t;
                    px = s * s * s * sx + 3 * s * s * t * x1 + 3 * s * t * t * x2 + t * t * t * ex;
                    py = s * s * s * sy + 3 * s * s * t * y1 + 3 * s * t * t * y2 + t * t * t * ey;
                });
                controlX = x2;
                controlY = y2;
                x = ex;
                y = ey;
                break;
            }
            case 'Q':
            case 'T': {
                const bool smooth = upper == 'T';
                const bool follows = previous == 'Q' || previous == 'T';
                const double x1 = smooth ? (follows ? 2 * x - controlX : x) : ox + v[0];
                const double y1 = smooth ? (follows ? 2 * y - controlY : y) : oy + v[1];
                const double ex = ox + v[smooth ? 0 : 2], ey = oy + v[smooth ? 1 : 3];
                const double sx = x, sy = y;
                ok = curve([&](double t, double& px, double& py) {
                    const double s = 1.0 - t;
                    px = s * s * sx + 2 * s * t * x1 + t * t * ex;
                    py = s * s * sy + 2 * s * t * y1 + t * t * ey;
                });
                // The mirrored point is stored as well, so a run of T commands mirrors each
                // control point from the one before it.
                controlX = x1;
                controlY = y1;
                x = ex;
                y = ey;
                break;
            }
            case 'A':
                ok = arc(v[0], v[1], v[2], v[3] != 0.0, v[4] != 0.0, ox + v[5], oy + v[6], x, y, curve);
                break;
            default:  // Z
                // Goes back to the subpath's start as a drawn line, so a closed path ends on its
                // first point.
                ok = to(startX, startY);
                flush();
                // A command after Z that is not a move draws on from the start point. "M0 0 H10
                // V10 Z L5 5" gives a closed triangle and then a line from (0, 0) to (5, 5).
                if (ok)
                    ok = addPoint(x, y);
            }
            if (!ok)
                return;
            previous = upper;
        }
        flush();
        if (!std::all_of(subpaths.begin(), subpaths.end(), finite))
            return skip(element, "a point", "is out of range");
        for (SvgShape& shape : subpaths)
            set_.shapes[kSvgPath].push_back(std::move(shape));
    }

    // The arc from (x, y) to (ex, ey) through its centre form; a radius of 0 is a line.
    template <class Curve>
    bool arc(double rx, double ry, double degrees, bool large, bool sweep, double ex, double ey, double& x, double& y,
             Curve curve)
    {
        // x and y refer to the path's current point, so the start is copied before they take the
        // end's values.
        const double sx = x, sy = y;
        x = ex;
        y = ey;
        // Equal ends draw nothing. They must leave before the centre is computed, where they would
        // make the denominator 0.
        if (sx == ex && sy == ey)
            return true;
        rx = std::abs(rx);
        ry = std::abs(ry);
        if (rx == 0.0 || ry == 0.0)
            return addPoint(ex, ey);
        const double phi = degrees * std::numbers::pi / 180.0;
        const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
        const double dx = (sx - ex) / 2.0, dy = (sy - ey) / 2.0;
        const double x1 = cosPhi * dx + sinPhi * dy;
        const double y1 = -sinPhi * dx + cosPhi * dy;
        // Above 1 the ellipse is too small to reach both ends, and it grows just enough. From (0,
        // 0) to (20, 0) with radii of 5, lambda is 100 / 25 = 4 and both radii become 10.
        const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
        if (lambda > 1.0) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        // Two ellipses pass through both ends and the flags choose between them by the sign. From
        // (0, 0) to (10, 10) with radii of 10, large 0 and sweep 1, the root is 1 and the centre
        // comes out at (0, 10). max keeps a tiny negative from rounding out of the square root.
        const double root = std::sqrt(std::max(0.0, numerator / denominator)) * (large == sweep ? -1.0 : 1.0);
        const double cx1 = root * rx * y1 / ry;
        const double cy1 = -root * ry * x1 / rx;
        const double cx = cosPhi * cx1 - sinPhi * cy1 + (sx + ex) / 2.0;
        const double cy = sinPhi * cx1 + cosPhi * cy1 + (sy + ey) / 2.0;
        const double ux = (x1 - cx1) / rx, uy = (y1 - cy1) / ry;
        const double vx = (-x1 - cx1) / rx, vy = (-y1 - cy1) / ry;
        const double theta = std::atan2(uy, ux);
        // atan2 gives the turn between -pi and pi, and the sweep flag demands its sign, so a full
        // turn is added or taken off when it differs. With sweep set, -pi / 2 becomes 3 pi / 2.
        double delta = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        if (!sweep && delta > 0.0)
            delta -= 2.0 * std::numbers::pi;
        else if (sweep && delta < 0.0)
            delta += 2.0 * std::numbers::pi;
        return curve([&](double t, double& px, double& py) {
            const double angle = theta + delta * t;
            px = cx + rx * std::cos(angle) * cosPhi - ry * std::sin(angle) * sinPhi;
            py = cy + rx * std::cos(angle) * sinPhi + ry * std::sin(angle) * cosPhi;
        });
    }

    void characters(const XML_Char* text, int size)
    {
        if (!text_)
            return;
        // expat may hand over one text in several pieces, so they are joined here. Past
        // kMaxTokenLength the rest is dropped without a message; the limit counts blanks before
        // they collapse.
        for (int i = 0; i < size && characters_.size() < static_cast<size_t>(kMaxTokenLength); ++i)
            characters_ += isSpace(text[i]) ? ' ' : text[i];
    }

    void end()
    {
        // Runs before the frame is popped, because emit may call skip, which marks the top frame.
        if (text_ && frames_.size() == textDepth_) {
            // Blanks collapse to one and the ends are trimmed, as SVG shows a text.
            std::string shown;
            // A blank is kept only after a character that is not one, so "  a \n b " becomes "a b
            // " here and loses its last blank below.
            for (char ch : characters_)
                if (ch != ' ' || (!shown.empty() && shown.back() != ' '))
                    shown += ch;
            if (!shown.empty() && shown.back() == ' ')
                shown.pop_back();
            text_->text = std::move(shown);
            emit(kSvgText, std::move(*text_), "text");
            text_.reset();
            characters_.clear();
        }
        // The stack can be empty when the root element was refused before its frame was pushed and
        // expat still delivers its end tag.
        if (!frames_.empty())
            frames_.pop_back();
    }

    std::string path_;
    // The folder of the drawing, or empty for a path without one; image links are joined to it.
    std::string folder_;
    double x_;
    double y_;
    SvgMapSet& set_;
    XML_Parser parser_;
    const XML_Char** atts_ = nullptr;
    std::vector<Frame> frames_;
    bool rooted_ = false;
    // The x, y pairs of the current element, or of the current subpath, in user units. Empty
    // between elements.
    std::vector<double> pending_;
    size_t points_ = 0;
    // Set while a text element is open. characters() ignores everything read while it is empty.
    std::optional<SvgShape> text_;
    size_t textDepth_ = 0;
    std::string characters_;
    std::string reason_;
};

// On failure set stays as it was and reason tells why. On success set is replaced as a whole, its
// name included.
bool finish(SvgParser& parser, SvgMapSet& read, SvgMapSet& set, std::string& reason)
{
    reason = parser.reason();
    if (!reason.empty())
        return false;
    // The bounds are computed once all shapes are in, and before the move, so the caller gets them
    // with the set.
    read.updateBounds();
    set = std::move(read);
    return true;
}

} // namespace

bool readSvgBytes(const char* bytes, size_t size, const std::string& path, double x, double y, SvgMapSet& set,
                  std::string& reason)
{
    SvgMapSet read;
    SvgParser parser(path, x, y, read);
    // The result is not needed here: finish sees the same failure as a reason that is not empty.
    parser.feed(bytes, size, true);
    return finish(parser, read, set, reason);
}

bool readSvgFile(const std::string& path, double x, double y, SvgMapSet& set, std::string& reason)
{
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        reason = "cannot open the file";
        return false;
    }
    SvgMapSet read;
    SvgParser parser(path, x, y, read);
    char chunk[65536];
    bool going = true;
    while (going) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, in);
        // A short read means the end of the file or an error. When the size is an exact multiple
        // of the chunk, one more read gives 0 bytes and feeds the empty last piece.
        const bool last = got < sizeof chunk;
        going = parser.feed(chunk, got, last) && !last;
    }
    // Asked before the file is closed. A read error goes before the parser's reason, which would
    // only complain about a document cut short.
    const bool failed = std::ferror(in);
    std::fclose(in);
    if (failed) {
        reason = "cannot read the file";
        return false;
    }
    return finish(parser, read, set, reason);
}

int SvgMapDb::addLayer(const char* path, const WCoord& origin)
{
    const std::string full = svgMapPath(path);
    WCoord placed;
    if (origin.kind != kSvgUnknownOrigin) {
        // The copy is converted, since origin is const. For kind 99 placed keeps the values it was
        // constructed with.
        placed = origin;
        placed.convert(WC_XYZ);
    }
    SvgMapSet set;
    std::string reason;
    // The path is tested first, so an empty one opens no file and leaves reason empty, which drops
    // the second log line.
    if (!path || !*path || !readSvgFile(full, placed.x, placed.y, set, reason)) {
        guiLogPrintf("Cannot load layer: %s\n", full.c_str());
        if (!reason.empty())
            guiLogPrintf("%s: %s\n", full.c_str(), reason.c_str());
        return 0;
    }
    // Named only now, because the successful read replaced every member of set.
    set.name = baseName(full.c_str());
    sets.push_back(std::move(set));
    // The map's corners must take in the new set, as moveTo measures its shift from them.
    updateBounds();
    return 1;
}
