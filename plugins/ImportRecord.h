#pragma once

// The main window's exchange record with an importer plug-in, read and written field by field.

#include <cstddef>
#include <cstdint>
#include <string>

#include "launch/LinkBytes.h"
#include "plugins/sdk/brx_import.h"

class ImportRecord {
public:
    static constexpr size_t kSize = BRX_IMPORT_RECORD_SIZE;
    static constexpr size_t kTextAt = BRX_IMPORT_TEXT_AT;
    static constexpr size_t kTextSize = BRX_IMPORT_TEXT_SIZE;
    static constexpr size_t kFileAt = BRX_IMPORT_FILE_AT;
    static constexpr size_t kFileSize = BRX_IMPORT_FILE_SIZE;
    static constexpr size_t kStatusAt = BRX_IMPORT_STATUS_AT;
    static constexpr size_t kKindAt = BRX_IMPORT_KIND_AT;
    static constexpr size_t kTranslatorAt = BRX_IMPORT_TRANSLATOR_AT;
    static constexpr size_t kObjectAt = BRX_IMPORT_OBJECT_AT;
    // The kind of a returned road network; the translator's kind in the handle table.
    static constexpr int32_t kRoadNetwork = 128;
    static constexpr int32_t kTranslatorKind = BRX_IMPORT_TRANSLATOR;

    // At most 127 characters: a plug-in's text is read up to the field's end.
    std::string text() const { return textOf(kTextAt, kTextSize); }
    void setText(const char* text) { bytes().setText(kTextAt, kTextSize, text); }
    // Ends the text at the field's last byte, whatever a plug-in wrote there.
    void endText() { bytes_[kTextAt + kTextSize - 1] = 0; }
    std::string file() const { return textOf(kFileAt, kFileSize); }
    // At most 255 characters; false when the path had to be cut.
    bool setFile(const std::string& path);
    int32_t status() const { return bytes().int32(kStatusAt); }
    void setStatus(int32_t value) { bytes().setInt32(kStatusAt, value); }
    int32_t kind() const { return bytes().int32(kKindAt); }
    uint32_t translator() const { return bytes().get<uint32_t>(kTranslatorAt); }
    void setTranslator(uint32_t handle) { bytes().set(kTranslatorAt, handle); }
    uint32_t object() const { return bytes().get<uint32_t>(kObjectAt); }
    void setObject(uint32_t handle) { bytes().set(kObjectAt, handle); }

    // The bytes handed to the plug-in.
    unsigned char* data() { return bytes_; }

private:
    LinkBytes bytes() const { return {const_cast<unsigned char*>(bytes_), kSize}; }
    std::string textOf(size_t offset, size_t size) const;

    unsigned char bytes_[kSize] = {};
};

static_assert(sizeof(ImportRecord) == 400);
static_assert(ImportRecord::kTextAt == 0 && ImportRecord::kTextSize == 128);
static_assert(ImportRecord::kFileAt == 128 && ImportRecord::kFileSize == 256);
static_assert(ImportRecord::kStatusAt == 384 && ImportRecord::kKindAt == 388);
static_assert(ImportRecord::kTranslatorAt == 392 && ImportRecord::kObjectAt == 396);
static_assert(ImportRecord::kObjectAt + 4 == ImportRecord::kSize);
