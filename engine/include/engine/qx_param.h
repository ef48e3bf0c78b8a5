#pragma once

// The parameter sets a generated behaviour receives (setUserData) and the report of its current
// values it sends back (update).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The init phase that follows a parameter report: a value of its own, since the callback
// templates switch on it among the other phases.
inline constexpr int UPDATE = 20;
// The kind of a report line that names the nested set the next lines belong to.
inline constexpr int TT_NestedIfc = 100;

// Whether both texts are set and equal.
inline int strEqual(const char* a, const char* b)
{
    return a && b && std::strcmp(a, b) == 0;
}

#define CLRSTR(a) ((a) ? (void)(*(a) = '\0') : (void)0)

// The texts of the values in a report: each one of a ring of buffers, valid for the next calls.
inline char* qx_reportText()
{
    static char ring[32][64];
    static int next = 0;
    next = (next + 1) % 32;
    return ring[next];
}
inline char* trimInt(long value)
{
    char* text = qx_reportText();
    std::snprintf(text, 64, "%ld", value);
    return text;
}
inline char* trimBool(bool value)
{
    char* text = qx_reportText();
    std::snprintf(text, 64, "%s", value ? "true" : "false");
    return text;
}
// "%f" without its trailing zeros ("2.5", "3").
inline char* trimFloat(double value)
{
    char* text = qx_reportText();
    std::snprintf(text, 64, "%f", value);
    if (std::strchr(text, '.')) {
        char* end = text + std::strlen(text) - 1;
        while (*end == '0')
            *end-- = '\0';
        if (*end == '.')
            *end = '\0';
    }
    return text;
}

class UsrInterface;

// One class's parameters of a running object: the values set in the workstation, by item name.
class CInterface {
public:
    explicit CInterface(const char* name) : name_(name ? name : "") {}
    const char* getName() const { return name_.c_str(); }
    void setValue(const char* item, const char* value)
    {
        for (auto& held : values_)
            if (held.first == item) {
                held.second = value ? value : "";
                return;
            }
        values_.emplace_back(item ? item : "", value ? value : "");
    }
    // The value of the item; null when the set has none.
    char* getValue(const char* item)
    {
        for (auto& held : values_)
            if (item && held.first == item)
                return held.second.data();
        return NULL;
    }
    // The nested set of an item: nested sets are not carried to the simulation, so none.
    UsrInterface* getUsrInterface(const char*) { return NULL; }

private:
    std::string name_;
    std::vector<std::pair<std::string, std::string>> values_;
};

// The parameter sets of one running object, one per class.
class UsrInterface {
public:
    explicit UsrInterface(const char* module) : module_(module ? module : "") {}
    char* getModuleName() { return module_.data(); }
    // The set of the class; null when there is none.
    CInterface* get(const char* name)
    {
        for (auto& set : sets_)
            if (name && std::strcmp(set->getName(), name) == 0)
                return set.get();
        return NULL;
    }
    CInterface* add(const char* name)
    {
        if (CInterface* held = get(name))
            return held;
        sets_.push_back(std::make_unique<CInterface>(name));
        return sets_.back().get();
    }

private:
    std::string module_;
    std::vector<std::unique_ptr<CInterface>> sets_;
};

// The report of a running object's parameters, kept as "name=value" lines until the next one
// starts.
class Qx_ParamReport {
public:
    void startUpdate(const char* module)
    {
        report_ = "[";
        report_ += module ? module : "";
        report_ += "]\n";
    }
    void push(int kind, const char* text)
    {
        if (kind == TT_NestedIfc && text)
            report_ += std::string("[") + text + "]\n";
    }
    void update(const char* name, const char* value)
    {
        report_ += std::string(name ? name : "") + "=" + (value ? value : "") + "\n";
    }
    void endUpdate() {}
    const std::string& lastReport() const { return report_; }

private:
    std::string report_;
};
