/*
 * Lists the lines that ShapeQuery makes of a query record in a small tool window. ShapeQuery can
 * hide the window through a callback set in the constructor, and the close button goes through
 * ShapeQuery too.
 */
#include "editors/terrain/forms/TAifQuery.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "editors/terrain/ShapeQuery.h"

TAifQuery::TAifQuery(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    FormRows rows(this, "AifQuery");
    GroupBox1 = rows.group("GroupBox1", this);
    lb_list = rows.named(new QListWidget(GroupBox1), "lb_list");
    (new QVBoxLayout(GroupBox1))->addWidget(lb_list);
    bt_close = rows.captioned(new QPushButton(this), "bt_close");
    bt_close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    connect(bt_close, &QPushButton::clicked, this, &TAifQuery::bt_closeClick);
    ShapeQuery::setHide([this] {
        lb_list->clear();
        hide();
    });
}

TAifQuery::~TAifQuery()
{
    // The callback captures this window, so it has to be replaced before the window is gone.
    ShapeQuery::setHide({});
}

void TAifQuery::setQuery(ArcInfQuery* record)
{
    if (!ShapeQuery::setQuery(record))
        return;
    setWindowTitle(QStringLiteral("ArcInfo"));
    lb_list->clear();
    for (const std::string& line : ShapeQuery::lines())
        lb_list->addItem(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
    // Only a hidden window is centred, so one the user has moved stays put. A 200 by 100 window
    // over a centre of (500, 400) goes to (401, 351).
    if (!isVisible() && parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    show();
    raise();
}

void TAifQuery::bt_closeClick()
{
    ShapeQuery::close();
}
