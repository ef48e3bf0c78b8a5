/*
 * Builds the elevation controls on a page the layers dialog already has, and passes values between
 * them and an ElevationTab. The tab holds the values and the rules; this class copies its fields
 * to the widgets and back. The constructor plugs the object into the editor as the tab for
 * elevation, which gives the editor load and store to call. The click handlers for transparency,
 * the corner offset and optimizing do nothing while the editor has no terrain.
 */
#include "editors/terrain/forms/ElevationPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "editors/terrain/forms/TTLayersProp.h"

namespace {

using E = LayersEditor;

} // namespace

// The dialog becomes the QObject parent and so deletes this object. Its page for elevation must
// exist before this runs, since the controls are placed on it.
ElevationPage::ElevationPage(FormRows& rows, TTLayersProp& dialog, std::function<void()> reload)
    : QObject(&dialog), dialog_(dialog), tab_(dialog.editor()), reload_(std::move(reload))
{
    QWidget* page = dialog.controls(E::kElevation).page;
    auto* groups = new QHBoxLayout;

    QGroupBox* transparency = rows.group("gb_elevTrans", page);
    auto* transparencyGrid = new QGridLayout(transparency);
    rb_elevTrans0 = rows.captioned(new QRadioButton(transparency), "rb_elevTrans0");
    rb_elevTrans1 = rows.captioned(new QRadioButton(transparency), "rb_elevTrans1");
    tf_elevTransAlt = rows.named(new QLineEdit(transparency), "tf_elevTransAlt");
    lb_elevTransAlt = rows.label("lb_elevTransAlt", transparency);
    transparencyGrid->addWidget(rb_elevTrans0, 0, 0, 1, 3);
    transparencyGrid->addWidget(rb_elevTrans1, 1, 0);
    transparencyGrid->addWidget(tf_elevTransAlt, 1, 1);
    transparencyGrid->addWidget(lb_elevTransAlt, 1, 2);
    groups->addWidget(transparency);

    QGroupBox* shading = rows.group("gb_hillshade", page);
    auto* shadingGrid = new QGridLayout(shading);
    cb_hillshade = rows.check(shadingGrid, "cb_hillshade");
    groups->addWidget(shading);

    QGroupBox* display = rows.group("gb_eDisplay", page);
    auto* displayGrid = new QGridLayout(display);
    tf_ePrecision = rows.hinted(rows.row(displayGrid, "lb_ePrecision", new QLineEdit(display), "tf_ePrecision",
                                         "lb_ePixels"));
    cb_eDynamic = rows.hinted(rows.check(displayGrid, "cb_eDynamic"));
    cb_eTexture = rows.hinted(rows.check(displayGrid, "cb_eTexture"));
    groups->addWidget(display);

    auto* commands = new QHBoxLayout;
    // Each pair holds the address of a member and its form name, so the loop fills the member
    // itself.
    for (auto [button, name] : {std::pair{&bt_elevOffset, "bt_elevOffset"}, std::pair{&bt_optimizeElev, "bt_optimizeElev"}}) {
        *button = rows.hinted(rows.captioned(new QPushButton(page), name));
        (*button)->setAutoDefault(false);
        commands->addWidget(*button);
    }
    commands->addStretch();

    // Above the page's closing stretch.
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    // Inserts before the layout's last item, the stretch. With 5 items the groups go to index 4;
    // the count is then 6, so the commands go to index 5, below the groups. The cast is not
    // checked, so the page must have a QVBoxLayout.
    column->insertLayout(column->count() - 1, groups);
    column->insertLayout(column->count() - 1, commands);
    // This button belongs to the page, not to this class, and must have been made earlier to be
    // found. Without it the pointer is null, which cb_hillshadeClick tests.
    tuning_ = page->findChild<QPushButton*>(QStringLiteral("bt_hillshade"));

    connect(rb_elevTrans0, &QRadioButton::clicked, this, &ElevationPage::rb_elevTrans0Click);
    // Both buttons share one handler, which reads the state of rb_elevTrans1 and so does not need
    // to know which was clicked.
    connect(rb_elevTrans1, &QRadioButton::clicked, this, &ElevationPage::rb_elevTrans0Click);
    connect(cb_hillshade, &QCheckBox::clicked, this, &ElevationPage::cb_hillshadeClick);
    connect(bt_elevOffset, &QPushButton::clicked, this, &ElevationPage::bt_elevOffsetClick);
    connect(bt_optimizeElev, &QPushButton::clicked, this, &ElevationPage::bt_optimizeElevClick);
    dialog.editor().plugTab(E::kElevation, *this);
}

