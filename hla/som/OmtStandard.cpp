// The standard HLA content of an object model: the data types, roots and links that federates
// and the generators expect, each created only when missing.

#include <cstdio>
#include <initializer_list>

#include <strings.h>

#include "core/UniqueId.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtTypes.h"

namespace {

// The interpretation stands before the encoding here, while OmtBasic::define takes the encoding
// first. Both are plain strings, so a swap compiles without complaint.
struct BasicRow {
    const char* name;
    int bits;
    const char* interpretation;
    const char* encoding;
};

constexpr const char* kInt16 = "Integer in the range [-2^15, 2^15 - 1]";
constexpr const char* kInt16Encoding =
    "16-bit two's complement signed integer. The most significant bit contains the sign.";
constexpr const char* kInt32 = "Integer in the range [-2^31, 2^31 - 1]";
constexpr const char* kInt32Encoding =
    "32-bit two's complement signed integer. The most significant bit contains the sign.";
constexpr const char* kInt64 = "Integer in the range [-2^63, 2^63 - 1]";
constexpr const char* kInt64Encoding =
    "64-bit two's complement signed integer first. The most significant bit contains the sign.";
constexpr const char* kFloat32 = "Single-precision floating point number";
constexpr const char* kFloat32Encoding = "32-bit IEEE normalized single-precision format.";
constexpr const char* kFloat64 = "Double-precision floating point number";
constexpr const char* kFloat64Encoding = "64-bit IEEE normalized double-precision format.";

// The addRows call in addBasicTypes stores "Little" as the byte order of these rows and of
// kOtherBasics alike; the tables hold no byte order of their own.
constexpr BasicRow kLittleEndian[] = {
    {"HLAinteger16LE", 16, kInt16, kInt16Encoding}, {"HLAinteger32LE", 32, kInt32, kInt32Encoding},
    {"HLAinteger64LE", 64, kInt64, kInt64Encoding}, {"HLAfloat32LE", 32, kFloat32, kFloat32Encoding},
    {"HLAfloat64LE", 64, kFloat64, kFloat64Encoding},
};

constexpr BasicRow kOtherBasics[] = {
    {"HLAoctet", 8, "8-bit value", "Assumed to be portable among hardware devices."},
    {"HLAshort", 16, kInt16, kInt16Encoding},
    {"HLAinteger", 32, kInt32, kInt32Encoding},
    {"HLAlong", 64, kInt64, kInt64Encoding},
    {"HLAfloat", 32, kFloat32, kFloat32Encoding},
    {"HLAdouble", 64, kFloat64, kFloat64Encoding},
    {"UnsignedShort", 16, "Integer in the range [0, 2^16 - 1]", "16-bit IEEE normalized unsigned integer format."},
    {"UnsignedInteger", 32, "Integer in the range [0, 2^32 - 1]", "32-bit IEEE normalized unsigned integer format."},
    {"UnsignedLong", 64, "Integer in the range [0, 2^64 - 1]", "64-bit IEEE normalized unsigned integer format."},
};

// A row holds four of the six texts that OmtSimple::define takes; addSimpleTypes passes "NA" for
// the other two.
struct SimpleRow {
    const char* name;
    const char* representation;
    const char* resolution;
    const char* semantics;
};

// Each representation must name a basic type. HLAinteger32LE and HLAinteger64LE come from
// kLittleEndian and HLAoctet from kOtherBasics, so renaming a row there means changing it here
// too.
constexpr SimpleRow kSimples[] = {
    {"HLAfederateHandle", "HLAinteger32LE", "NA",
     "The type of the argument to Normalize Federate Handle service.This is a pointer to an RTI-defined programming "
     "language object, not an integer 32"},
    {"VerfierIntegerTime", "HLAinteger64LE", "1", "Time and Time imterval"},
    {"HLAASCIIchar", "HLAoctet", "NA", "Standard ASCII character (see ANSI Std x3.4-1986)"},
    {"HLAbyte", "HLAoctet", "NA", "Standard byte character (see ANSI Std x3.4-1986)"},
};

}  // namespace

// The order matters: basic types come before the simple types that name them, and HLAASCIIchar
// before the string arrays built on it. The roots go in ahead of the ID repair, so that it runs
// over them as well. Every addition first looks for an item of its kind and name, so a repeated
// call adds no second copy.
void OmtDef::complete(int fomFormat, bool repairIds)
{
    addHla13Roots(fomFormat);
    addBasicTypes();
    addStandardEnums();
    if (repairIds) {
        fixClassIds();
        fixInteractionIds();
    }
    addSimpleTypes();
    linkComplexTypes();
    linkVariantTypes();
    addStringArrays();
    linkClasses(fomFormat);
    linkInteractions(fomFormat);
}

void OmtDef::addStandardContent(int fomFormat)
{
    items.resetModified();
    // The element type HLAbyte may still be missing at this point, since the array holds it by
    // name. complete() then adds the simple type and runs linkArrays last among the type links,
    // which is why this array goes in first.
    if (!findItem(kOmtArray, "HLAhandle", nullptr)) {
        auto* handle = new OmtArray();
        handle->define("HLAhandle", "HLAbyte", "Dynamic", "HLAvariableArray",
                       "An encoded logical time. An empty array shall indicate that the value is not defined");
        items.addElem(handle, MULTIPLE);
    }
    complete(fomFormat, true);
    // Runs after complete(), so the items just created get their names and IDs here too.
    for (BaseObj* member : items) {
        auto* item = static_cast<OmtRep*>(member);
        // One without an OMT name keeps its own: a record is never written without a name.
        if (item->omtName[0])
            item->Root::setName(item->omtName);
        // Only a negative ID counts as unset; 0 and above are kept.
        if (item->id < 0)
            item->id = newUniqueId();
    }
    clearHighlights();
}

