// The unit and track groups of the entity dialog's General page.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>

#include "app/shell/DialogRegistry.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "model/entities/EntRep.h"
#include "model/entities/HTrackRep.h"
#include "model/entities/forms/TEntProp.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/forms/TSlctEntList.h"

namespace {

// Runs the unit and track groups: whether the entity is a unit, which members it has, which unit
// it belongs to, and how its history track is drawn. Membership edits change the entity at once
// and then call loadUnit, which redraws the group from the entity. The track's style and length
// wait for applyUnitAndTrack, while its on/off box acts immediately. The future track group has no
// data behind it and is reset whenever its box is clicked.
constexpr const char* kChoose = "Choose...";

QPushButton* colorButton(FormRows& rows, const char* name)
{
    auto button = rows.captioned(new QPushButton, name);
    button->setAutoDefault(false);
    button->setEnabled(false);
    return button;
}

QComboBox* choiceCombo(FormRows& rows, const char* name, std::initializer_list<const char*> items)
{
    auto combo = rows.named(new QComboBox, name);
    for (const char* item : items)
        combo->addItem(QString::fromLatin1(item));
    // The placeholder appears only while no item is selected, at index -1, which loadTrack sets
    // for an entity without a track.
    combo->setPlaceholderText(QString::fromLatin1(kChoose));
    return combo;
}

void enable(std::initializer_list<QWidget*> controls, bool on)
{
    for (QWidget* control : controls)
        control->setEnabled(on);
}

// A typed track length in seconds: leading blanks and a sign accepted, digits up to the first
// other character, none giving 0; held to the 16 bits of the track, -1 keeping every point.
int16_t typedLength(const QLineEdit* edit)
{
    const long typed = std::strtol(toLatin1(edit->text()).constData(), nullptr, 10);
    // "12abc" gives 12, "-5" gives -1 and "40000" gives 32767. Clamping comes before the cast,
    // which would otherwise wrap large numbers.
    return static_cast<int16_t>(std::clamp<long>(typed, -1, INT16_MAX));
}

// Whether the entity is in a unit.
bool inUnit(const EntScnRep& entity)
{
    // Both the id in the record and the pointer must be set. Callers rely on this when they use
    // entity.unit without a null test of their own.
    return entity.rec->unitId() != 0 && entity.unit;
}

} // namespace

void TEntProp::buildUnit(FormRows& rows)
{
    auto grid = new QGridLayout(gb_unit);
    cb_isUnit = rows.check(grid, "cb_isUnit");
    cb_uState = rows.row(grid, "lb_uState", choiceCombo(rows, "cb_uState", {"Disaggregated", "Aggregated"}), "cb_uState");
    lb_uState = findChild<QLabel*>(QStringLiteral("lb_uState"));
    umbrList = rows.row(grid, "lb_umbrLst", new QListWidget, "umbrList");
    lb_umbrLst = findChild<QLabel*>(QStringLiteral("lb_umbrLst"));
    umbrList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    bt_umbrAdd = rows.hinted(rows.named(new QPushButton(QStringLiteral("+")), "bt_umbrAdd"));
    bt_umbrDel = rows.hinted(rows.named(new QPushButton(QStringLiteral("-")), "bt_umbrDel"));
    // The member list was the last row added, so its two buttons go beside it.
    const int membersRow = grid->rowCount() - 1;
    grid->addWidget(bt_umbrAdd, membersRow, 2, Qt::AlignTop);
    grid->addWidget(bt_umbrDel, membersRow, 3, Qt::AlignTop);
    cb_moveMbr = rows.check(grid, "cb_moveMbr");
    tf_uMaster = rows.row(grid, "lb_uMaster", new QLineEdit, "tf_uMaster");
    lb_uMaster = findChild<QLabel*>(QStringLiteral("lb_uMaster"));
    tf_uMaster->setReadOnly(true);
    pb_uMaster = rows.hinted(rows.named(new QPushButton(QStringLiteral("X")), "pb_uMaster"));
    grid->addWidget(pb_uMaster, grid->rowCount() - 1, 2);
    for (QPushButton* button : {bt_umbrAdd, bt_umbrDel, pb_uMaster})
        button->setAutoDefault(false);

    connect(cb_isUnit, &QCheckBox::clicked, this, &TEntProp::cb_isUnitClick);
    connect(cb_moveMbr, &QCheckBox::clicked, this, &TEntProp::cb_isUnitClick);
    connect(cb_uState, &QComboBox::activated, this, &TEntProp::cb_uStateChange);
    connect(bt_umbrAdd, &QPushButton::clicked, this, &TEntProp::bt_umbrAddClick);
    connect(bt_umbrDel, &QPushButton::clicked, this, &TEntProp::bt_umbrDelClick);
    connect(pb_uMaster, &QPushButton::clicked, this, &TEntProp::pb_uMasterClick);
}

