#include "model/behaviour/SyncRep.h"

#include "database/StateObj.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/PointRep.h"

namespace {

constexpr int kInputStep = 10;
constexpr int kNarrowest = 20;

}  // namespace

void SyncRep::connectFrom(Base* source)
{
    if (auto* object = dynamic_cast<BaseObj*>(source))
        inputs.add(object);
}

void SyncRep::forget(Base* object)
{
    removeInput(dynamic_cast<BaseObj*>(object));
}

int SyncRep::addInput(BaseObj* object)
{
    if (object && !inputs.hasElem(object)) {
        if (object->type == kEntryPoint)
            inputs.insElem(0, object, UNIQ);
        else
            inputs.add(object);
        width += kInputStep;
        labelX += kInputStep;
    }
    renumberInputs();
    return inputs.nbElem();
}

int SyncRep::removeInput(BaseObj* object)
{
    if (object && inputs.hasElem(object)) {
        inputs.delItem(object, MKEEP, 1);
        if (width > kNarrowest) {
            width -= kInputStep;
            labelX -= kInputStep;
        }
    }
    renumberInputs();
    return inputs.nbElem();
}

void SyncRep::renumberInputs()
{
    for (int i = 0; i < inputs.nbElem(); ++i) {
        BaseObj* input = inputs[i];
        const int code = i + 1;
        if (auto* link = dynamic_cast<LinkRep*>(input))
            link->setTargetAnchor(code);
        else if (auto* point = dynamic_cast<PointRep*>(input); point && point->type == kEntryPoint)
            point->ownerAnchor = code;
        else if (auto* node = dynamic_cast<StateObj*>(input); node && node->exitLink)
            node->exitLink->setTargetAnchor(code);
    }
}
