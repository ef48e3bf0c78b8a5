// The Aspect page of the entity dialog: the 3-D models, the map display flags, colour and symbol.

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <string>

#include "core/Canvas.h"
#include "core/Environment.h"
#include "core/Paths.h"
#include "core/Str.h"
#include "core/forms/ColorButton.h"
#include "core/forms/ComboItems.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/Thumbnail.h"
#include "database/Database.h"
#include "map/EntSymbols.h"
#include "model/entities/EntRep.h"
#include "model/entities/forms/TEntProp.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr int kModelChanged = 25;
constexpr int kDefaultModel = 0;
constexpr int kBitmapFile = 3;
constexpr int kUserSymbol = 4;
constexpr int k2525bSymbol = 5;
constexpr const char* kModelFilter =
    "3DS Max Files (*.3ds);;OpenFlight Files (*.flt);;OpenScenGraph Files (*.osg *.ive);;Delta3D Files (*.xml);;"
    "Collada Files (*.dae);;Object Files (*.obj)";

float typedNumber(const QLineEdit* edit)
{
    return static_cast<float>(std::strtod(toLatin1(edit->text()).constData(), nullptr));
}

QString shown(const char* format, double value)
{
    return QString::asprintf(format, value);
}

// The model type of a file's extension: 0 for none or any other.
int modelTypeOf(const char* file)
{
    struct Kind {
        const char* extension;
        int type;
    };
    static constexpr Kind kKinds[] = {{"3ds", 1}, {"flt", 2}, {"osg", 3}, {"ive", 3}, {"xml", 4}, {"dae", 5}, {"obj", 6}};
    if (!file)
        return kDefaultModel;
    const QString suffix = QFileInfo(fromLatin1(file)).suffix();
    for (const Kind& kind : kKinds)
        if (suffix.compare(QLatin1String(kind.extension), Qt::CaseInsensitive) == 0)
            return kind.type;
    return kDefaultModel;
}

// The edit shows the file name part, its hint the whole path.
void showPath(FileEdit* edit, const char* path)
{
    edit->setText(QFileInfo(fromLatin1(path)).fileName());
    edit->setToolTip(fromLatin1(path));
}

void replaceText(char*& field, const char* text)
{
    char* copy = text ? strAlloc(text) : nullptr;
    std::free(field);
    field = copy;
}

const DArray<TexBitmap>* symbolSetOf(int code)
{
    if (code == kUserSymbol)
        return &database().symbols;
    return code == k2525bSymbol ? &database().symbols2525b : nullptr;
}

} // namespace

void TEntProp::buildAspect(FormRows& rows)
{
    auto page = new QVBoxLayout(TabSheet14);
    auto models = new QHBoxLayout;
    models->addWidget(buildModelGroup(rows, gui3dControls, "GroupBox5", "GroupBox12", "Default"));
    auto copies = new QVBoxLayout;
    bt_sim2gui = rows.hinted(rows.named(new QToolButton, "bt_sim2gui"));
    bt_sim2gui->setIcon(bt_sim2gui->style()->standardIcon(QStyle::SP_ArrowLeft));
    bt_gui2sim = rows.hinted(rows.named(new QToolButton, "bt_gui2sim"));
    bt_gui2sim->setIcon(bt_gui2sim->style()->standardIcon(QStyle::SP_ArrowRight));
    copies->addWidget(bt_sim2gui);
    copies->addWidget(bt_gui2sim);
    models->addLayout(copies);
    models->addWidget(buildModelGroup(rows, sim3dControls, "GroupBox14", "GroupBox11", "None"));
    page->addLayout(models);
    buildSymbolGroup(rows);
    page->addStretch();

    for (ModelControls* controls : {&gui3dControls, &sim3dControls}) {
        connect(controls->type, &QComboBox::activated, this, [this, controls] { modelTypeChange(*controls); });
        connect(controls->file, &FileEdit::beforeDialog, this, [this, controls] { modelFileBeforeDialog(*controls); });
        connect(controls->file, &FileEdit::afterDialog, this, [this, controls] { modelFileAfterDialog(*controls); });
    }
    const ModelControls& gui = gui3dControls;
    const ModelControls& sim = sim3dControls;
    for (QLineEdit* edit : {gui.scale, gui.azim, gui.roll, gui.elev, gui.offx, gui.offy, gui.offz, sim.offx, sim.offy, sim.offz})
        connect(edit, &QLineEdit::textEdited, this, [this] { ++model3dChanged; });
    connect(bt_sim2gui, &QToolButton::clicked, this, [this] { copyModel(sim3dControls, gui3dControls); });
    connect(bt_gui2sim, &QToolButton::clicked, this, [this] { copyModel(gui3dControls, sim3dControls); });
}

