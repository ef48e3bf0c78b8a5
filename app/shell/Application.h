#pragma once

#include <QApplication>

// The workstation's QApplication. Qt sets the user's locale when it starts; numbers in files
// are written and read in the "C" locale, so the constructor puts it back at once. The OpenGL
// contexts of all windows share one group. Every window it shows but the main window is fitted
// into its screen (app/ScreenFit.h).
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
