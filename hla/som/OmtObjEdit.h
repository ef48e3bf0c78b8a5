#pragma once

// The class and interaction dialog without its widgets: the page of the item's kind, its
// fields, the rows of its record list and the commands on them, all on the working copy.

#include <string>
#include <vector>

#include "hla/som/OmtEdit.h"

// The record dialogs, shown modally on a record with a mode (1 new, 0 edit); each answers 1
// after OK.
class OmtRecordDialogs {
public:
    virtual ~OmtRecordDialogs() = default;
    virtual int editEnumerator(EnumItem* enumerator, int mode) = 0;
    virtual int editField(TypeItem* field, int mode) = 0;
    virtual int editAttribute(ClassAttribute* attribute, int mode) = 0;
    virtual int editParameter(InterParameter* parameter, int mode) = 0;
};

// The controls of the item pages as texts; each page reads the fields of its kind.
struct OmtObjFields {
    std::string name;
    std::string mom;
    std::string semantics;
    std::string size;    // enumeration: the size as text, with its item index
    int sizeIndex = -1;  // 0 to 3 for 64, 32, 16, 8 bits
    int safeNaming = 0;
    std::string discriminantName;
    std::string discriminantType;
    std::string elementType;
    std::string cardinality;
    std::string encoding;
    std::string id;
    int publish = 0;
    int subscribe = 0;
    std::string super;
    std::string delivery;
    std::string order;
    std::string space;
    bool operator==(const OmtObjFields&) const = default;
};

class OmtObjEditor : public OmtCopyEditor {
public:
    // The pages in their order, -1 for none.
    enum Page { kNoPage = -1, kEnumPage, kComplexPage, kVariantPage, kArrayPage, kClassPage, kInteractionPage };

    using OmtCopyEditor::OmtCopyEditor;

    Page page() const;
    // The manual's context id of the item's kind; 0 for none.
    int helpId() const;
    OmtObjFields fields() const;
    // The fields into the copy, the copy onto the item, the links of a class or interaction
    // and the model check; false when a number is refused, nothing then copied.
    bool apply(const OmtObjFields& fields);

    // The rows of the record list in stored order; none for a page without list.
    std::vector<std::string> rowTexts() const;
    int recordCount() const;
    // A refill of the list: row (0 or more) becomes the selected row, else the first record's
    // row when there are records; an enumeration's check shows its error.
    void refill(int row);
    // The selected grid row: row r shows record r - 1; -1 none.
    int selectedRow() const { return row_; }
    void selectRow(int row) { row_ = row; }

    void showProperties(OmtRecordDialogs& dialogs);
    void addRecord(OmtRecordDialogs& dialogs);
    // Asks "Remove Selected Row"; removed or not, no row is selected then.
    void removeRow();
    void moveUp();
    void moveDown();
    // By name; an enumeration by value with byValue.
    void sortRecords(bool byValue = false);
    void editDiscriminant(OmtRecordDialogs& dialogs);

    // The classes (interactions) of the model but the edited one, sorted.
    std::vector<OmtRep*> superChoices() const;
    // Null: no super class.
    void chooseSuper(OmtRep* super);
    std::vector<std::string> discriminantTypes() const { return omtNamesOf(model_, kOmtEnum); }
    // The complex, then the variant items, each sorted.
    std::vector<std::string> elementTypes() const;
    std::vector<std::string> spaceNames() const { return omtSpaceNames(fom_); }

protected:
    bool hasPage(int kind) const override;
    void linkAfterCopy() override;

private:
    bool selectsRecord() const { return row_ >= 1 && row_ <= recordCount(); }
    template <class Visit>
    void visitRecords(Visit&& visit) const;
    void showEnumerationError() const;

    int row_ = -1;
};
