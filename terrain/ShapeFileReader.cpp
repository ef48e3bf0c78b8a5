/*
 * Loads a shapefile, its index and its attribute table through shapelib and turns them into one
 * layer. The hooks from readingHooks make shapelib open each file as a MemoryFile, so its reads
 * and seeks become copies and arithmetic on bytes already loaded. readShapeFile checks the length,
 * then walks the records by index: takeShape copies the geometry and readValues cuts the
 * attributes of the same record number. The result is gathered in a local layer that replaces the
 * caller's at the very end, so a failure leaves the caller's layer as it was.
 */
#include "terrain/ShapeFileReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <fcntl.h>
#include <shapefil.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/GuiLog.h"
#include "terrain/ArcInfDb.h"

namespace {

void logShapelibError(const char* message)
{
    guiLogPrintf("shapelib: %s\n", message);
}

// The files read whole into memory once, so that shapelib's seek before every record costs no
// system call; each is read straight into its bytes, without a stdio buffer.
struct MemoryFile {
    std::unique_ptr<char[]> bytes;
    SAOffset size = 0;
    SAOffset at = 0;
};

// The cast holds just for handles that openInMemory gave out, and the pointer is good until
// closeInMemory runs on the handle.
MemoryFile* memoryFile(SAFile file)
{
    return reinterpret_cast<MemoryFile*>(file);
}

// Gives shapelib a handle that holds the whole file, or null for a failed open. Modes that could
// write are refused because nothing here writes the bytes back.
SAFile openInMemory(const char* path, const char* access)
{
    if (std::strchr(access, 'w') || std::strchr(access, 'a') || std::strchr(access, '+'))
        return nullptr;
    const int in = ::open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return nullptr;
    auto file = std::make_unique<MemoryFile>();
    struct stat status {};
    bool failed = ::fstat(in, &status) != 0 || status.st_size < 0;
    if (!failed) {
        file->size = static_cast<SAOffset>(status.st_size);
        file->bytes = std::make_unique_for_overwrite<char[]>(file->size);
        SAOffset done = 0;
        // One read may return fewer bytes than asked, so the loop goes on from where the last one
        // stopped. A file that shrank after fstat leaves done below size and counts as failed.
        while (done < file->size) {
            const ssize_t got = ::read(in, file->bytes.get() + done, file->size - done);
            if (got <= 0)
                break;
            done += static_cast<SAOffset>(got);
        }
        failed = done != file->size;
    }
    ::close(in);
    // release passes ownership to the handle, and closeInMemory deletes it; on failure the
    // unique_ptr frees it here.
    return failed ? nullptr : reinterpret_cast<SAFile>(file.release());
}

SAOffset readInMemory(void* to, SAOffset size, SAOffset count, SAFile handle)
{
    MemoryFile* file = memoryFile(handle);
    // A seek may have put the position past the end; the test keeps the unsigned difference from
    // wrapping to a huge number.
    const SAOffset left = file->at < file->size ? file->size - file->at : 0;
    // Whole items only, as fread counts them: with 10 bytes left and items of 4, a request for 5
    // gives 2 and moves the position by 8. The test of size avoids a division by zero.
    const SAOffset items = size == 0 ? 0 : std::min(count, left / size);
    if (items == 0)
        return 0;
    std::memcpy(to, file->bytes.get() + file->at, items * size);
    file->at += items * size;
    return items;
}

SAOffset writeNothing(void*, SAOffset, SAOffset, SAFile)
{
    return 0;
}

// Accepts a position past the end and still reports success; a read from there gives 0 items. A
// negative offset, passed as the unsigned SAOffset, wraps back to the right position in the sum.
SAOffset seekInMemory(SAFile handle, SAOffset offset, int whence)
{
    MemoryFile* file = memoryFile(handle);
    const SAOffset base = whence == SEEK_CUR ? file->at : whence == SEEK_END ? file->size : 0;
    file->at = base + offset;
    return 0;
}

SAOffset tellInMemory(SAFile handle)
{
    return memoryFile(handle)->at;
}

int flushNothing(SAFile)
{
    return 0;
}

int closeInMemory(SAFile handle)
{
    delete memoryFile(handle);
    return 0;
}

// The defaults go in first, since SASetupDefaultHooks would overwrite the replacements; hooks not
// replaced here keep shapelib's own functions.
SAHooks readingHooks()
{
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = openInMemory;
    hooks.FRead = readInMemory;
    hooks.FWrite = writeNothing;
    hooks.FSeek = seekInMemory;
    hooks.FTell = tellInMemory;
    hooks.FFlush = flushNothing;
    hooks.FClose = closeInMemory;
    hooks.Error = logShapelibError;
    return hooks;
}

struct ShpClose {
    void operator()(SHPInfo* shp) const { SHPClose(shp); }
};
struct DbfClose {
    void operator()(DBFInfo* dbf) const { DBFClose(dbf); }
};
struct ObjectDestroy {
    void operator()(SHPObject* object) const { SHPDestroyObject(object); }
};

bool takeShape(const SHPObject& object, ArcInfShp& shape)
{
    // The counts are checked before they serve as pointer offsets and as a size to reserve, where
    // a negative one would turn huge.
    if (object.nVertices < 0 || object.nParts < 0 || object.nParts > object.nVertices)
        return false;
    shape.type = object.nSHPType;
    shape.partStarts.assign(object.panPartStart, object.panPartStart + object.nParts);
    shape.vertices.reserve(object.nVertices);
    for (int i = 0; i < object.nVertices; ++i)
        shape.vertices.push_back({object.padfX[i], object.padfY[i], object.padfZ ? object.padfZ[i] : 0.0});
    return shape.partsFit();
}

void readFields(DBFInfo* dbf, ArcInfLayer& layer)
{
    const int count = DBFGetFieldCount(dbf);
    for (int i = 0; i < count; ++i) {
        char title[XBASE_FLDNAME_LEN_READ + 1] = {};
        DBFGetFieldInfo(dbf, i, title, nullptr, nullptr);
        layer.fieldNames.emplace_back(title);
    }
}

// A value as shapelib reads it: up to the field's width or its first NUL, without the blanks
// before and after it. A record without a NUL needs no search for one.
std::string_view trimmedValue(const char* field, int width, bool recordHoldsNul)
{
    // A field of width 6 holding two blanks, "12" and two blanks gives "12". A field of blanks
    // gives an empty view, because first stops at end and the second loop does not run.
    const char* end = field + width;
    if (recordHoldsNul)
        if (const void* nul = std::memchr(field, '\0', static_cast<std::size_t>(width)))
            end = static_cast<const char*>(nul);
    const char* first = field;
    while (first < end && *first == ' ')
        ++first;
    while (end > first && end[-1] == ' ')
        --end;
    return {first, static_cast<std::size_t>(end - first)};
}

// shapelib's null test where the value settles it: an empty value reads empty either way, an
// overflowed number ('*') is null, another number or a text is not; other kinds are left to it.
std::optional<bool> plainNull(char type, std::string_view value)
{
    if (value.empty() || ((type == 'N' || type == 'F') && value.front() == '*'))
        return true;
    if (type == 'C' || type == 'N' || type == 'F')
        return false;
    return std::nullopt;
}

// The value as shapelib gives it, empty when null.
std::string_view fieldValue(DBFInfo* dbf, const char* tuple, bool tupleHoldsNul, int record, int field)
{
    const int offset = dbf->panFieldOffset[field];
    const int width = dbf->panFieldSize[field];
    // A field that the table's description places outside the record must not be cut from the
    // tuple, as that would read past its end; shapelib is asked instead, and a null becomes an
    // empty value.
    if (offset < 0 || width < 0 || offset + width > dbf->nRecordLength) {
        const char* value = DBFIsAttributeNULL(dbf, record, field) ? nullptr : DBFReadStringAttribute(dbf, record, field);
        return value ? value : "";
    }
    const std::string_view value = trimmedValue(tuple + offset, width, tupleHoldsNul);
    const std::optional<bool> null = plainNull(dbf->pachFieldType[field], value);
    return (null ? *null : DBFIsAttributeNULL(dbf, record, field)) ? std::string_view() : value;
}

// Each field cut from the record's bytes, read once.
void readValues(DBFInfo* dbf, int record, int typeField, ArcInfShp& shape)
{
    const int fields = DBFGetFieldCount(dbf);
    shape.values.clear();
    shape.values.reserve(fields, static_cast<std::size_t>(dbf->nRecordLength));
    if (const char* tuple = record < DBFGetRecordCount(dbf) ? DBFReadTuple(dbf, record) : nullptr) {
        const bool holdsNul = std::memchr(tuple, '\0', static_cast<std::size_t>(dbf->nRecordLength)) != nullptr;
        for (int i = 0; i < fields; ++i)
            shape.values.push_back(fieldValue(dbf, tuple, holdsNul, record, i));
    }
    // Gives a shape whose record is missing from the table its full number of entries too, so that
    // typeField, an index below the field count, stays in range.
    shape.values.resize(fields);
    if (typeField >= 0)
        shape.typeText = shape.values[typeField];
}

// The records the ".shp" bytes hold by their own record headers, up to the length its header gives.
int recordsInShp(const MemoryFile& shp, unsigned long long length)
{
    constexpr unsigned long long kHeaderBytes = 100;
    constexpr unsigned long long kRecordHeaderBytes = 8;
    // Bounded by the bytes in memory as well, so that a larger length in the header cannot lead
    // the walk past the buffer.
    length = std::min<unsigned long long>(length, shp.size);
    int records = 0;
    unsigned long long at = kHeaderBytes;
    while (at + kRecordHeaderBytes <= length) {
        const auto* head = reinterpret_cast<const unsigned char*>(shp.bytes.get() + at);
        // The content length, big-endian, in 16-bit words.
        const unsigned long long words = (unsigned long long)head[4] << 24 | head[5] << 16 | head[6] << 8 | head[7];
        // The content length leaves out the 8-byte record header: 10 words at offset 100 put the
        // next record at 100 + 8 + 20 = 128. A record that would run past length is not counted.
        at += kRecordHeaderBytes + 2 * words;
        if (at > length)
            break;
        ++records;
    }
    return records;
}

} // namespace

