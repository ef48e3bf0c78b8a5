// The preferences file ("default.db" in the installation folder) and the recent-database list.

#include "core/Preferences.h"
#include "core/Environment.h"
#include "core/FormatVersion.h"
#include "core/Paths.h"
#include "core/SaveFile.h"
#include "core/Str.h"
#include "core/TextStream.h"
#include "core/TokenFile.h"
#include "core/WholeFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kMaxRecentSaved = 11;
constexpr int kRecentNameSize = 80;

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Copies text into a fixed field, cut to the field's size.
template <size_t N>
void copyField(char (&field)[N], const char* text)
{
    std::snprintf(field, N, "%s", text ? text : "");
}

void readName(FILE* file, auto& field)
{
    copyField(field, loadString(file));
}

// A folder or file path: separators of paths made on Windows become '/'.
void readPath(FILE* file, auto& field)
{
    copyField(field, strReplaceChar('\\', '/', loadString(file)));
}

// A working folder: a relative one, as the shipped preferences hold, lies in the
// installation folder.
void readFolder(FILE* file, auto& field)
{
    readPath(file, field);
    // "." and ".." parts taken out, so that the relative form written back reads as the same;
    // not when they take the drive of "C:/x/../../y" with them, which would read as a folder
    // of the installation folder next time. Once more after a cut to the field's width, which
    // can end the folder in such a part.
    for (int pass = 0; pass < 2; ++pass) {
        const std::string absolute = installAbsolutePath(field);
        const std::string normal = std::filesystem::path(absolute).lexically_normal().string();
        const bool driveLost = !isRelativePath(absolute.c_str()) && isRelativePath(normal.c_str());
        copyField(field, driveLost ? absolute.c_str() : normal.c_str());
    }
}

// A working folder inside the installation folder is kept relative to it, so that a copied
// installation reads its own folders.
void saveFolder(FILE* file, const char* folder)
{
    saveString(file, installRelativePath(folder));
}

void skipNumber(FILE* file)
{
    int reserved = 0;
    loadNumbers(file, reserved);
}

bool more(FILE* file)
{
    return !std::feof(file);
}

std::string recentListPath()
{
    return std::string(getInstallDir()) + "/lastdb.lst";
}

// The next word of the list file, cut to the name size; "" at the end.
std::string readRecentName(FILE* file)
{
    text_stream::skipSpace(file);
    std::string name;
    int c;
    while ((c = getc_unlocked(file)) != EOF && !text_stream::isSpace(c)) {
        if (name.size() < kRecentNameSize - 1)
            name += static_cast<char>(c);
    }
    return name;
}

} // namespace

Preferences::Preferences(const char* file) : Preferences()
{
    if (file)
        load(file);
}

bool Preferences::load(const char* file)
{
    if (file && *file)
        copyField(fileName, file);
    std::unique_ptr<FILE, FileCloser> in(std::fopen(makeAbsolutePath(getInstallDir(), fileName), "r"));
    if (!in) {
        notLoaded = 1;
        return false;
    }
    read(in.get());
    notLoaded = 0;
    return true;
}

bool Preferences::save(const char* file)
{
    if (file && *file)
        copyField(fileName, file);
    SaveFile out(makeAbsolutePath(getInstallDir(), fileName));
    if (!out.open())
        return false;
    write(out.file());
    return out.commit();
}

namespace {

// The bytes write gives; empty when they cannot be made.
std::string writtenBytes(const Preferences& preferences)
{
    char* bytes = nullptr;
    size_t size = 0;
    FILE* memory = open_memstream(&bytes, &size);
    if (!memory)
        return {};
    preferences.write(memory);
    std::fclose(memory);
    std::string written(bytes, size);
    std::free(bytes);
    return written;
}

// The bytes of a file; empty when it cannot be read.
std::string fileBytes(const char* path)
{
    std::string bytes;
    readWholeFile(path, bytes);
    return bytes;
}

} // namespace

bool Preferences::saveChanged(const char* file)
{
    if (file && *file)
        copyField(fileName, file);
    const std::string written = writtenBytes(*this);
    if (!written.empty() && fileBytes(makeAbsolutePath(getInstallDir(), fileName)) == written)
        return true;
    return save(nullptr);
}

void Preferences::write(FILE* file) const
{
    saveNumbers(file, kFormatVersion);
    saveFolder(file, databasePath);
    saveString(file, databaseName);
    saveFolder(file, repositoryPath);
    saveString(file, repositoryName);
    for (const char* folder : {generationPath, pluginsPath, modelPath})
        saveFolder(file, folder);
    saveString(file, compilerPath);
    saveString(file, linkerPath);
    saveNumbers(file, toolRepeat, showHints, autoLoadDatabase, autoLoadRepository, doubleClickMode,
                autoBackup, showRepository);
    saveNumbers(file, compilerKind);
    saveNumbers(file, textColor, backColor);
    saveNumbers(file, maxEntities);
    saveNumbers(file, 0);
    saveNumbers(file, chineseFonts);
    saveNumbers(file, simGuiEvents);
    saveNumbers(file, guiSimEvents);
    saveNumbers(file, userProfile);
    saveFolder(file, snapshotPath);
    saveNumbers(file, autoSaveMinutes, saveAtGeneration);
    saveNumbers(file, oneFilePackaging);
    saveNumbers(file, gisViewer);
    saveFolder(file, validationPath);
    saveString(file, language);
    saveNumbers(file, highlightFade);
    saveNumbers(file, 0);
    saveFolder(file, runtimePath);
    saveNumbers(file, 0);
    saveNumbers(file, codeInsight, codeColor, codeIndent);
    saveNumbers(file, windows64);
    saveFolder(file, importPath);
    saveNumbers(file, maxIterations);
    saveNumbers(file, tabSize);
    saveNumbers(file, fontSize, fontHeight);
    saveString(file, fontName);
    saveFolder(file, spritePath);
    saveFolder(file, libraryPath);
    saveString(file, globeMapPath);
    saveNumbers(file, daylight, terminator);
    saveNumbers(file, checkUpdates);
    saveString(file, skinName);
    saveNumbers(file, gridShow, gridStep, gridSnap, defaultSkin);
    saveNumbers(file, editorMaxLength);
    saveNumbers(file, ctrlMoveMap, rightClickSelect);
    saveNumbers(file, kFormatVersion, defaultSetters);
}

