/*
 * Lays out the web map page and links its controls to the fields of the tab behind it. load lets
 * the tab fill its fields and then shows them; store copies the controls into the fields and then
 * lets the tab store them. The hills box, the create button and the cache button do not wait for
 * store: they go through act, which needs a terrain and repaints afterwards. The level slider and
 * its text field are tied together through the tab as well.
 */
#include "editors/terrain/forms/WebMapPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <initializer_list>

#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "editors/terrain/forms/TTLayersProp.h"

namespace {

using E = LayersEditor;

constexpr int kMinLevel = 1;
constexpr int kMaxLevel = 25;

// A combo of the items, each carrying its index.
QComboBox* itemsCombo(std::initializer_list<const char*> items)
{
    auto* combo = new QComboBox;
    int index = 0;
    for (const char* item : items)
        combo->addItem(fromLatin1(item), index++);
    return combo;
}

// findData gives -1 for a number no item carries, and setCurrentIndex(-1) then leaves the combo
// blank. In the style combo 2 picks "Roads", while 9 picks nothing.
void choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(combo->findData(index));
}

int chosen(const QComboBox* combo)
{
    // A blank combo has no data, and toInt would turn that into 0, the number of the first item;
    // -1 keeps the two apart.
    return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}

} // namespace

WebMapPage::WebMapPage(FormRows& rows, TTLayersProp& dialog) : QObject(&dialog), dialog_(dialog), tab_(dialog.editor())
{
    QWidget* page = dialog.controls(E::kWebMap).page;
    cb_webmapEnable = rows.captioned(new QCheckBox(page), "cb_webmapEnable");

    auto* settings = new QGridLayout;
    cb_MapServer = rows.row(settings, "lb_webServer", itemsCombo({"Bing Maps"}), "cb_MapServer");
    cb_MapStyle = rows.row(settings, "lb_webStyle", itemsCombo({"Aerial", "Aerial with Labels", "Roads", "Roads with Hills"}),
                           "cb_MapStyle");
    tf_webKey = rows.hinted(rows.row(settings, "lb_webKey", new QLineEdit, "tf_webKey"));
    tf_webKey->setEchoMode(QLineEdit::Password);
    tf_webDiag = rows.row(settings, "lb_webDiag", new QLineEdit, "tf_webDiag", "lb_webPixels");

    QGroupBox* options = rows.group("gb_webOptions", page);
    auto* optionRow = new QHBoxLayout(options);
    cb_webHills = rows.captioned(new QCheckBox(options), "cb_webHills");
    cb_webWireframe = rows.captioned(new QCheckBox(options), "cb_webWireframe");
    cb_webSaveMem = rows.captioned(new QCheckBox(options), "cb_webSaveMem");
    for (QWidget* box : {static_cast<QWidget*>(cb_webHills), static_cast<QWidget*>(cb_webWireframe),
                         static_cast<QWidget*>(cb_webSaveMem)})
        optionRow->addWidget(box);
    bt_clearCache = rows.captioned(new QPushButton(page), "bt_clearCache");
    bt_clearCache->setAutoDefault(false);

    QGroupBox* tiles = rows.group("gb_webTiles", page);
    auto* tileGrid = new QGridLayout(tiles);
    tb_webLOD = rows.named(new QSlider(Qt::Horizontal, tiles), "tb_webLOD");
    tb_webLOD->setRange(kMinLevel, kMaxLevel);
    // Set before valueChanged is connected, so building the page does not call moveLevel.
    tb_webLOD->setValue(kMinLevel);
    tileGrid->addWidget(rows.label("lb_webLODmin", tiles), 0, 0);
    tileGrid->addWidget(tb_webLOD, 0, 1);
    tileGrid->addWidget(rows.label("lb_webLODmax", tiles), 0, 2);
    tf_webLOD = rows.row(tileGrid, "lb_webLOD", new QLineEdit, "tf_webLOD");
    tf_webCreate = rows.captioned(new QPushButton(tiles), "tf_webCreate");
    tf_webCreate->setAutoDefault(false);
    // rowCount is one past the last row of the grid, so the button lands below what has been
    // placed so far.
    tileGrid->addWidget(tf_webCreate, tileGrid->rowCount(), 1);

    auto* column = static_cast<QVBoxLayout*>(page->layout());
    // Each insertion goes just before the column's last item, which stays last. With 3 items at
    // starts at 2, the five parts take places 2 to 6 and the old last item ends at 7.
    int at = column->count() - 1;
    column->insertWidget(at++, cb_webmapEnable);
    column->insertLayout(at++, settings);
    column->insertWidget(at++, options);
    column->insertWidget(at++, bt_clearCache);
    column->insertWidget(at, tiles);

    // clicked comes from the user only; setChecked in load does not emit it, so loading the page
    // does not run setHills.
    connect(cb_webHills, &QCheckBox::clicked, this, [this](bool on) { act([this, on] { tab_.setHills(on); }); });
    // valueChanged, unlike clicked, also comes from setValue in load whenever the position differs
    // from the current one.
    connect(tb_webLOD, &QSlider::valueChanged, this, [this](int position) {
        tab_.moveLevel(position);
        tf_webLOD->setText(fromLatin1(tab_.fields.levelText.c_str()));
    });
    connect(tf_webCreate, &QPushButton::clicked, this, [this] {
        act([this] {
            // The typed level reaches the tab only here; store does not read this field.
            tab_.fields.levelText = toLatin1(tf_webLOD->text()).toStdString();
            tab_.forceCreate();
        });
    });
    connect(bt_clearCache, &QPushButton::clicked, this, [this] { act([this] { tab_.clearCache(); }); });
    dialog.editor().plugTab(E::kWebMap, *this);
}

template <class Command>
void WebMapPage::act(Command command)
{
    // Without a terrain the command is dropped, but a clicked check box keeps its new state on
    // screen.
    if (!dialog_.editor().terrain())
        return;
    command();
    if (MainApp)
        MainApp->repaintAll();
}

void WebMapPage::load()
{
    tab_.load();
    const WebMapFields& shown = tab_.fields;
    cb_webmapEnable->setChecked(shown.enabled);
    choose(cb_MapServer, shown.server);
    choose(cb_MapStyle, shown.style);
    cb_webHills->setChecked(shown.hills);
    cb_webWireframe->setChecked(shown.wireframe);
    cb_webSaveMem->setChecked(shown.saveMemory);
    tf_webKey->setText(fromLatin1(shown.key.c_str()));
    tf_webDiag->setText(fromLatin1(shown.divideAt.c_str()));
    // The slider holds the value within its range, so a levelBar of 30 becomes 25. If it moves,
    // its handler calls moveLevel, which works on the same fields that shown refers to; the level
    // text is therefore written after it.
    tb_webLOD->setValue(shown.levelBar);
    tf_webLOD->setText(fromLatin1(shown.levelText.c_str()));
}

void WebMapPage::store()
{
    WebMapFields& typed = tab_.fields;
    typed.hills = cb_webHills->isChecked();
    typed.wireframe = cb_webWireframe->isChecked();
    typed.saveMemory = cb_webSaveMem->isChecked();
    typed.key = toLatin1(tf_webKey->text()).toStdString();
    typed.divideAt = toLatin1(tf_webDiag->text()).toStdString();
    typed.enabled = cb_webmapEnable->isChecked();
    typed.server = chosen(cb_MapServer);
    typed.style = chosen(cb_MapStyle);
    tab_.store();
}
