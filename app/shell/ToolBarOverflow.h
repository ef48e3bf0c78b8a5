#pragma once

#include <QObject>
#include <QPointer>

class QMenu;
class QToolBar;
class QToolButton;

// The overflow of a pane's tool bar. Outside a main window's tool bar area, a tool bar of
// widgets hides the buttons that do not fit and leaves its extension button disabled: this
// button takes the extension's place and lists the hidden buttons, each entry clicking its
// button.
class ToolBarOverflow : public QObject {
    Q_OBJECT
public:
    explicit ToolBarOverflow(QToolBar& bar);

    QToolButton* button() const { return more_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void listHidden();

    QToolBar& bar_;
    QPointer<QToolButton> extension_;
    QToolButton* more_;
    QMenu* menu_;
};
