#include "map/forms/TFeatureProp.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>
#include <string>

#include "core/Environment.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "launch/WarnBox.h"
#include "model/scenario/ScnRep.h"
#include "plugins/sdk/FeatureMgr.h"
#include "workspace/InteractionState.h"

namespace {

constexpr const char* kSection = "FeatureProp";
constexpr int kHelpContext = 2874;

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

std::string sharedFolder()
{
    return std::string(getDataDir()) + "/shared";
}

// "<name> (<pattern>)", the Qt form of "<name>|<pattern>".
std::string filterOf(const char* name, const char* pattern)
{
    return std::string(name) + " (" + pattern + ")";
}

} // namespace

TFeatureProp::TFeatureProp(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, kSection);
    gb_feature = rows.group("gb_feature", this);
    lb_fea = rows.named(new QListWidget(gb_feature), "lb_fea");
    tf_feaName = rows.named(new QLineEdit(gb_feature), "tf_feaName");
    tf_feaName->setMaxLength(Root::kNameSize - 1);
    cb_type = rows.named(new QComboBox(gb_feature), "cb_type");
    bt_feaNew = rows.hinted(rows.captioned(new QPushButton(gb_feature), "bt_feaNew"));
    bt_prop = rows.hinted(rows.captioned(new QPushButton(gb_feature), "bt_prop"));
    bt_del = rows.hinted(rows.captioned(new QPushButton(gb_feature), "bt_del"));
    bt_up = rows.hinted(rows.captioned(new QPushButton(gb_feature), "bt_up"));
    bt_down = rows.hinted(rows.captioned(new QPushButton(gb_feature), "bt_down"));
    bt_import = rows.hinted(rows.captioned(new QPushButton(this), "bt_import"));
    bt_export = rows.hinted(rows.captioned(new QPushButton(this), "bt_export"));
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    Button1 = rows.hinted(rows.captioned(new QPushButton(this), "Button1"));
    for (QPushButton* button : {bt_feaNew, bt_prop, bt_del, bt_up, bt_down, bt_import, bt_export, bt_help, Button1})
        button->setAutoDefault(false);
    bt_up->setEnabled(false);
    bt_down->setEnabled(false);

    auto moves = new QVBoxLayout;
    for (QPushButton* button : {bt_prop, bt_del, bt_up, bt_down})
        moves->addWidget(button);
    moves->addStretch();
    auto listed = new QHBoxLayout;
    listed->addWidget(lb_fea);
    listed->addLayout(moves);
    auto naming = new QHBoxLayout;
    naming->addWidget(tf_feaName);
    naming->addWidget(cb_type);
    naming->addWidget(bt_feaNew);
    auto group = new QVBoxLayout(gb_feature);
    group->addLayout(listed);
    group->addLayout(naming);
    auto buttons = new QHBoxLayout;
    buttons->addWidget(bt_import);
    buttons->addWidget(bt_export);
    buttons->addStretch();
    buttons->addWidget(bt_help);
    buttons->addWidget(Button1);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(gb_feature);
    layout->addLayout(buttons);

    gb_feature->installEventFilter(this);
    connect(lb_fea, &QListWidget::itemSelectionChanged, this, &TFeatureProp::onSelect);
    connect(lb_fea, &QListWidget::itemDoubleClicked, this, &TFeatureProp::bt_propClick);
    connect(bt_feaNew, &QPushButton::clicked, this, &TFeatureProp::bt_feaNewClick);
    connect(bt_prop, &QPushButton::clicked, this, &TFeatureProp::bt_propClick);
    connect(bt_del, &QPushButton::clicked, this, &TFeatureProp::bt_delClick);
    connect(bt_up, &QPushButton::clicked, this, &TFeatureProp::bt_upClick);
    connect(bt_down, &QPushButton::clicked, this, &TFeatureProp::bt_downClick);
    connect(bt_import, &QPushButton::clicked, this, &TFeatureProp::bt_importClick);
    connect(bt_export, &QPushButton::clicked, this, &TFeatureProp::bt_exportClick);
    connect(bt_help, &QPushButton::clicked, this, &TFeatureProp::bt_helpClick);
    connect(Button1, &QPushButton::clicked, this, &TFeatureProp::bt_closeClick);
}

FeatureMgr* TFeatureProp::manager()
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

void TFeatureProp::Update()
{
    FeatureMgr* features = manager();
    const QSignalBlocker quiet(lb_fea);
    lb_fea->clear();
    current = nullptr;
    if (!features)
        return;
    for (Feature* feature : features->features)
        lb_fea->addItem(QString::fromLatin1(feature->name));
    bt_import->setEnabled(features->importFilter() != nullptr);
    bt_export->setEnabled(features->features.nbElem() > 0 && features->exportFilter() != nullptr);
}

