#pragma once

// The borderless window shown while the workstation starts: product, version, build and a line
// naming the file being loaded. Once start-up has ended it fades out by itself; the main beat
// then destroys it.

#include <QTimer>
#include <QWidget>

#include "app/shell/MainShell.h"

class QLabel;

class TSplashForm : public QWidget, public SplashState {
    Q_OBJECT
public:
    static constexpr int kWidth = 440;
    static constexpr int kHeight = 316;

    explicit TSplashForm(QWidget* parent = nullptr);

    // The progress line: prefix ("Loading: " when null) and the file's name without its folder
    // and extension, painted at once.
    void showInfo(const char* file, const char* prefix);
    // One step of the fade: the alpha value down by 20; at 20 or less the window closes and
    // the fade ends (fading -1).
    void refresherTimer();
    // When shown: "Build 17", bold, teal.
    void onActivate();

    int alpha() const { return alpha_; }

    QLabel* Image1;
    QLabel* lb_product;
    QLabel* lb_version;
    QLabel* lb_build;
    QLabel* sLabel2;
    QLabel* InfoLine;
    QLabel* lb_quarrymoor;
    QLabel* lb_address;
    QWidget* sPanel1;
    QTimer refresher;

protected:
    void showEvent(QShowEvent* event) override;

private:
    unsigned char alpha_ = 255;
};

// The splash window while it exists; null without one.
extern TSplashForm* SplashForm;
