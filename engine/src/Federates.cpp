// The federation items of a generated federate, their list, the cycle rate of its callback
// pump and the text helpers of its generated code.

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "qx_rtc.h"

namespace {

// Seconds on a clock that is never set back. Only the difference of two readings means something,
// not the value as a time of day.
double realSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The name with its trailing number plus one, a name without one counting as 1; an empty
// name gives "1".
std::string nextName(const std::string& name)
{
    // Steps back over the digits at the end: "Car09" gives stem 3 and number 9, so "Car10".
    // Leading zeros are lost: "Car007" becomes "Car8", and "Car" becomes "Car2".
    size_t stem = name.size();
    while (stem > 0 && name[stem - 1] >= '0' && name[stem - 1] <= '9')
        --stem;
    if (name.empty())
        return "1";
    unsigned long number = stem < name.size() ? std::strtoul(name.c_str() + stem, nullptr, 10) : 1;
    return name.substr(0, stem) + std::to_string(number + 1);
}

} // namespace

Qx_Entity* Qx_FedItem::findExternal(const char* name)
{
    // The item's own scenario goes before the runtime's.
    Qx_Scenario* in = scenario ? scenario : (qx_rtc ? qx_rtc->scenario : nullptr);
    if (!in || !name)
        return nullptr;
    for (Qx_Entity* entity : in->entities)
        if (entity->isExternal() && SAMESTR(entity->getName(), name))
            return entity;
    return nullptr;
}

void Qx_FedItem::traceIt(int kind)
{
    if (fout)
        std::fprintf(fout, "FedItem %d <%s>: trace %d\n", getId(), getName(), kind);
}

void Qx_FedItems::start()
{
    // Comes before the loop, so that the items in the list by then are started too.
    if (Qx_Base::network)
        Qx_Base::network->buildFederates();
    for (Qx_FedItem* item : items)
        item->start();
}

Qx_FedItem* Qx_FedItems::find(const char* name)
{
    for (Qx_FedItem* item : items)
        if (item->isName(name))
            return item;
    return nullptr;
}

Qx_FedItem* Qx_FedItems::find(int id)
{
    for (Qx_FedItem* item : items)
        if (item->getId() == id)
            return item;
    return nullptr;
}

void Qx_FedItems::note(unsigned long objectClass, unsigned long instance, const char* name, bool discovered)
{
    // The handle is the key: noting a known instance again replaces its class, name and origin
    // instead of adding a second entry. A null name is kept as an empty one.
    for (Instance& known : instances_)
        if (known.handle == instance) {
            known = {objectClass, instance, name ? name : "", discovered};
            return;
        }
    instances_.push_back({objectClass, instance, name ? name : "", discovered});
}

void Qx_FedItems::publish(unsigned long objectClass, unsigned long instance, const char* name)
{
    note(objectClass, instance, name, false);
}

void Qx_FedItems::discover(unsigned long objectClass, unsigned long instance, const char* name)
{
    note(objectClass, instance, name, true);
}

void Qx_FedItems::subscribe(int item, int entry, void* data)
{
    if (Qx_FedItem* fed = find(item))
        fed->subscribe(entry, data);
}

void Qx_FedItems::focusOn(int item, int entry, void* data)
{
    if (Qx_FedItem* fed = find(item))
        fed->focusOn(entry, data);
}

void Qx_FedItems::remove(unsigned long instance)
{
    // The break must follow the erase, which shifts the later entries. The items are told even
    // about an instance that was not noted here.
    for (size_t i = 0; i < instances_.size(); ++i)
        if (instances_[i].handle == instance) {
            instances_.erase(instances_.begin() + static_cast<long>(i));
            break;
        }
    for (Qx_FedItem* item : items)
        item->removeInstance(instance);
}

// The text belongs to the list: it may not be used after the next note or remove.
const char* Qx_FedItems::instanceName(unsigned long instance) const
{
    for (const Instance& known : instances_)
        if (known.handle == instance)
            return known.name.c_str();
    return nullptr;
}

bool Qx_CycleRate::canCycle()
{
    const double at = realSeconds();
    // The first call passes whatever the settings are. Later ones need cycle set and, at a
    // frequency of 20, 0.05 s since the last pass; a frequency of 0 or less passes every time.
    if (last_ < 0 || (cycle && (frequency <= 0 || at - last_ >= 1.0 / frequency))) {
        last_ = at;
        return true;
    }
    return false;
}

char* strEndAt(const char* text, char mark)
{
    // Without the mark the whole text is taken, and a null text gives an empty one.
    const char* end = text ? std::strchr(text, mark) : nullptr;
    const size_t length = text ? (end ? static_cast<size_t>(end - text) : std::strlen(text)) : 0;
    char* cut = strGetNew(static_cast<int>(length));
    if (length)
        std::memcpy(cut, text, length);
    return cut;
}

char* strExtract(const char* text, int part, char separator)
{
    // Fields count from 1: for part 2 of "a;b;c" the loop moves once, to "b;c", and strEndAt cuts
    // that to "b". Too few separators leave null and so an empty text.
    const char* from = text;
    for (int field = 1; from && field < part; ++field) {
        from = std::strchr(from, separator);
        if (from)
            ++from;
    }
    if (!from || part < 1)
        return strGetNew(0);
    return strEndAt(from, separator);
}

char* incNameId(const char* name)
{
    return strAlloc(nextName(name ? name : "").c_str());
}

void qxYield()
{
    std::this_thread::yield();
}

void qxSleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void qxPause()
{
    std::fflush(stdout);
    if (fout)
        std::fflush(fout);
}
