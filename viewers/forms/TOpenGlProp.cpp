/*
 * Shows the window size, background and permitted user actions of the OpenGL viewer and writes the
 * edited values back. copyIn fills the controls from the viewer and then lets the base form fill
 * its own; storeOptions takes the reverse path. The colour crosses as one packed integer, and the
 * sizes cross as text that leadingNumber reads leniently.
 */
#include "viewers/forms/TOpenGlProp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/forms/ColorButton.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "viewers/ViewerKinds.h"

namespace {

// The first compiler generation that lets the window zoom.
constexpr int kZoomingCompiler = 4;

VwrOpenGl* openGl(Viewer* viewer)
{
    return static_cast<VwrOpenGl*>(viewer);
}

// The background as one 0x00BBGGRR colour.
int packed(const float (&rgb)[3])
{
    // Red lands in the lowest byte. For example {1.0, 0.5, 0.0} rounds to 255, 128 and 0 and gives
    // 0x000080FF. A component must lie in 0 to 1, or its bits spill into its neighbour's byte.
    int colour = 0;
    for (int part = 0; part < 3; ++part)
        colour |= static_cast<int>(std::lround(rgb[part] * 255.0f)) << (8 * part);
    return colour;
}

} // namespace

int leadingNumber(const QString& text)
{
    const QByteArray digits = toLatin1(text);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    // Text after the digits is ignored, so "800px" gives 800. from_chars skips no blanks and takes
    // no plus sign, so " 800" and "+800" give 0, as does "99999999999", which overflows.
    return error == std::errc() && value >= 0 && end != digits.constData() && digits[0] != '-' ? value : 0;
}

TOpenGlProp::TOpenGlProp(QWidget* parent) : TViewerProp(parent, {"OpenGlProp", 7900, "/OpenGl", false})
{
    FormRows rows(this, "OpenGlProp");
    cb_can_move = rows.check(optionsGrid, "cb_can_move");
    cb_can_zoom = rows.check(optionsGrid, "cb_can_zoom");
    cb_ent_move = rows.check(optionsGrid, "cb_ent_move");

    GroupBox3 = rows.group("GroupBox3", Setting);
    auto* grid = new QGridLayout(GroupBox3);
    bt_bkg = rows.captioned(new ColorButton(GroupBox3), "bt_bkg");
    grid->addWidget(bt_bkg, 0, 0, 1, 2);
    tf_width = rows.row(grid, "lb_winsize", new QLineEdit(GroupBox3), "tf_width");
    tf_height = rows.row(grid, "Label3", new QLineEdit(GroupBox3), "tf_height");
    lb_winsize = findChild<QLabel*>(QStringLiteral("lb_winsize"));
    Label3 = findChild<QLabel*>(QStringLiteral("Label3"));
    settingLayout->addWidget(GroupBox3);
}

void TOpenGlProp::copyIn()
{
    if (!object())
        return;
    const VwrOpenGl* viewer = openGl(object());
    // Disabling the box leaves its check mark alone, so the stored zoom flag still shows and
    // storeOptions writes it back unchanged.
    cb_can_zoom->setEnabled(database().options.compilerVersion() >= kZoomingCompiler);
    tf_width->setText(QString::number(viewer->winWidth));
    tf_height->setText(QString::number(viewer->winHeight));
    bt_bkg->setColor(packed(viewer->bkgColor));
    cb_can_zoom->setChecked(viewer->allowZoom != 0);
    cb_can_move->setChecked(viewer->allowPan != 0);
    cb_ent_move->setChecked(viewer->allowEntityMove != 0);
    TViewerProp::copyIn();
}

void TOpenGlProp::storeOptions()
{
    // Unlike copyIn, this does not test for a missing viewer; object() must be set by the time it
    // runs.
    VwrOpenGl* viewer = openGl(object());
    viewer->setBackground(bt_bkg->color());
    viewer->winWidth = leadingNumber(tf_width->text());
    viewer->winHeight = leadingNumber(tf_height->text());
    viewer->allowPan = cb_can_move->isChecked() ? 1 : 0;
    viewer->allowZoom = cb_can_zoom->isChecked() ? 1 : 0;
    viewer->allowEntityMove = cb_ent_move->isChecked() ? 1 : 0;
}