bool readShapeFile(const std::string& path, ArcInfLayer& layer, std::string& reason)
{
    SAHooks hooks = readingHooks();
    std::unique_ptr<SHPInfo, ShpClose> shp(SHPOpenLL(path.c_str(), "rb", &hooks));
    if (!shp) {
        reason = "cannot open the shapefile with its index";
        return false;
    }
    const MemoryFile& shpFile = *memoryFile(shp->fpSHP);
    const auto size = static_cast<unsigned long long>(shpFile.size);
    if (size < shp->nFileSize) {
        reason = "the file is shorter than its header says";
        return false;
    }
    if (size > shp->nFileSize)
        guiLogPrintf("%s: the file goes on past the length its header gives (%llu bytes more); the rest is ignored\n", path.c_str(),
                     static_cast<unsigned long long>(size - shp->nFileSize));
    // "maps/roads.shp" loses 4 characters and gives "maps/roads"; a path without an extension
    // stays whole.
    const std::string base = path.substr(0, path.size() - std::filesystem::path(path).extension().string().size());
    std::unique_ptr<DBFInfo, DbfClose> dbf(DBFOpenLL((base + ".dbf").c_str(), "rb", &hooks));

    ArcInfLayer fresh;
    fresh.name = std::filesystem::path(path).stem().string();
    int typeField = -1;
    if (dbf) {
        readFields(dbf.get(), fresh);
        typeField = DBFGetFieldIndex(dbf.get(), "GM_TYPE");
    } else {
        guiLogPrintf("%s: no attribute table read from %s.dbf; the shapes have no values\n", path.c_str(), base.c_str());
    }
    int count = 0;
    SHPGetInfo(shp.get(), &count, nullptr, nullptr, nullptr);
    if (const int records = recordsInShp(shpFile, shp->nFileSize); records > count)
        guiLogPrintf("%s: the index lists %d shapes but the file holds %d; only the listed ones are read\n",
                     path.c_str(), count, records);
    // Each shape is copied before the next is read: shapelib may keep one object's arrays.
    SHPSetFastModeReadObject(shp.get(), 1);
    fresh.shapes.reserve(count);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<SHPObject, ObjectDestroy> object(SHPReadObject(shp.get(), i));
        if (!object) {
            reason = "cannot read shape " + std::to_string(i);
            return false;
        }
        // Null shapes are left out of the layer, so a shape's place in it can be lower than its
        // record number; readValues therefore gets i and not the position in fresh.shapes.
        if (object->nSHPType == SHPT_NULL)
            continue;
        ArcInfShp& shape = fresh.shapes.emplace_back();
        if (!takeShape(*object, shape)) {
            reason = "the parts of shape " + std::to_string(i) + " do not fit its vertices";
            return false;
        }
        if (dbf)
            readValues(dbf.get(), i, typeField, shape);
    }
    layer = std::move(fresh);
    return true;
}
