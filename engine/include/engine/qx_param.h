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
// The kind of a push that names the structured item whose report follows.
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

// One class's parameters of a running object: the values set in the workstation, by item name,
// and the nested sets of its structured items, which the message that brought them holds. What
// the object's setUserData() reads is marked, so that the names it does not know can be told.
class CInterface {
public:
    struct Value {
        std::string name;
        std::string text;
        bool read = false;
    };
    struct Nested {
        std::string name;
        UsrInterface* set = nullptr;
        bool read = false;
    };

    explicit CInterface(const char* name) : name_(name ? name : "") {}
    const char* getName() const { return name_.c_str(); }
    // The value of the item; null when the set has none.
    char* getValue(const char* item)
    {
        for (Value& held : values_)
            if (item && held.name == item) {
                held.read = true;
                return held.text.data();
            }
        return NULL;
    }
    // The nested set of the item; null when the workstation sent none. An item asked for stays
    // known without one: the workstation may send its summary as a value.
    UsrInterface* getUsrInterface(const char* item)
    {
        const char* name = item ? item : "";
        for (Nested& held : nested_)
            if (held.name == name) {
                held.read = true;
                return held.set;
            }
        nested_.push_back({name, nullptr, true});
        return NULL;
    }
    // What the engine fills from a message and reads back.
    // The number of values and the text of the value at i (null outside), in the order set.
    int nb() const { return static_cast<int>(values_.size()); }
    char* getValue(int i)
    {
        if (i < 0 || i >= nb())
            return NULL;
        values_[static_cast<size_t>(i)].read = true;
        return values_[static_cast<size_t>(i)].text.data();
    }
    std::vector<Value>& values() { return values_; }
    const std::vector<Value>& values() const { return values_; }
    std::vector<Nested>& nested() { return nested_; }
    const std::vector<Nested>& nested() const { return nested_; }

private:
    std::string name_;
    std::vector<Value> values_;
    std::vector<Nested> nested_;
};

// The parameter sets of one running object, one per class.
class UsrInterface {
public:
    struct Set {
        std::unique_ptr<CInterface> set;
        bool read = false;
    };

    explicit UsrInterface(const char* module) : module_(module ? module : "") {}
    char* getModuleName() { return module_.data(); }
    // The set of the class; null when there is none.
    CInterface* get(const char* name)
    {
        for (Set& set : sets_)
            if (name && std::strcmp(set.set->getName(), name) == 0) {
                set.read = true;
                return set.set.get();
            }
        return NULL;
    }
    // The first set; null when there is none.
    CInterface* first()
    {
        if (sets_.empty())
            return NULL;
        sets_.front().read = true;
        return sets_.front().set.get();
    }
    std::vector<Set>& sets() { return sets_; }
    const std::vector<Set>& sets() const { return sets_; }

private:
    std::string module_;
    std::vector<Set> sets_;
};

// The current values of a running object's parameters, in the order its update() reports them:
// a value, or where a structured item stands, the report of its nested set.
struct Qx_ReportSet {
    struct Line {
        std::string name;
        std::string value;
        std::unique_ptr<Qx_ReportSet> nested;
    };
    std::string module;
    std::vector<Line> lines;
};

// The report of a running object's parameters, kept until the next one starts. The generated
// update(ifc) of a structured item names its item (push with TT_NestedIfc) before it starts its
// own report: the item's values then go into the report open at that moment, where the item
// stands.
class Qx_ParamReport {
public:
    Qx_ParamReport() = default;
    // A copy starts without a report: the one held is the original's.
    Qx_ParamReport(const Qx_ParamReport&) {}
    Qx_ParamReport& operator=(const Qx_ParamReport&) { return *this; }

    void startUpdate(const char* module)
    {
        std::vector<Qx_ReportSet*>& open = openReports();
        if (nestedItem_.empty() || open.empty()) {
            report_ = Qx_ReportSet{};
            writing_ = &report_;
        } else {
            Qx_ReportSet::Line& line = open.back()->lines.emplace_back();
            line.name = nestedItem_;
            line.nested = std::make_unique<Qx_ReportSet>();
            writing_ = line.nested.get();
        }
        nestedItem_.clear();
        writing_->module = module ? module : "";
        open.push_back(writing_);
    }
    void push(int kind, const char* text)
    {
        if (kind == TT_NestedIfc && text)
            nestedItem_ = text;
    }
    void update(const char* name, const char* value)
    {
        if (!writing_)
            return;
        Qx_ReportSet::Line& line = writing_->lines.emplace_back();
        line.name = name ? name : "";
        line.value = value ? value : "";
    }
    void endUpdate()
    {
        std::vector<Qx_ReportSet*>& open = openReports();
        if (writing_ && !open.empty() && open.back() == writing_)
            open.pop_back();
        writing_ = nullptr;
    }
    const Qx_ReportSet& lastReport() const { return report_; }
    // Forgets the reports an update() left open (one that threw).
    static void closeAll() { openReports().clear(); }

private:
    static std::vector<Qx_ReportSet*>& openReports()
    {
        static std::vector<Qx_ReportSet*> open;
        return open;
    }

    Qx_ReportSet report_;
    Qx_ReportSet* writing_ = nullptr;
    std::string nestedItem_;
};