QGroupBox* TEntProp::buildModelGroup(FormRows& rows, ModelControls& controls, const char* group, const char* offsets,
                                     const char* firstType)
{
    const std::string side = controls.side;
    auto name = [&side](const char* prefix, const char* part) { return strAdd3(prefix, side.c_str(), part); };
    QGroupBox* box = rows.group(group, TabSheet14);
    auto grid = new QGridLayout(box);
    controls.type = rows.row(grid, name("lb_", "Type"), new QComboBox, name("cb_", "Type"));
    addItems(controls.type, {{firstType, 0}, {"3DS Max", 1}, {"OpenFlight", 2}, {"OpenSceneGraph", 3}, {"Delta3D", 4},
                             {"Collada", 5}, {"Object", 6}, {"Bitmap", 7}});
    controls.file = rows.row(grid, name("lb_", "File"), new FileEdit(FileEdit::File), name("tf_", "File"));
    controls.file->setMaxLength(255);
    controls.fileLabel = findChild<QLabel*>(fromLatin1(name("lb_", "File")));
    controls.scale = rows.row(grid, name("lb_", "Scale"), new QLineEdit, name("tf_", "Scale"));
    QGroupBox* offsetBox = rows.group(offsets, box);
    auto offsetGrid = new QGridLayout(offsetBox);
    auto edit = [&](const char* part) {
        return rows.row(offsetGrid, name("lb_", part), new QLineEdit, name("tf_", part), strAdd(name("lb_", part), "Unit"));
    };
    controls.azim = edit("Azim");
    controls.elev = edit("Elev");
    controls.roll = edit("Roll");
    controls.offx = edit("Offx");
    controls.offy = edit("Offy");
    controls.offz = edit("Offz");
    grid->addWidget(offsetBox, grid->rowCount(), 0, 1, 2);
    return box;
}

