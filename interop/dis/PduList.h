#pragma once

#include <cstdint>
#include <cstdio>

#include "database/CodeItem.h"
#include "interop/NetManager.h"

class PduRep;

// The DIS settings: the site and application ids, which live in memory only, and the user code
// of the DIS manager, which its list file holds.
struct PduDef {
    int32_t siteId = 85;
    int32_t applicationId = 1;
    CodeItem code;

    void clear() { code.clear(); }
    void save(FILE* file) { code.save(file); }
    int load(FILE* file, int version) { return code.load(file, version); }
};

// The DIS manager: the PDU definitions the simulation exchanges, on a panel of their own
// without title bar or side labels.
class PduList final : public NetManager, public PduDef {
public:
    static constexpr int kItemType = 55;

    PduList();

    // Empties the code and deletes every PDU; the ids keep their values.
    void clear() override;
    // The lock word, the code, "%d\n" disabled, then the PDUs.
    void save(FILE* file) override;
    // Reads that record; a PDU that cannot be read fails the whole record, none is kept.
    int load(FILE* file, int version) override;
    // The record in "pdus.db", or inline without a folder.
    bool saveList(FILE* db, const char* folder) override;
    void layout() override;
    // "Will be available in version 7" while the list is empty, else the PDUs.
    void drawPanel(Canvas* canvas, float zoom) override;
    std::vector<CodeItem*> ownTexts() override { return {&code}; }

    // Why the DIS glue cannot be generated (an enabled PDU's name that is no identifier); null
    // when it can.
    const char* generationError();
    // The DIS glue of the pass: the stub manager class without PDUs or with DIS disabled, else
    // the manager class, the PDU table and factory and the PDUs' passes.
    void genDisMgr(FILE* out, int pass);

private:
    // At least one PDU and DIS enabled.
    bool fullMode() const;
    // The PDUs, in list order.
    template <typename Visit>
    void eachPdu(Visit visit);
};
