#include "interop/stanag4586/StnMsgList.h"

namespace {

const NetManager::Kind kStanag = {124, "STANAG-4586", "StnMsgList", {"stanag4586.db", 125, "MSG is read-only!"},
                                  160, 174, 110, "Emitters", "Receivers"};

}  // namespace

StnMsgList::StnMsgList() : NetManager(kStanag) {}
