#pragma once

// The message definitions of the STANAG 4586 manager with the name tables of its edition.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "database/BaseList.h"
#include "database/GfxObjList.h"
#include "interop/stanag4586/StnNames.h"

class Canvas;
class StnDef;
class StnMsgList;
struct StnField;

class StnDefList final : public BaseList {
public:
    explicit StnDefList(StnMsgList& manager);
    ~StnDefList() override;

    // Deletes every definition and empties the tables.
    void clear();
    // The type names, then the edition's name tables.
    void loadTables();
    // The definition of exactly this name in the folder (null: none).
    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override { return &defs; }
    StnDef* findByType(int msgType);
    static const StnName* findName(int value, const StnNameTable& table);

    StnDef* newDef(int x, int y, const char* name);
    // A new id when it has none, a free name when it has none or its name is taken, then into
    // the definitions; null for null.
    StnDef* addDef(StnDef* def);
    // Refused, with a warning, for a definition that messages use.
    void removeDef(StnDef* def);
    void removeAt(int index);
    // Every definition for the code 1112, else none.
    void removeAll(int code);
    const char* clearImportMarks();

    // "%d\n" with the count (0 in the runtime copy) and the definitions, then the reserved word.
    void save(FILE* file);
    int load(FILE* file, int version);
    void afterLoad();
    // Places the definitions at (0, 0) (all of them with reset) in columns from (100, 100).
    void arrange(int reset);

    // A "def" text or an "xml" msgSet3 set by its extension, the new definitions placed; the
    // number made, 0 for none and for any other extension.
    int importFile(const char* path);
    // Writes nothing: 0.
    int exportDefs(const char* path);
    // The definitions made; 0 for a file of another type or edition (told) or one that stops
    // at a class without arguments (told, the definitions made before it kept).
    int importText(const char* path);
    // Adds the set's messages, rebuilds msgNames and writes it as the edition's name table of
    // the data folder; tells the outcome itself and answers 0.
    int importXml(const char* path);
    // The level of interoperability of a level (2 to 5) in the attributes of a line: 0 to 3.
    static int readLoi(int level, const char* line);
    // The field's type and unsigned mark of a msgSet3 type and byte length; 0 for a type
    // refused. Each error goes to importErrors.
    int mapFieldType(int msgType, StnField& field, const char* typeName, int length);
    // One line of importErrors, also written to the GUI log.
    void addImportError(const std::string& text);
    // Pass 1 writes the edition's headers into the generation folder's 4586/ed2 or 4586/ed3:
    // message_names.h, message_types.h, vehicle_names.h, (edition 3) country_names.h and
    // message_builder.h; passes 2 and 3 go to the definitions. Nothing without a definition. A
    // definition that cannot be written, an edition that is none or a header that cannot be
    // saved fails the generation, said in the output pane.
    void genHeaders(FILE* out, int pass);
    // The disabled banner, then the definitions, the first one on top.
    void drawPanel(Canvas* canvas, float zoom);

    StnNameTable msgNames;
    StnNameTable vehicleNames;
    StnNameTable countryNames;
    std::vector<std::string> typeNames;
    std::vector<std::string> importedTypes;
    GfxObjList defs{"StnDefList"};
    int32_t reserved = 0;
    std::vector<std::string> importErrors;

private:
    StnMsgList& manager_;
};