void TEntProp::buildSymbolGroup(FormRows& rows)
{
    QGroupBox* display = rows.group("GroupBox10", TabSheet14);
    auto layout = new QGridLayout(display);
    cb_visible = rows.check(layout, "cb_visible");
    cb_dname = rows.check(layout, "cb_dname");
    cb_dheading = rows.check(layout, "cb_dheading");
    cb_hdgspd = rows.check(layout, "cb_hdgspd");
    bt_color = rows.captioned(new ColorButton(display), "bt_color");
    bt_color->setAutoDefault(false);
    layout->addWidget(bt_color, layout->rowCount(), 0);
    img_thumb = rows.named(new Thumbnail(display), "img_thumb");
    img_thumb->setDrawing([this](Canvas& canvas) { drawThumbnail(canvas); });
    layout->addWidget(img_thumb, 0, 1, 4, 1);

    QGroupBox* symbol = rows.group("GroupBox13", display);
    auto grid = new QGridLayout(symbol);
    cb_symbType = rows.row(grid, "lb_type", new QComboBox, "cb_symbType");
    addItems(cb_symbType, {{"None", 0}, {"Normal", 1}, {"Normal Filled", 7}, {"Dot", 2}, {"Bitmap File", kBitmapFile},
                           {"Symbol", kUserSymbol}, {"2525B", k2525bSymbol}});
    cb_symbValue = rows.hinted(rows.row(grid, "lb_symbValue", new QComboBox, "cb_symbValue"));
    lb_symbValue = symbol->findChild<QLabel*>(QStringLiteral("lb_symbValue"));
    tf_bmpFile = rows.row(grid, "lb_bmpFile", new FileEdit(FileEdit::File), "tf_bmpFile");
    tf_bmpFile->setFilter(QStringLiteral("PNG Files (*.png);;TGA Files (*.tga);;JPEG Files (*.jpg)"));
    lb_bmpFile = symbol->findChild<QLabel*>(QStringLiteral("lb_bmpFile"));
    tf_bmpScale = rows.row(grid, "lb_bmpScale", new QLineEdit, "tf_bmpScale");
    lb_bmpScale = symbol->findChild<QLabel*>(QStringLiteral("lb_bmpScale"));
    cb_bmpRotate = rows.check(grid, "cb_bmpRotate");
    cb_dynScale = rows.check(grid, "cb_dynScale");
    layout->addWidget(symbol, layout->rowCount(), 0, 1, 2);
    TabSheet14->layout()->addWidget(display);

    connect(bt_color, &ColorButton::colorChosen, img_thumb, qOverload<>(&QWidget::update));
    connect(cb_symbType, &QComboBox::activated, this, &TEntProp::cb_symbTypeChange);
    connect(cb_catLink, &QComboBox::activated, this, &TEntProp::cb_symbTypeChange);
    connect(cb_symbValue, &QComboBox::activated, this, [this] { cb_symbValueChange(true); });
    connect(tf_bmpFile, &QLineEdit::textChanged, this, &TEntProp::updateBitmapControls);
    connect(tf_bmpFile, &FileEdit::beforeDialog, this, &TEntProp::tf_bmpFileBeforeDialog);
    connect(tf_bmpFile, &FileEdit::afterDialog, this, &TEntProp::tf_bmpFileAfterDialog);
}

void TEntProp::setSymbolTypeIndex(int code)
{
    selectValue(cb_symbType, code);
}

int TEntProp::symbolTypeCode() const
{
    return comboValue(cb_symbType, 6);
}

Ent3dModel& TEntProp::modelOf(const ModelControls& controls) const
{
    return &controls == &gui3dControls ? entity_->gui3d : entity_->sim3d;
}

void TEntProp::loadAspect()
{
    cb_visible->setChecked(entity_->rec->shown() != 0);
    cb_dname->setChecked(entity_->showName != 0);
    cb_dheading->setChecked(entity_->showHeading != 0);
    cb_hdgspd->setChecked(entity_->showHdgSpd != 0);
    gui3dControls.type->setCurrentIndex(entity_->gui3d.type);
    sim3dControls.type->setCurrentIndex(entity_->sim3d.type);
    bt_color->setColor(entity_->rec->color());
    setSymbolTypeIndex(entity_->symbType);
    showBitmapFile();
    cb_symbTypeChange();
    tf_bmpScale->setText(shown("%.6f", entity_->bmpScale));
    cb_bmpRotate->setChecked(entity_->bmpRotate != 0);
    cb_dynScale->setChecked(entity_->dynScale != 0);
    loadModel(gui3dControls);
    loadModel(sim3dControls);
    img_thumb->update();
}

void TEntProp::loadModel(ModelControls& controls)
{
    const Ent3dModel& model = modelOf(controls);
    showModelFile(controls);
    controls.type->setCurrentIndex(model.type);
    modelTypeChange(controls);
    controls.scale->setText(shown("%.6f", model.scale));
    controls.azim->setText(shown("%.1f", model.azimuth * kDegreesPerRadian));
    controls.elev->setText(shown("%.1f", model.elevation * kDegreesPerRadian));
    controls.roll->setText(shown("%.1f", model.roll * kDegreesPerRadian));
    controls.offx->setText(shown("%.1f", model.offsetX));
    controls.offy->setText(shown("%.1f", model.offsetY));
    controls.offz->setText(shown("%.1f", model.offsetZ));
}