// Lines 1 to 12 always; from line 13 on each line (or pair) only while the file goes on, so that
// an older, shorter file leaves the later fields as they are.
void Preferences::read(FILE* file)
{
    loadNumbers(file, version);
    readFolder(file, databasePath);
    readName(file, databaseName);
    readFolder(file, repositoryPath);
    readName(file, repositoryName);
    readFolder(file, generationPath);
    readFolder(file, pluginsPath);
    readFolder(file, modelPath);
    readPath(file, compilerPath);
    readPath(file, linkerPath);
    loadNumbers(file, toolRepeat, showHints, autoLoadDatabase, autoLoadRepository, doubleClickMode,
                autoBackup, showRepository);
    loadNumbers(file, compilerKind);
    if (more(file))
        loadNumbers(file, textColor, backColor);
    if (more(file))
        loadNumbers(file, maxEntities);
    if (more(file))
        skipNumber(file);
    if (more(file))
        loadNumbers(file, chineseFonts);
    if (more(file))
        loadNumbers(file, simGuiEvents);
    if (more(file))
        loadNumbers(file, guiSimEvents);
    if (more(file))
        loadNumbers(file, userProfile);
    if (more(file))
        readFolder(file, snapshotPath);
    if (more(file))
        loadNumbers(file, autoSaveMinutes, saveAtGeneration);
    if (more(file))
        loadNumbers(file, oneFilePackaging);
    if (more(file))
        loadNumbers(file, gisViewer);

    if (doubleClickMode > 3)
        doubleClickMode = 0;
    copyField(modelPath, strReplace("/component", "/Model", modelPath));

    if (more(file))
        readFolder(file, validationPath);
    if (more(file))
        readPath(file, language);
    if (more(file))
        loadNumbers(file, highlightFade);
    if (more(file))
        skipNumber(file);
    if (more(file))
        readFolder(file, runtimePath);
    if (more(file))
        skipNumber(file);
    if (more(file))
        loadNumbers(file, codeInsight, codeColor, codeIndent);
    if (more(file))
        loadNumbers(file, windows64);
    if (more(file))
        readFolder(file, importPath);
    if (more(file))
        loadNumbers(file, maxIterations);
    if (more(file))
        loadNumbers(file, tabSize);
    if (more(file)) {
        loadNumbers(file, fontSize, fontHeight);
        readName(file, fontName);
    }
    if (more(file)) {
        readFolder(file, spritePath);
        readFolder(file, libraryPath);
    }
    if (more(file)) {
        setGlobeMap(strReplaceChar('\\', '/', loadString(file)));
        loadNumbers(file, daylight, terminator);
    }
    if (more(file))
        loadNumbers(file, checkUpdates);
    if (more(file))
        readName(file, skinName);
    if (more(file))
        loadNumbers(file, gridShow, gridStep, gridSnap, defaultSkin);
    if (more(file))
        loadNumbers(file, editorMaxLength);
    if (more(file))
        loadNumbers(file, ctrlMoveMap, rightClickSelect);
    if (more(file)) {
        skipNumber(file);
        loadNumbers(file, defaultSetters);
    }
}

bool Preferences::loadRecent()
{
    recentDatabases.clean(-1);
    std::unique_ptr<FILE, FileCloser> in(std::fopen(recentListPath().c_str(), "r"));
    if (!in)
        return false;
    while (more(in.get())) {
        std::string name = readRecentName(in.get());
        // A word with a NUL byte names no database: kept, it would write as another name.
        if (!name.empty() && name.find('\0') == std::string::npos)
            recentDatabases.addElem(strAlloc(name.c_str()), MULTIPLE);
    }
    return true;
}

void Preferences::addRecent(const char* name)
{
    if (!name)
        return;
    for (int i = 0; i < recentDatabases.nbElem(); ++i) {
        if (std::strcmp(recentDatabases[i], name) == 0) {
            recentDatabases.delElem(i, -1);
            break;
        }
    }
    recentDatabases.insElem(0, strAlloc(name), MULTIPLE);
}

bool Preferences::saveRecent() const
{
    SaveFile out(recentListPath());
    if (!out.open())
        return false;
    for (int i = 0; i < recentDatabases.nbElem() && i < kMaxRecentSaved; ++i)
        std::fprintf(out.file(), "%s\n", recentDatabases[i]);
    return out.commit();
}
