// The installation's and the map's resource files: the pictures a view decodes or measures, and
// the code insight's definitions, keywords, runtime classes and parsed headers.

#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "codeedit/CodeInsight.h"
#include "core/Environment.h"
#include "core/GifSize.h"
#include "core/Str.h"
#include "database/Binder.h"
#include "database/SharedBitmap.h"
#include "map/TextureLoaders.h"

namespace {

namespace fs = std::filesystem;
using namespace fuzz;

bool checkSize(const char* reader, int found, int width, int height)
{
    if (found && (width < 0 || height < 0))
        fuzzFault("textures", std::string(reader) + " gives a negative size");
    return found;
}

// A decoded TGA picture holds each of its pixels, which are read through. Whether it decoded.
bool checkTga(std::string_view input)
{
    TGALoader tga;
    const auto* bytes = reinterpret_cast<const unsigned char*>(input.data());
    if (tga.decode(bytes, input.size()) != TGALoader::kLoaded)
        return false;
    if (tga.width < 0 || tga.height < 0 || (tga.bytesPerPixel != 3 && tga.bytesPerPixel != 4))
        fuzzFault("textures", "a decoded TGA picture of no sound size");
    const size_t size = static_cast<size_t>(tga.width) * tga.height * tga.bytesPerPixel;
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += tga.pixels[i];
    (void)sum;
    return true;
}

// A picture a library decoded holds the rows of its size. Whether it decoded.
template <class Loader>
bool checkDecoded(const char* reader, Loader& picture, std::string_view input)
{
    if (!picture.decode(reinterpret_cast<const unsigned char*>(input.data()), input.size())) {
        if (!picture.pixels.empty())
            fuzzFault("textures", std::string(reader) + " keeps pixels of a refused picture");
        return false;
    }
    const size_t size = static_cast<size_t>(picture.width) * picture.height * picture.bytesPerPixel;
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != size
        || size > kMaxPicturePixels * 4)
        fuzzFault("textures", std::string(reader) + " gives rows of no sound size");
    return true;
}

// The input as each picture kind a view decodes or measures, and as a bitmap of the resources:
// whole when one of them takes it.
FuzzRead checkTextures(std::string_view input)
{
    bool whole = checkTga(input);
    JPGLoader jpegRows;
    whole |= checkDecoded("the JPEG decoder", jpegRows, input);
    PNGLoader pngRows;
    whole |= checkDecoded("the PNG decoder", pngRows, input);
    const std::string path = freshFolder("textures") + "/picture";
    writeBytes(path, input);
    JPGLoader jpg;
    whole |= checkSize("the JPEG header", jpg.readHeader(path.c_str()), jpg.width, jpg.height);
    PNGLoader png;
    whole |= checkSize("the PNG header", png.readHeader(path.c_str()), png.width, png.height);
    GIFLoader gif;
    whole |= checkSize("the GIF header", gif.readHeader(path.c_str()), gif.width, gif.height);
    BMPLoader bmp;
    whole |= checkSize("the bitmap header", bmp.readHeader(path.c_str()), bmp.width, bmp.height);
    int width = 0;
    int height = 0;
    whole |= checkSize("the resource bitmap", readBmpSize(path.c_str(), &width, &height), width, height);
    return {whole, std::nullopt};
}

std::string texturesSeed()
{
    return fileBytes(BRX_SOURCE_DIR "/tests/fixtures/map/picture_6x3.gif");
}

// Every class read is found by its name (when a lookup can name it), and its members and
// signatures are listed.
void walkInsight(CodeInsight& insight)
{
    for (const auto& cls : insight.classes) {
        // A lookup cuts the name before its first '*' or '&'.
        const bool findable = !cls->name.empty() && cls->name.find_first_of("*&") == std::string::npos;
        if (findable && !insight.findClass(cls->name))
            fuzzFault("insight", "the class <" + cls->name + "> read is not found");
        insight.membersOf(cls.get(), "");
        for (const auto& method : cls->methods) {
            if (method->type.size() > CodeInsight::kMaxTypeLength)
                fuzzFault("insight", "the type of <" + method->name + "> is too long");
            insight.methodSignatures(method.get());
        }
    }
    for (const auto& function : insight.functions)
        insight.functionSignatures(function->name);
    for (const std::string& word : insight.keywords)
        if (word.empty() || !insight.isKeyword(word))
            fuzzFault("insight", "the keyword <" + word + "> is not one");
}

// The input as the definitions, the keywords and the runtime classes of the installation, then
// as a header of the generated code: whole when a class or function is read from it.
FuzzRead checkInsight(std::string_view input)
{
    const std::string resource = installFolder() + "/Data/Resource/";
    fs::create_directories(resource);
    for (const char* name : {"cinside.def", "keywords.txt", "cinside.db"})
        writeBytes(resource + name, input);
    CodeInsight insight;
    if (insight.load() != 1)
        fuzzFault("insight", "the definitions are refused");
    walkInsight(insight);
    const bool whole = !insight.classes.empty() || !insight.functions.empty();
    const std::string header = freshFolder("insight") + "/header.h";
    writeBytes(header, input);
    if (insight.parseHeader(header.c_str()) != 1)
        fuzzFault("insight", "a header that opens is refused");
    for (const auto& cls : insight.classes)
        insight.finishClass(*cls);
    walkInsight(insight);
    insight.clear();
    return {whole, std::nullopt};
}

// Runtime classes as the engine's header tool writes them: one class with a base, a method and
// a variable, and a global function.
std::string insightSeed()
{
    return "2\n"
           "1\n"
           "Qx_Entity\n"
           "qx_scenarios.h\n"
           "Qx_Base,\n"
           "1\n"
           "getSpeed\n"
           "float\n"
           "1\n"
           "int@unit\n"
           "1\n"
           "heading\n"
           "float\n"
           "1\n"
           "qxLog\n"
           "void\n"
           "1\n"
           "const@char*@text\n";
}

}  // namespace

BRX_FUZZ_TARGET(textures, texturesSeed) { return checkTextures(input); }
BRX_FUZZ_TARGET(insight, insightSeed) { return checkInsight(input); }
