/*
 * Shows the definition of the attached behaviour, opens its dialog and lets the user choose
 * another. The kind decides each path: isModel() is tested first, then kLogicKind, and whatever
 * remains is treated as knowledge. A choice made in chooseDefinition() goes to showDefinition(),
 * which rebinds the behaviour and rebuilds its sets before the form is filled again.
 * bt_seeObjClick() takes that path only when there is no definition yet, while changeObjClick()
 * replaces an existing one.
 */
#include "editors/behaviour/forms/TBehavProp.h"

#include <QLineEdit>

#include <cstdio>
#include <memory>

#include "app/shell/DialogRegistry.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/Ui.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "editors/behaviour/forms/TDefinitionSlctDlg.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/forms/TModelSlctDlg.h"
#include "workspace/WorkspaceState.h"

namespace {

// The types of model definitions and their texts; their dialogs are those of the type.
constexpr struct {
    int type;
    const char* text;
} kModelKinds[] = {{18, "Component"}, {105, "Simulink"}, {106, "GL-Studio"}, {40, "DataModel"}};

// A null definition or a type outside the table gives "Model"; type 105 gives "Simulink".
const char* modelText(const BaseObj* definition)
{
    for (const auto& kind : kModelKinds)
        if (definition && definition->type == kind.type)
            return kind.text;
    return "Model";
}

bool isModelDefinition(const BaseObj& definition)
{
    for (const auto& kind : kModelKinds)
        if (definition.type == kind.type)
            return true;
    return false;
}

} // namespace

void TBehavProp::fillDefinition()
{
    BhvRep* attached = behaviour();
    BaseObj* definition = attached->definition;
    // Both are emptied first, so the early returns below cannot leave the texts of an earlier
    // definition on show.
    Define->set(nullptr);
    Declare->set(nullptr);
    if (!isModel()) {
        tf_Type->setText(fromLatin1(attached->isKindOf(BaseBhv::kLogicKind) ? "Logic" : "Knowledge"));
        if (definition)
            Define->set(definition->description());
        return;
    }
    tf_Type->setText(fromLatin1(modelText(definition)));
    if (!definition)
        return;
    // The cast gives null for a definition that is not a DModRep, which then takes its texts from
    // its own code like a model that is not external.
    auto model = dynamic_cast<DModRep*>(definition);
    if (model && model->libType == DModRep::kExternal) {
        Define->set(getHeaderTag("DEFINITION", model->header));
        Declare->set(getHeaderTag("CLASS", model->header));
    } else {
        Define->set(definition->getCode3());
        Declare->set(definition->getCode0());
    }
}

BaseObj* TBehavProp::chooseDefinition()
{
    BhvRep* attached = behaviour();
    if (isModel())
        return TModelSlctDlg(this).execute();
    const bool logic = attached->isKindOf(BaseBhv::kLogicKind);
    // The list must match the selector opened below, because the selector's answer is used as an
    // index into it.
    GfxObjList& definitions = logic ? database().logics.members : database().knowledges.members;
    std::unique_ptr<TDefinitionSlctDlg> selector;
    if (logic)
        selector = std::make_unique<TLogkSlctDlg>(this);
    else
        selector = std::make_unique<TKnowSlctDlg>(this);
    const int chosen = selector->execute();
    // With three definitions, 0 to 2 pick one, while -1 or 3 gives null, which callers take as no
    // choice.
    return chosen >= 0 && chosen < definitions.nbElem() ? definitions[chosen] : nullptr;
}

void TBehavProp::bt_seeObjClick()
{
    BhvRep* attached = behaviour();
    if (!attached)
        return;
    BaseObj* definition = attached->definition;
    const char* word = isModel() ? "Model" : attached->isKindOf(BaseBhv::kLogicKind) ? "Logic" : "Knowledge";
    // Recorded before the null test, so a behaviour without a definition also resets the current
    // one of its kind.
    if (isModel())
        currentAttachment = definition;
    else if (attached->isKindOf(BaseBhv::kLogicKind))
        currentLogic = static_cast<LogkRep*>(definition);
    else
        currentKnow = definition;
    if (definition) {
        // A model whose type is not in the table opens nothing, and the selector is not offered
        // either.
        if (!isModel() || isModelDefinition(*definition))
            DialogRegistry::openDialog(definition);
        return;
    }
    if (repositoryMode) {
        // The longest word, "Knowledge", makes 45 characters, well within the buffer.
        char text[80];
        std::snprintf(text, sizeof text, "Cannot show the %s\nin Repository mode!", word);
        TWarningDlg::ShowWarning("", text, 1);
        return;
    }
    if (BaseObj* chosen = chooseDefinition())
        showDefinition(chosen);
}

void TBehavProp::changeObjClick()
{
    BhvRep* attached = behaviour();
    if (!attached)
        return;
    BaseObj* chosen = chooseDefinition();
    // Leaving before forget() keeps the old definition when the user chooses none.
    if (!chosen)
        return;
    if (attached->definition)
        attached->forget(attached->definition);
    showDefinition(chosen);
}

void TBehavProp::showDefinition(BaseObj* chosen)
{
    // The sets are the new definition's: the values page starts again on their first class.
    behaviour()->refresh(chosen);
    // Must follow refresh(), since the sets are built from the definition the behaviour holds by
    // then, and must precede fillClassList(), which lists the classes of those sets.
    buildSets();
    shownClass_.clear();
    fillClassList();
    fill();
}
