#pragma once

#include <QDialog>

#include <deque>

#include "database/Binder.h"

class BaseObj;
class CInterface;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The records the nodes of a binder's trees carry, valid until the trees are emptied.
class BindPool {
public:
    BindDef* add(const BindDef& record);
    void clear() { records_.clear(); }

    // The record a node carries; null for a node without one.
    static BindDef* of(const QTreeWidgetItem* node);
    // A node under parent (a top-level node of tree when parent is null), carrying a copy of the
    // record when one is given.
    QTreeWidgetItem* node(QTreeWidget* tree, QTreeWidgetItem* parent, const char* text,
                          const BindDef* record = nullptr);
    // A node per object of the type with the variables of its first parameter class below.
    void addObjects(QTreeWidget* tree, int type);
    void addObject(QTreeWidget* tree, BaseObj& object);

private:
    void addVariables(QTreeWidgetItem* parent, const CInterface& set, const BaseObj& object);

    std::deque<BindDef> records_;
};

// The target picker of a binding: the variables of the data models or the components, or the
// entity's own values, for one source.
class TBinderItemProp : public QDialog {
    Q_OBJECT
public:
    explicit TBinderItemProp(QWidget* parent = nullptr);

    // Shows the picker modally for the source; target() tells what was picked.
    void open(const BindDef& source);
    // Type 0: nothing picked.
    const BindDef& target() const { return target_; }

    void list();
    void tv_selectClick();

    QComboBox* cb_select;
    QTreeWidget* tv_select;
    QPushButton* btn_ok;
    QPushButton* btn_cancel;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    BindDef source_;
    BindDef target_;
    BindPool pool_;
};

// The interface binder: the annotated variables of the data models or the components (or of
// one object), the bindings of the one selected, and the picker of a new target.
class TBinderProp : public QDialog {
    Q_OBJECT
public:
    explicit TBinderProp(TBinderItemProp& picker, QWidget* parent = nullptr);

    // Shows the binder modally on the object's variables; null: on every object's.
    void open(BaseObj* object);

    void list();
    void tv_selectClick();
    void sb_bindClick();
    void tv_bindClick();
    void sb_delClick();
    void btn_ApplyClick();

    QTabWidget* PageControl1;
    QComboBox* cb_select;
    QCheckBox* cb_mappedOnly;
    QTreeWidget* tv_select;
    QToolButton* sb_bind;
    QTreeWidget* tv_bind;
    QToolButton* sb_del;
    QPushButton* btn_ok;
    QPushButton* btn_Apply;
    QPushButton* btn_cancel;
    QPushButton* btn_help;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void listBindings();

    TBinderItemProp& picker_;
    BaseObj* object_ = nullptr;
    BindDef* source_ = nullptr;
    BindDef* end_ = nullptr;
    BindPool pool_;
};