void TEntProp::buildTracks(FormRows& rows)
{
    auto history = new QGridLayout(gb_hisTrak);
    cb_hton = rows.check(history, "cb_hton");
    cb_httype = rows.row(history, "lb_httype", choiceCombo(rows, "cb_httype", {"Dot", "Solid Line", "Dashed Line"}),
                         "cb_httype");
    lb_httype = findChild<QLabel*>(QStringLiteral("lb_httype"));
    tf_httime = rows.row(history, "lb_httime", new QLineEdit, "tf_httime", "ut_httime");
    lb_httime = findChild<QLabel*>(QStringLiteral("lb_httime"));
    ut_httime = findChild<QLabel*>(QStringLiteral("ut_httime"));
    bt_htCol = colorButton(rows, "bt_htCol");
    history->addWidget(bt_htCol, history->rowCount(), 0);

    auto future = new QGridLayout(gb_futTrak);
    cb_fton = rows.check(future, "cb_fton");
    cb_fttype = rows.row(future, "lb_fttype", choiceCombo(rows, "cb_fttype", {"Cross", "Circle", "Filled Circle", ""}),
                         "cb_fttype");
    tf_ftestim = rows.row(future, "lb_ftestim", new QLineEdit, "tf_ftestim", "ut_ftestim");
    tf_ftsteps = rows.row(future, "lb_ftsteps", new QLineEdit, "tf_ftsteps", "ut_ftsteps");
    bt_ftColE = colorButton(rows, "bt_ftColE");
    bt_ftColS = colorButton(rows, "bt_ftColS");
    const int colorRow = future->rowCount();
    future->addWidget(bt_ftColE, colorRow, 0);
    future->addWidget(bt_ftColS, colorRow, 1);
    for (const char* name : {"lb_fttype", "lb_ftestim", "ut_ftestim", "lb_ftsteps", "ut_ftsteps"})
        futureControls.push_back(findChild<QLabel*>(fromLatin1(name)));
    // The list type is spelled out because the controls have different classes, from which the
    // compiler could not deduce a common one. Together with the labels they form the set that
    // resetFutureTrack disables.
    for (QWidget* control : std::initializer_list<QWidget*>{cb_fttype, tf_ftestim, tf_ftsteps})
        futureControls.push_back(control);

    connect(cb_hton, &QCheckBox::clicked, this, &TEntProp::cb_htonClick);
    connect(cb_fton, &QCheckBox::clicked, this, &TEntProp::cb_ftonClick);
}

void TEntProp::loadUnit()
{
    const EntRecord& rec = *entity_->rec;
    umbrList->clear();
    cb_isUnit->setChecked(rec.isUnit() != 0);
    cb_moveMbr->setChecked(entity_->moveMembers != 0);
    if (rec.isUnit())
        for (const EntScnRep* member : entity_->members)
            umbrList->addItem(fromLatin1(member->name));
    cb_uState->setCurrentIndex(rec.unitKind());
    const bool member = inUnit(*entity_);
    enable({lb_uMaster, tf_uMaster, pb_uMaster}, member);
    tf_uMaster->setText(member ? fromLatin1(entity_->unit->name) : QString());
    // This handler also writes to the entity, calling makeUnit or freeUnit according to the box.
    // The box and the state combo must therefore already show the entity's values, or loading
    // would change it.
    cb_isUnitClick();
}

void TEntProp::cb_isUnitClick()
{
    if (!isBound())
        return;
    const bool master = cb_isUnit->isChecked();
    // With nothing selected the combo index is -1, and max turns it into kind 0.
    if (master)
        entity_->makeUnit(static_cast<int16_t>(std::max(cb_uState->currentIndex(), 0)));
    else {
        entity_->freeUnit();
        umbrList->clear();
    }
    enable({lb_uState, cb_uState, lb_umbrLst, umbrList, bt_umbrAdd, bt_umbrDel, cb_moveMbr}, master);
}

void TEntProp::cb_uStateChange()
{
    if (isBound())
        entity_->rec->setUnitKind(static_cast<int16_t>(std::max(cb_uState->currentIndex(), 0)));
}