void TEntProp::showModelFile(ModelControls& controls)
{
    showPath(controls.file, modelOf(controls).file);
}

void TEntProp::applyAspect()
{
    entity_->showName = cb_dname->isChecked() ? 1 : 0;
    entity_->showHeading = cb_dheading->isChecked() ? 1 : 0;
    entity_->showHdgSpd = cb_hdgspd->isChecked() ? 1 : 0;
    entity_->rec->setShown(cb_visible->isChecked() ? 1 : 0);
    entity_->symbType = symbolTypeCode();
    cb_symbValueChange(false);
    applyModel(gui3dControls);
    applyModel(sim3dControls);
    entity_->rec->setColor(bt_color->color());
}

void TEntProp::applyModel(const ModelControls& controls)
{
    Ent3dModel& model = modelOf(controls);
    model.type = controls.type->currentIndex();
    model.scale = typedNumber(controls.scale);
    model.azimuth = static_cast<float>(typedNumber(controls.azim) * kRadiansPerDegree);
    model.roll = static_cast<float>(typedNumber(controls.roll) * kRadiansPerDegree);
    model.elevation = static_cast<float>(typedNumber(controls.elev) * kRadiansPerDegree);
    model.offsetX = typedNumber(controls.offx);
    model.offsetY = typedNumber(controls.offy);
    model.offsetZ = typedNumber(controls.offz);
}

void TEntProp::applyBitmap()
{
    // Without an icon the field is disabled and shows "1", not the stored scale.
    if (tf_bmpScale->isEnabled())
        entity_->bmpScale = typedNumber(tf_bmpScale);
    entity_->bmpRotate = cb_bmpRotate->isChecked() ? 1 : 0;
    entity_->dynScale = cb_dynScale->isChecked() ? 1 : 0;
}

// The entity drawing and 3-D editor plug-ins hear of an edited 3-D model.
void TEntProp::tellModelChange()
{
    if (!model3dChanged)
        return;
    const Plugin& plugins = database().plugins;
    for (int slot : {Plugin::kEntDraw, Plugin::kEditor3D})
        plugins.call(slot, nullptr, entity_, kModelChanged);
    model3dChanged = 0;
}

void TEntProp::modelTypeChange(ModelControls& controls)
{
    if (!isBound())
        return;
    const int type = controls.type->currentIndex();
    const bool withFile = type >= 1 && type <= 6;
    controls.fileLabel->setEnabled(withFile);
    controls.file->setEnabled(withFile);
    if (type == kDefaultModel) {
        EntRep::setModelFile(&modelOf(controls), "", 0.0f);
        showModelFile(controls);
    }
    modelOf(controls).type = type;
}

void TEntProp::modelFileBeforeDialog(ModelControls& controls)
{
    const char* file = modelOf(controls).file;
    const bool sim = &controls == &sim3dControls;
    controls.file->setFilter(fromLatin1(sim && file ? "3D Model (*)" : kModelFilter));
    controls.file->setDialogFolder(file ? QFileInfo(fromLatin1(file)).path() : fromLatin1(getDataDir()));
}

void TEntProp::modelFileAfterDialog(ModelControls& controls)
{
    if (!isBound())
        return;
    Ent3dModel& model = modelOf(controls);
    EntRep::setModelFile(&model, toLatin1(controls.file->text()).constData(), 0.0f);
    showModelFile(controls);
    // The type goes with the file, so that a reload before Apply keeps the file.
    controls.type->setCurrentIndex(modelTypeOf(model.file));
    modelTypeChange(controls);
    ++model3dChanged;
}

void TEntProp::copyModel(const ModelControls& from, const ModelControls& to)
{
    if (!isBound())
        return;
    const Ent3dModel& source = modelOf(from);
    Ent3dModel& target = modelOf(to);
    char* file = target.file;
    target = source;
    target.file = file;
    replaceText(target.file, source.file);
    target.unsaved = 0;
    loadEntity();
}

