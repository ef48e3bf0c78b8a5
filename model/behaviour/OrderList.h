#pragma once

#include <cstdio>

#include "core/Array.h"
#include "model/behaviour/OrderRep.h"
#include "model/behaviour/RecordList.h"

// The user commands of an entity or a scenario: those with a group first, by group, then the
// others; by name between separators.
class OrderList : public RecordList<OrderRep> {
public:
    static constexpr int kType = 77;

    explicit OrderList(const char* name = "OrderList", Root* owner = nullptr);
    OrderList(FixedName name, Root* owner);

    // "%d\n" with the number of orders, then each order's record.
    void save(FILE* file) override;
    // Appends the orders of the record, without sorting; files before the version of the
    // list hold none. 0 (logged with the place in the file) for a broken record, of which
    // nothing is appended.
    int load(FILE* file, int version) override;
    // Empties other, then adds a copy of each order.
    void copyTo(OrderList* other) const;

    // The order of that name takes the fields; a separator or a name without an order adds
    // a new order. Answers the order.
    OrderRep* set(const char* name, const char* group, int input, int valueKind, const char* data,
                  const char* hint, int menu, int hookWindow);
    // Appends unless the order is present, then sorts; 1 when appended.
    int add(OrderRep* order);
    // Deletes the order (its last occurrence).
    void remove(OrderRep* order);
    // Deletes the order of that name.
    void removeName(const char* name);
    // The order of exactly that name, or none.
    OrderRep* find(const char* name) const;
    // The order takes the place of the order of that name, which is deleted; 0 when no order
    // has that name.
    int replace(const char* name, OrderRep* order);
    // Exchanges two orders; 1 when both indexes are valid and different, else 0.
    int swap(int i, int j);
    void sort();
    // The sum of the orders' searches.
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result);
};
