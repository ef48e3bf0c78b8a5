/*
 * Builds the start-up window in code, names the file being loaded and fades the window out. The
 * constructor makes the labels, arranges them in nested layouts and starts the refresher timer,
 * whose ticks do nothing while fading is 0. Showing the window clears fading and fills in the
 * build line, which is empty until then. Once fading is nonzero, each tick lowers alpha_, until
 * the window closes, the timer stops and fading becomes -1.
 */
#include "app/shell/TSplashForm.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <string>

#include "app/forms/LabelLook.h"
#include "core/forms/Latin1.h"

TSplashForm* SplashForm = nullptr;

namespace {

constexpr int kBuild = 17;
constexpr int kFadeStep = 20;

QLabel* label(QWidget* parent, const char* name, const char* text)
{
    auto* control = new QLabel(fromLatin1(text), parent);
    control->setObjectName(fromLatin1(name));
    return control;
}

// The file's name without its folder and extension.
std::string baseName(const char* file)
{
    // A null file counts as an empty name, so showInfo then shows the prefix alone.
    std::string name = file ? file : "";
    // The folder goes first, so that a dot in it is not taken for the extension: "maps.old/north"
    // gives "north".
    if (const size_t slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    // The last dot counts and a leading one stays: "a.b.txt" gives "a.b", and ".cfg" stays ".cfg".
    if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

} // namespace

TSplashForm::TSplashForm(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));
    setPalette(colours);

    Image1 = label(this, "Image1", "");
    Image1->setFixedSize(231, kHeight - 60);
    Image1->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #2f5f8f, stop:1 #9fc0df);"));
    lb_product = label(this, "lb_product", "Brindlex");
    setLabelLook(lb_product, 26, true, QColor(0x30, 0x30, 0x30));
    lb_version = label(this, "lb_version", "6.2");
    setLabelLook(lb_version, 22, false, QColor(128, 0, 128));
    lb_build = label(this, "lb_build", "");
    sLabel2 = label(this, "sLabel2", "Patch 3");
    lb_quarrymoor = label(this, "lb_quarrymoor", "Quarrymoor");
    lb_address = label(this, "lb_address", "Quarrymoor, Simulation Software");
    InfoLine = label(this, "InfoLine", "Initializing...");
    InfoLine->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (QLabel* right : {lb_product, lb_version, lb_build, sLabel2, lb_quarrymoor, lb_address})
        right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    sPanel1 = new QWidget(this);
    sPanel1->setObjectName(QStringLiteral("sPanel1"));
    auto* band = new QVBoxLayout(sPanel1);
    // Adding it to this layout moves InfoLine from the window to sPanel1, its new parent.
    band->addWidget(InfoLine);
    band->addWidget(label(sPanel1, "lb_notice", "Simulation authoring and control workstation"));

    auto* texts = new QVBoxLayout;
    for (QWidget* control : {static_cast<QWidget*>(lb_product), static_cast<QWidget*>(lb_version),
                             static_cast<QWidget*>(lb_build), static_cast<QWidget*>(sLabel2)})
        texts->addWidget(control);
    texts->addStretch();
    texts->addWidget(lb_quarrymoor);
    texts->addWidget(lb_address);
    auto* top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addLayout(texts);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->addLayout(top);
    layout->addWidget(sPanel1);

    refresher.setObjectName(QStringLiteral("refresher"));
    refresher.setInterval(100);
    connect(&refresher, &QTimer::timeout, this, &TSplashForm::refresherTimer);
    refresher.start();
}

// A splash window is never activated: it shows its build line when shown.
void TSplashForm::showEvent(QShowEvent* event)
{
    fading = 0;
    onActivate();
    QWidget::showEvent(event);
}

void TSplashForm::onActivate()
{
    lb_build->setText(QStringLiteral("Build %1").arg(kBuild));
    setLabelLook(lb_build, 0, true, QColor(0, 128, 128));
}

void TSplashForm::showInfo(const char* file, const char* prefix)
{
    InfoLine->setText(fromLatin1((std::string(prefix ? prefix : "Loading: ") + baseName(file)).c_str()));
    // repaint draws at once; update would wait for the event loop, which does not run while the
    // caller is busy loading.
    InfoLine->repaint();
}

void TSplashForm::refresherTimer()
{
    if (!fading)
        return;
    // From 255 the steps run 235, 215 and so on to 15, the twelfth, about 1.2 seconds at 100 ms a
    // tick. The fade cannot wrap below 0, since a step that leaves 20 or less ends it.
    alpha_ = static_cast<unsigned char>(alpha_ - kFadeStep);
    setWindowOpacity(alpha_ / 255.0);
    if (alpha_ > kFadeStep)
        return;
    hide();
    close();
    refresher.stop();
    fading = -1;
}