void ElevationPage::load()
{
    // The tab fills its fields first, because showFields only copies what they hold.
    tab_.load();
    showFields();
}

void ElevationPage::store()
{
    // The reverse of load: the widgets are read first, or the tab would store the values from
    // before the user's edits.
    readFields();
    tab_.store();
}

void ElevationPage::showFields()
{
    const ElevationFields& f = tab_.fields;
    rb_elevTrans0->setChecked(!f.transparent);
    rb_elevTrans1->setChecked(f.transparent);
    tf_elevTransAlt->setText(fromLatin1(f.altitudeText.c_str()));
    tf_elevTransAlt->setEnabled(f.altitudeEnabled);
    lb_elevTransAlt->setEnabled(f.altitudeEnabled);
    cb_eDynamic->setChecked(f.dynamic);
    cb_eTexture->setChecked(f.textures);
    tf_ePrecision->setText(fromLatin1(f.plotSizeText.c_str()));
    cb_hillshade->setChecked(f.hillshade);
    // setChecked does not emit clicked, so the handler is called by hand to bring the tuning
    // button in line with the new tick.
    cb_hillshadeClick();
}

void ElevationPage::readFields()
{
    // Enabled states are not read back, as they come from the tab and the user cannot change them.
    ElevationFields& f = tab_.fields;
    f.transparent = rb_elevTrans1->isChecked();
    f.altitudeText = toLatin1(tf_elevTransAlt->text()).toStdString();
    f.hillshade = cb_hillshade->isChecked();
    f.plotSizeText = toLatin1(tf_ePrecision->text()).toStdString();
    f.dynamic = cb_eDynamic->isChecked();
    f.textures = cb_eTexture->isChecked();
}

void ElevationPage::rb_elevTrans0Click()
{
    if (!dialog_.editor().terrain())
        return;
    tab_.setTransparent(rb_elevTrans1->isChecked());
    // The altitude's text and enabled state are taken from the tab again, since setTransparent
    // decides them.
    tf_elevTransAlt->setText(fromLatin1(tab_.fields.altitudeText.c_str()));
    tf_elevTransAlt->setEnabled(tab_.fields.altitudeEnabled);
    lb_elevTransAlt->setEnabled(tab_.fields.altitudeEnabled);
}

void ElevationPage::cb_hillshadeClick()
{
    // The field is set before tuningEnabled is asked, so that the answer can take the new tick
    // into account.
    tab_.fields.hillshade = cb_hillshade->isChecked();
    if (tuning_)
        tuning_->setEnabled(tab_.tuningEnabled());
}

void ElevationPage::bt_elevOffsetClick()
{
    if (!dialog_.editor().terrain())
        return;
    const TTLayersProp::PageControls& shown = dialog_.controls(E::kElevation);
    // Passes the corner as it stands in the dialog, with the index of the coordinate system in
    // which those two texts are to be read.
    tab_.offsetCorner(shown.system->currentIndex(), toLatin1(shown.corners[0]->text()).toStdString(),
                      toLatin1(shown.corners[1]->text()).toStdString());
}

void ElevationPage::bt_optimizeElevClick()
{
    if (!dialog_.editor().terrain())
        return;
    tab_.optimize();
    // Runs after optimize, so that the dialog loads the values as they are after it.
    reload_();
}
