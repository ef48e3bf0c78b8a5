#pragma once

// Icons of the kinds of the model, drawn from the shapes their diagrams draw, and the image
// lists of the object trees that hold them by image index.

#include <QIcon>
#include <QStyledItemDelegate>
#include <QVector>

enum class KindShape {
    Database, Folder, Settings, Classes, Scenario, Entity, Catalog, Unit, Logic, Task, State, Action,
    Transition, Choice, Synchro, Splitter, Delay, Watcher, Group, Text, Knowledge, Context, Rule, Model,
    DataModel, Component, Graph, Pattern, Terrain, TerrainLayer, Navigation, Orbit, Network, Viewer,
    Analytics, SqlDb, EntryPoint, ExitPoint,
};

QIcon kindIcon(KindShape shape);

// Icons by image index; an index without a picture gives a null icon.
class ImageList {
public:
    QIcon icon(int index) const;
    void set(int index, const QIcon& icon);
    int count() const { return static_cast<int>(icons_.size()); }

private:
    QVector<QIcon> icons_;
};

// The design and repository trees' list (HViewImgList).
ImageList designImageList();

// Shows each node of a tree with the icon of its image index (its selected image when
// selected) from the list.
class ImageListDelegate : public QStyledItemDelegate {
public:
    ImageListDelegate(const ImageList& images, QObject* parent);
    // The icon the node shows; null when its image index has no picture.
    QIcon iconAt(const QModelIndex& index, bool selected) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const ImageList& images_;
};
