#include "interop/dis/PduList.h"

namespace {

// The DIS panel is its own: no title colour or side labels.
const NetManager::Kind kDis = {87, "DIS", "PduList", {"pdus.db", 55, "PDUs are read-only!"}, 0, 0, 0, "", ""};

}  // namespace

PduList::PduList() : NetManager(kDis) {}
