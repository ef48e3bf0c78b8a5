/*
 * Runs the modal feature dialog around one shared value, kind, the index of the chosen shape.
 * open() stores it, showKinds() shows it in the combo box and create() reads it back before a new
 * feature is made. The current feature manager is looked up again through manager() on each use,
 * and creating, importing and exporting are handed to it.
 */
#include "map/forms/TFeatureProp.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include <cstring>

#include "core/forms/FormRows.h"
#include "core/forms/ModalRunner.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "plugins/sdk/FeatureMgr.h"
#include "workspace/InteractionState.h"

namespace {

constexpr const char* kSection = "FeatureProp";
constexpr int kHelpContext = 2874;

// The position in these tables is the shape index held in kind, so their order matters: kind 2
// picks "Polygon" for zones but "Holding" for search patterns.
const char* const kZoneShapes[] = {"Circle", "Rectangle", "Polygon", "Segment"};
const char* const kPatternShapes[] = {"Creeping U", "Creeping L", "Holding", "8 Shape", "Circular", "Spiral", "Sectors"};

// The shapes of the manager's kind, none for a kind without shapes.
QStringList shapesOf(const FeatureMgr* manager)
{
    QStringList shapes;
    if (std::strcmp(manager->name, "Special_Zones") == 0)
        for (const char* shape : kZoneShapes)
            shapes << QString::fromLatin1(shape);
    else if (std::strcmp(manager->name, "Search_Patterns") == 0)
        for (const char* shape : kPatternShapes)
            shapes << QString::fromLatin1(shape);
    return shapes;
}

} // namespace

TFeatureProp::TFeatureProp(QWidget* parent)
    : ManagerItemsForm(parent, kSection, "lb_fea", "tf_feaName", "Feature", kHelpContext)
{
    cb_type = FormRows(this, kSection).named(new QComboBox(gb_feature), "cb_type");
    addBesideName(cb_type);
    bt_up->setEnabled(false);
    bt_down->setEnabled(false);
    gb_feature->installEventFilter(this);
    connect(lb_fea, &QListWidget::itemDoubleClicked, this, &TFeatureProp::bt_propClick);
    connect(bt_prop, &QPushButton::clicked, this, &TFeatureProp::bt_propClick);
    connect(bt_del, &QPushButton::clicked, this, &TFeatureProp::bt_delClick);
}

FeatureMgr* TFeatureProp::manager() const
{
    return workspace.currentFeature;
}

void TFeatureProp::open(int shape)
{
    kind = shape;
    if (!manager())
        return;
    onActivate();
    runModal(*this);
}

void TFeatureProp::showKinds()
{
    const QStringList shapes = shapesOf(manager());
    cb_type->clear();
    cb_type->addItems(shapes);
    cb_type->setVisible(!shapes.isEmpty());
    // Without shapes there is nothing to index, so kind becomes -1 until open() or a visible combo
    // box sets it again.
    if (shapes.isEmpty())
        kind = -1;
    cb_type->setCurrentIndex(shapes.isEmpty() ? -1 : kind);
}

void TFeatureProp::gb_featureClick()
{
    lb_fea->clearSelection();
    onSelect();
}

void TFeatureProp::bt_propClick()
{
    // The feature is copied to a local first, then the dialog is hidden and accepted, so the
    // feature's own window does not open over this modal one.
    Feature* feature = current;
    if (!feature)
        return;
    hide();
    accept();
    feature->edit(feature);
}

void TFeatureProp::bt_delClick()
{
    if (!current || !manager())
        return;
    // Through the scenario that holds it, so that no selection keeps the deleted feature.
    if (currentScenario && currentScenario->features.holds(current))
        currentScenario->features.deleteFeature(current);
    else
        manager()->removeFeature(current);
    // The pointer is dropped before onActivate() runs, because the feature it named has just been
    // removed.
    current = nullptr;
    onActivate();
}

const char* TFeatureProp::create(const char* name)
{
    // A hidden combo box means the manager has no shapes, and kind then keeps its value.
    if (cb_type->isVisible())
        kind = cb_type->currentIndex();
    return manager()->newFeature(name, 1);
}

int TFeatureProp::importFrom(const char* path)
{
    return manager()->importFile(path);
}

int TFeatureProp::exportTo(const char* path)
{
    return manager()->exportFile(path);
}

bool TFeatureProp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == gb_feature && event->type() == QEvent::MouseButtonPress)
        gb_featureClick();
    return ManagerItemsForm::eventFilter(watched, event);
}