void TEntProp::cb_symbTypeChange()
{
    if (!isBound())
        return;
    lb_symbValue->setEnabled(false);
    cb_symbValue->setEnabled(false);
    cb_symbValue->clear();
    lb_bmpFile->setEnabled(false);
    tf_bmpFile->setEnabled(false);
    const int code = symbolTypeCode();
    if (const DArray<TexBitmap>* set = symbolSetOf(code)) {
        lb_symbValue->setEnabled(true);
        cb_symbValue->setEnabled(true);
        entity_->symbType = code;
        entity_->setIcon(nullptr, 0);
        showBitmapFile();
        for (const TexBitmap* symbol : *set)
            cb_symbValue->addItem(fromLatin1(symbol->name), symbol->id);
        cb_symbValue->setCurrentIndex(cb_symbValue->findData(entity_->symbValue));
    } else if (code == kBitmapFile) {
        lb_bmpFile->setEnabled(true);
        tf_bmpFile->setEnabled(true);
    }
    updateBitmapControls();
    img_thumb->update();
}

void TEntProp::cb_symbValueChange(bool byUser)
{
    if (!isBound())
        return;
    if (cb_symbValue->currentIndex() >= 0)
        entity_->setSymbol(entity_->symbType, cb_symbValue->currentData().toInt(), 1);
    if (byUser) {
        if (!(entity_->bmpScale > 0.0f))
            entity_->bmpScale = 0.1f;
        tf_bmpScale->setText(shown("%.6f", entity_->bmpScale));
        cb_bmpRotate->setChecked(entity_->bmpRotate != 0);
        cb_dynScale->setChecked(entity_->dynScale != 0);
    }
    updateBitmapControls();
    img_thumb->update();
}

void TEntProp::updateBitmapControls()
{
    if (!isBound())
        return;
    const bool withIcon = entity_->bmpImage != nullptr;
    for (QWidget* control : {static_cast<QWidget*>(tf_bmpScale), static_cast<QWidget*>(lb_bmpScale),
                             static_cast<QWidget*>(cb_bmpRotate), static_cast<QWidget*>(cb_dynScale)})
        control->setEnabled(withIcon);
    if (!withIcon)
        tf_bmpScale->setText(QStringLiteral("1"));
}

void TEntProp::tf_bmpFileBeforeDialog()
{
    const char* file = entity_ ? entity_->bmpFile : nullptr;
    tf_bmpFile->setDialogFolder(file && *file ? QFileInfo(fromLatin1(file)).path()
                                              : fromLatin1(getDataDir()) + QStringLiteral("/Resource"));
}

void TEntProp::tf_bmpFileAfterDialog()
{
    if (!isBound())
        return;
    entity_->setIcon(toLatin1(tf_bmpFile->text()).constData(), 1);
    showBitmapFile();
    img_thumb->update();
}

void TEntProp::showBitmapFile()
{
    showPath(tf_bmpFile, entity_->bmpFile);
}

void TEntProp::drawThumbnail(Canvas& canvas) const
{
    if (!entity_)
        return;
    const int color = bt_color->color();
    const int code = symbolTypeCode();
    std::string picture;
    switch (code) {
    case 1:
        canvas.setBrushColor(0xFFFFFF);
        canvas.setPenColor(color);
        canvas.rectangle(22, 22, 42, 42);
        break;
    case 7:
        canvas.setBrushColor(color);
        canvas.fillRect(22, 22, 42, 42);
        break;
    case 2:
        canvas.setBrushColor(color);
        canvas.fillRect(30, 30, 34, 34);
        break;
    case kBitmapFile:
        // The field shows the file's name; the entity keeps its path.
        picture = symbolPicture(entity_->bmpFile);
        break;
    case kUserSymbol:
    case k2525bSymbol: {
        const DArray<TexBitmap>* set = symbolSetOf(code);
        const int index = cb_symbValue->currentIndex();
        if (index >= 0 && index < set->nbElem())
            picture = symbolPicture((*set)[index]->file);
        break;
    }
    default: break;
    }
    if (!picture.empty())
        canvas.drawBitmap(0, 0, picture.c_str());
}
