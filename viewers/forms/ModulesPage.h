#pragma once

#include <QWidget>

#include <functional>

class QListWidget;
class QPushButton;
class QToolButton;
class TViewerProp;

// The "Modules" page of a viewer's dialog: the viewer's extra files, which its buttons change
// at once.
class ModulesPage : public QWidget {
    Q_OBJECT
public:
    struct Rules {
        const char* section;  // the dialog's interface texts' section
        // The folder under the preferences' runtime folder where the picker starts; null leaves
        // the chooser's default.
        const char* folder;
        const char* filter;  // the filter of the modules' open dialog
        // The kind's default modules into the edited viewer's files.
        std::function<void()> setDefaults;
    };
    // A page of the dialog's tabs, not inserted yet.
    ModulesPage(TViewerProp* dialog, Rules rules);

    // A module chosen in the open dialog joins the files, its letter case kept.
    void bt_umbrAddClick();
    // The selected row's file leaves the files.
    void bt_umbrDelClick();
    void bt_resetClick();
    // The edited viewer's files into the list.
    void fill();

    QListWidget* lb_flist;
    QToolButton* bt_umbrAdd;
    QToolButton* bt_umbrDel;
    QPushButton* bt_reset;

private:
    TViewerProp* dialog_;
    Rules rules_;
};