bool TEntProp::offeredAsMember(const EntRep* candidate) const
{
    // Refuses the entity itself, a candidate already in some unit, a current member, and one for
    // which the entity's within test holds.
    return candidate != entity_ && !inUnit(*candidate) && !entity_->members.hasElem(candidate)
           && !entity_->within(candidate);
}

void TEntProp::bt_umbrAddClick()
{
    auto* picker = dynamic_cast<TSlctEntList*>(DialogRegistry::startupFormOf("TSlctEntList"));
    if (!isBound() || !picker)
        return;
    // The picker is a shared form, so its list is emptied and refilled with the candidates that
    // qualify now.
    picker->lb_availEnt->clear();
    if (ScnRep* scenario = currentScenario)
        for (const EntRep* candidate : scenario->entities)
            if (offeredAsMember(candidate))
                picker->lb_availEnt->addItem(fromLatin1(candidate->name));
    picker->keepList = 1;
    picker->lb_availEnt->setSelectionMode(QAbstractItemView::MultiSelection);
    picker->kind = TSlctEntList::kEntities;
    DialogRegistry::openModal("TSlctEntList");
    if (!isBound())
        return;
    for (EntRep* picked : TSlctEntList::selection())
        if (offeredAsMember(picked))
            entity_->joinUnit(picked);
    loadUnit();
}

void TEntProp::bt_umbrDelClick()
{
    // The conditions run left to right: the question is asked only for a bound, unlocked entity,
    // and the binding is checked once more after the answer. Any answer other than 1 cancels.
    if (!isBound() || entity_->Base::locked || TQuestionDlg::AskQuestion("", "Remove Selected", "") != 1 || !isBound())
        return;
    // Members are gathered first and removed afterwards, because removal alters the list the rows
    // index. With rows 1 and 2 selected, taking out member 1 first could move the other to index
    // 1, and row 2 would no longer point at it.
    std::vector<EntScnRep*> leaving;
    for (int row = 0; row < umbrList->count(); ++row)
        if (umbrList->item(row)->isSelected() && row < entity_->members.nbElem())
            leaving.push_back(entity_->members[row]);
    for (EntScnRep* member : leaving)
        entity_->leaveUnit(member);
    loadUnit();
}

void TEntProp::pb_uMasterClick()
{
    if (!isBound())
        return;
    // Leaving goes through the owning unit, the same call bt_umbrDelClick makes from the other
    // side.
    if (inUnit(*entity_))
        entity_->unit->leaveUnit(entity_);
    loadUnit();
}

void TEntProp::loadTrack()
{
    const HTrackRep* track = entity_->track;
    cb_hton->setChecked(track && track->on);
    // An entity without a track shows no style and an empty length, and its box is off, so the
    // controls below are disabled.
    cb_httype->setCurrentIndex(track ? track->style : -1);
    tf_httime->setText(track ? QString::number(track->length) : QString());
    enable({lb_httype, cb_httype, lb_httime, tf_httime, ut_httime}, cb_hton->isChecked());
}

void TEntProp::setTrackOn(bool on)
{
    // A track is created only when first switched on. Switching off just clears its flag, so style
    // and length are still there when it is switched on again.
    if (on && !entity_->track)
        entity_->track = new HTrackRep;
    if (entity_->track)
        entity_->track->on = on ? 1 : 0;
}

void TEntProp::cb_htonClick()
{
    if (!isBound())
        return;
    setTrackOn(cb_hton->isChecked());
    // Reloads from the track, so the edits show its values and are enabled to match the box.
    loadTrack();
}

void TEntProp::resetFutureTrack()
{
    cb_fton->setChecked(false);
    cb_fttype->setCurrentIndex(-1);
    tf_ftestim->clear();
    tf_ftsteps->clear();
    for (QWidget* control : futureControls)
        control->setEnabled(false);
}

// The entity has no future track: the group always ends switched off.
void TEntProp::cb_ftonClick()
{
    resetFutureTrack();
}

void TEntProp::applyUnitAndTrack()
{
    // Stores the unit state from the box and the state combo, and empties the member list when the
    // entity is not a unit.
    cb_isUnitClick();
    entity_->moveMembers = cb_moveMbr->isChecked() ? 1 : 0;
    // Must come before the assignments below: with the box checked it guarantees a track exists,
    // so the pointer can be used without a test.
    setTrackOn(cb_hton->isChecked());
    if (cb_hton->isChecked()) {
        // No selection is stored as style 0, since the index would otherwise be -1.
        entity_->track->style = static_cast<int16_t>(std::max(cb_httype->currentIndex(), 0));
        entity_->track->length = typedLength(tf_httime);
    }
}
