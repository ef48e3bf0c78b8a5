#include "interop/cigi/CigiList.h"

namespace {

const NetManager::Kind kCigi = {101, "CIGI", "CigiList", {"cigi.db", 101, "CIGI is read-only!"},
                                190, 100, 190, "Send", "Receive"};

}  // namespace

CigiList::CigiList() : NetManager(kCigi) {}
