/*
 * Keeps the orders of an entity or scenario sorted by group and name, and reads, writes and copies
 * them. add() sorts after an insertion, and set() and copyTo() go through it; load(), replace()
 * and swap() leave the sequence as it results, until the next sort(). Sorting runs four passes
 * over neighbouring pairs, each with its own test for a pair in the wrong order.
 */
#include "model/behaviour/OrderList.h"

#include <cstring>

#include "core/FormatVersion.h"
#include "core/Str.h"

namespace {

using Exchange = bool (*)(const OrderRep* first, const OrderRep* second);

// Orders with a group come first.
bool groupFirst(const OrderRep* first, const OrderRep* second)
{
    return !first->group && second->group;
}

bool groupsInOrder(const OrderRep* first, const OrderRep* second)
{
    // True when the pair must be exchanged. Equal groups answer false, so their orders keep their
    // sequence.
    return first->group && second->group && std::strcmp(first->group, second->group) > 0;
}

// Separators never move.
bool namesOutOfOrder(const OrderRep* first, const OrderRep* second)
{
    // A separator thus divides the names into runs sorted on their own: c, a, -, b becomes a, c,
    // -, b.
    return !first->isSeparator() && !second->isSeparator()
           && std::strcmp(first->name, second->name) > 0;
}

bool namesInGroup(const OrderRep* first, const OrderRep* second)
{
    return strSame(first->group, second->group) && namesOutOfOrder(first, second);
}

bool namesWithoutGroup(const OrderRep* first, const OrderRep* second)
{
    return !first->group && !second->group && namesOutOfOrder(first, second);
}

// Exchanges neighbours while exchange asks for it. After an exchange the scan steps back one
// place: the same order as starting again from the first order, since the pairs before the
// exchange have not changed.
void exchangeNeighbours(DArray<OrderRep>& orders, Exchange exchange)
{
    int i = 0;
    // c, b, a becomes b, c, a, then b, a, c, and after the step back a, b, c. The tests are
    // strict, so equal orders are never exchanged back and forth.
    while (i < orders.nbElem() - 1) {
        if (exchange(orders[i], orders[i + 1])) {
            orders.swap(i, i + 1);
            i = i > 0 ? i - 1 : 0;
        } else {
            ++i;
        }
    }
}

}  // namespace

OrderList::OrderList(const char* name, Root* owner) : RecordList(kType, name, owner) {}

OrderList::OrderList(FixedName name, Root* owner) : RecordList(kType, name, owner) {}

void OrderList::save(FILE* file)
{
    saveItems(file, [](FILE* out, OrderRep* order) { order->save(out); });
}

int OrderList::load(FILE* file, int version)
{
    if (version < kVersionOrderList)
        return 1;
    // Read apart from items, so that a record breaking off halfway leaves the list as it was.
    DArray<OrderRep> read;
    auto readOne = [version](FILE* in, OrderRep* order) { return order->load(in, version); };
    if (!loadItems(file, "orders", read, readOne))
        return 0;
    for (OrderRep* order : read)
        items.addElem(order, MULTIPLE);
    // The orders now belong to items, so the temporary array must let go of them without deleting
    // them.
    read.clean(MKEEP);
    return 1;
}

void OrderList::copyTo(OrderList* other) const
{
    // Emptying other would otherwise destroy the orders about to be copied.
    if (other == this)
        return;
    if (other->items.nbElem() > 0)
        other->items.clean(-1);
    for (OrderRep* order : items)
        other->add(new OrderRep(*order));
}

OrderRep* OrderList::set(const char* name, const char* group, int input, int valueKind,
                         const char* data, const char* hint, int menu, int hookWindow)
{
    // find() compares exactly, so the name is first brought to its stored form: "go home" is
    // looked up as "go_home".
    const char* stored = strGetNCopy(OrderRep::storedName(name), kNameSize - 1);
    OrderRep* order = std::strcmp(stored, OrderRep::kSeparator) == 0 ? nullptr : find(stored);
    if (order) {
        order->set(group, input, valueKind, data, hint, menu, hookWindow);
        return order;
    }
    order = new OrderRep(name);
    // The group must be in place before add(), which sorts by it.
    order->set(group, input, valueKind, data, hint, menu, hookWindow);
    add(order);
    return order;
}

int OrderList::add(OrderRep* order)
{
    if (!items.addElem(order, UNIQ))
        return 0;
    sort();
    return 1;
}

void OrderList::remove(OrderRep* order)
{
    items.delItem(order, -1, 1);
}

void OrderList::removeName(const char* name)
{
    remove(find(name));
}

OrderRep* OrderList::find(const char* name) const
{
    if (!name)
        return nullptr;
    for (OrderRep* order : items)
        if (std::strcmp(order->name, name) == 0)
            return order;
    return nullptr;
}

int OrderList::replace(const char* name, OrderRep* order)
{
    OrderRep* old = find(name);
    if (!old || !order)
        return 0;
    // Going on would delete the very order that is to stay.
    if (old == order)
        return 1;
    for (int i = 0; i < items.nbElem(); ++i)
        if (items[i] == old) {
            items.setElem(i, order, MDELETE);
            break;
        }
    return 1;
}

int OrderList::swap(int i, int j)
{
    return items.swap(i, j);
}

void OrderList::sort()
{
    // The groups must stand together before names are compared, as the passes see only neighbours.
    // x without group, b in G2, a in G1 becomes b, a, x, then a, b, x.
    for (Exchange pass : {groupFirst, groupsInOrder, namesInGroup, namesWithoutGroup})
        exchangeNeighbours(items, pass);
}

int OrderList::findText(const char* search, const char* replacement, int replace, int byName,
                        KArray<Root>* result)
{
    int hits = 0;
    for (OrderRep* order : items)
        hits += order->findText(search, replacement, replace, byName, result);
    return hits;
}