void TFeatureProp::onActivate()
{
    FeatureMgr* features = manager();
    if (!features)
        return;
    setWindowTitle(QString::fromLatin1(wording().getText(kLabelWord, "LexicalList", features->name)));
    Update();
    const QStringList shapes = shapesOf(features);
    cb_type->clear();
    cb_type->addItems(shapes);
    cb_type->setVisible(!shapes.isEmpty());
    if (shapes.isEmpty())
        kind = -1;
    cb_type->setCurrentIndex(shapes.isEmpty() ? -1 : kind);
    tf_feaName->clear();
    enableSelected(false);
    tf_feaName->setFocus();
}

void TFeatureProp::enableSelected(bool on)
{
    for (QPushButton* button : {bt_del, bt_prop, bt_up, bt_down})
        button->setEnabled(on);
}

void TFeatureProp::onSelect()
{
    FeatureMgr* features = manager();
    current = nullptr;
    if (!features)
        return;
    features->unselectAll();
    bt_export->setEnabled(features->exportFilter() != nullptr);
    const int row = lb_fea->currentRow();
    if (row < 0 || row >= features->features.nbElem() || !lb_fea->item(row)->isSelected())
        return;
    current = features->features[row];
    current->setSelected(1);
    enableSelected(true);
}

void TFeatureProp::gb_featureClick()
{
    lb_fea->clearSelection();
    onSelect();
}

void TFeatureProp::bt_feaNewClick()
{
    FeatureMgr* features = manager();
    if (!features || !acceptLatin1Texts(this))
        return;
    if (cb_type->isVisible())
        kind = cb_type->currentIndex();
    const QByteArray name = toLatin1(tf_feaName->text());
    const char* message = features->newFeature(name.constData(), 1);
    database().modified = 1;
    if (message) {
        WarnBox::add(message);
        return;
    }
    workspace.swallowPress = 0;
    if (MainApp)
        MainApp->setMapCursor(Qt::CrossCursor);
    accept();
}

void TFeatureProp::bt_propClick()
{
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
    current = nullptr;
    onActivate();
}

void TFeatureProp::bt_upClick()
{
    if (!current || !manager())
        return;
    if (!manager()->moveUp(current))
        bt_up->setEnabled(false);
    onActivate();
}

void TFeatureProp::bt_downClick()
{
    if (!current || !manager())
        return;
    if (!manager()->moveDown(current))
        bt_down->setEnabled(false);
    onActivate();
}

void TFeatureProp::bt_importClick()
{
    FeatureMgr* features = manager();
    const char* pattern = features ? features->importFilter() : nullptr;
    if (!pattern)
        return;
    FileQuery query;
    query.folder = sharedFolder();
    query.filter = filterOf(features->name, pattern);
    const std::string path = chooseFile(query);
    if (path.empty())
        return;
    const int count = features->importFile(path.c_str());
    TInformDlg::ShowInform("Import", (std::to_string(count) + " " + features->name + " imported").c_str(), 0);
    Update();
}

void TFeatureProp::bt_exportClick()
{
    FeatureMgr* features = manager();
    const char* pattern = features ? features->exportFilter() : nullptr;
    if (!pattern)
        return;
    FileQuery query;
    query.save = true;
    query.folder = sharedFolder();
    query.filter = filterOf(current ? current->name : features->name, pattern);
    if (current)
        query.proposed = current->name;
    const std::string path = chooseFile(query);
    if (path.empty())
        return;
    // The manager writes its selected feature when one is selected, else them all.
    const int count = features->exportFile(path.c_str());
    if (current)
        TInformDlg::ShowInform("Export Feature", (std::string(current->name) + " exported").c_str(), 0);
    else
        TInformDlg::ShowInform("Export Manager", (std::to_string(count) + " " + features->name + " exported").c_str(), 0);
}

void TFeatureProp::bt_closeClick()
{
    if (current)
        current->unselect();
    workspace.mouseButton = 0;
    reject();
}

void TFeatureProp::bt_helpClick()
{
    if (MainApp)
        MainApp->showHelp(kHelpContext);
}

bool TFeatureProp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == gb_feature && event->type() == QEvent::MouseButtonPress)
        gb_featureClick();
    return QDialog::eventFilter(watched, event);
}

void TFeatureProp::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        bt_closeClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