// Does nothing for any format but 1, or for a model without items. The class root and the
// interaction root are checked and numbered separately, so one can be added while the other
// exists.
void OmtDef::addHla13Roots(int fomFormat)
{
    if (fomFormat != 1 || items.nbElem() == 0)
        return;
    auto addRoot = [this](int kind, const char* format, const char* (OmtDef::*read)(const char*&, const char*)) {
        // One shift by what the least ID needs, however far below 1 it lies.
        int least = minId(kind);
        // The root takes the ID just below the least one, and that must be at least 1. With a
        // least ID of 5 the root gets 4 and nothing moves. With 1 the items shift by 1, with -3 by
        // 5; either way the least becomes 2 and the root gets 1.
        if (least - 1 <= 0) {
            shiftIds(kind, 2 - least);
            least = 2;
        }
        // Both root texts stay under 150 characters even with the longest int. A longer format
        // would be cut by snprintf and lose its closing parentheses before the reader sees it.
        char text[200];
        std::snprintf(text, sizeof text, format, least - 1);
        // The reader takes the position by reference, so it needs a pointer variable of its own
        // rather than the array.
        const char* position = text;
        (this->*read)(position, nullptr);
    };
    // A root spelt in another case is the root, as the RTIs compare the names.
    const auto hasRoot = [this](int kind, const char* name) {
        for (BaseObj* member : items)
            if (auto* item = static_cast<OmtRep*>(member); item->kind == kind && strcasecmp(item->omtName, name) == 0)
                return true;
        return false;
    };
    if (!hasRoot(kOmtClass, "ObjectRoot"))
        addRoot(kOmtClass,
                "(Class (ID %d)(Name \"ObjectRoot\")(MOMClass true)(PSCapabilities N)(Description \"Class Root\")"
                "(Attribute (Name \"privilegeToDelete\")))",
                &OmtDef::readClass);
    if (!hasRoot(kOmtInteraction, "InteractionRoot"))
        addRoot(kOmtInteraction,
                "(Interaction (ID %d)(Name \"InteractionRoot\")(ISRType IR)(MOMInteraction true)(Description "
                "\"Interaction Root\"))",
                &OmtDef::readInteraction);
}

void OmtDef::addBasicTypes()
{
    auto addRows = [this](const auto& rows) {
        for (const BasicRow& row : rows) {
            // A type already present under the name keeps its own size and texts, even where they
            // differ from the row.
            if (findItem(kOmtBasic, row.name, nullptr))
                continue;
            auto* basic = new OmtBasic();
            add(basic);
            basic->define(row.name, row.bits, row.encoding, "Little", row.interpretation);
        }
    };
    addRows(kLittleEndian);
    // Drops the basic types with the unprefixed names; the HLA-prefixed rows for them follow in
    // kOtherBasics. Only items of the basic kind are looked up, so another kind with such a name
    // stays.
    for (const char* old : {"octet", "short", "int", "long", "float", "double"})
        if (OmtRep* item = findItem(kOmtBasic, old, nullptr))
            remove(item);
    addRows(kOtherBasics);
}

void OmtDef::addStandardEnums()
{
    struct EnumRow {
        const char* name;
        const char* semantics;
        // The list only refers to an array that lives as long as rows, so an EnumRow must not be
        // kept beyond this function.
        std::initializer_list<const char*> enumerators;
    };
    const EnumRow rows[] = {
        {"HLAboolean", "Standard boolean type.", {"HLAfalse", "HLAtrue"}},
        {"HLAserviceGroupName",
         "Service group identifier.",
         {"FederationManagement", "DeclarationManagement", "ObjectManagement", "OwnershipManagement", "TimeManagement",
          "DataDistributionManagement", "SupportServices"}},
    };
    for (const EnumRow& row : rows) {
        if (findItem(kOmtEnum, row.name, nullptr))
            continue;
        auto* type = new OmtEnum();
        type->id = nextId(kOmtEnum);
        add(type);
        type->define(row.name, "HLAinteger32LE", row.semantics);
        // Values restart at 0 for each type and follow the order of the row: HLAfalse is 0 and
        // HLAtrue 1, FederationManagement 0 up to SupportServices 6. Reordering a row changes the
        // values.
        int value = 0;
        for (const char* enumerator : row.enumerators)
            type->addEnumerator(enumerator, value++);
    }
}

void OmtDef::addSimpleTypes()
{
    for (const SimpleRow& row : kSimples) {
        if (findItem(kOmtSimple, row.name, nullptr))
            continue;
        auto* simple = new OmtSimple();
        add(simple);
        simple->define(row.name, row.representation, "NA", row.resolution, "NA", row.semantics);
    }
    // Runs even when no row was added, so simple types that were already in the model are linked
    // too.
    linkSimpleTypes();
}

void OmtDef::addStringArrays()
{
    for (const char* name : {"HLAASCIIstring", "HLAstring"}) {
        if (findItem(kOmtArray, name, nullptr))
            continue;
        auto* array = new OmtArray();
        add(array);
        array->define(name, "HLAASCIIchar", "Dynamic", "HLAvariableArray", "ASCII string representation");
    }
    // Covers the arrays of the whole model, including HLAhandle from addStandardContent, and needs
    // the simple types in place.
    linkArrays();
}
