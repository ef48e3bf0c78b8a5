/*
 * Keeps the DIS manager's PDUs together with its user code, and saves, loads and draws them.
 * PduList joins the list behaviour of NetManager with the settings in PduDef, so clearing, saving
 * and loading have to serve both bases.
 */
#include "interop/dis/PduList.h"

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/TokenFile.h"
#include "interop/dis/PduRep.h"

namespace {

// The DIS panel is its own: no title colour or side labels; the interface starts disabled.
const NetManager::Kind kDis = {87, "DIS", "PduList", {"pdus.db", 55, "PDUs are read-only!"}, 0, 0, 0, "", "", 1};

}  // namespace

PduList::PduList() : NetManager(kDis) {}

template <typename Visit>
void PduList::eachPdu(Visit visit)
{
    // Items of another type are skipped.
    for (BaseObj* item : items)
        if (auto* pdu = dynamic_cast<PduRep*>(item))
            visit(*pdu);
}

void PduList::clear()
{
    NetManager::clear();
    PduDef::clear();
}

void PduList::save(FILE* file)
{
    BaseList::save(file);
    // This order is the file format; load must read the same sequence.
    PduDef::save(file);
    saveNumbers(file, disabled);
    items.save(file);
}

int PduList::load(FILE* file, int version)
{
    if (!BaseList::load(file, version) || !PduDef::load(file, version))
        return 0;
    if (loadNumbers(file, disabled) != 1)
        return readFailure(file, "the DIS disabled flag");
    int32_t count = 0;
    if (!loadCount(file, "PDUs", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        auto* pdu = new PduRep(0, 0, "");
        if (!pdu->load(file, version)) {
            // The failed PDU is not in the list yet, so it is deleted separately; clean then
            // removes those already added.
            delete pdu;
            items.clean(MDELETE);
            return 0;
        }
        items.add(pdu);
    }
    return 1;
}

bool PduList::saveList(FILE* db, const char* folder)
{
    return saveListFile(db, folder, kind.listFile, this, [this](FILE* file) { save(file); });
}

void PduList::layout()
{
    // Uses the scale each PDU kept from its last drawing.
    eachPdu([](PduRep& pdu) { pdu.updateShape(); });
}

void PduList::drawPanel(Canvas* canvas, float zoom)
{
    if (items.nbElem() == 0) {
        canvas->setBrushColor(0xFFFFFF);
        canvas->setFontColor(0x0000FF);
        canvas->textOut(100, 100, "Will be available in version 7");
        return;
    }
    // Drawing also hands the zoom to each PDU for later hit tests.
    eachPdu([canvas, zoom](PduRep& pdu) { pdu.drawAt(canvas, zoom); });
}

