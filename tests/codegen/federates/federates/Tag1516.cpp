// The generated constructTag of the Mak RTI 1516 text (the file GENERATED names) over the
// interface's VariableLengthData, on an entity of id 12 and on none: each tag's size in bytes,
// then whether its bytes are the wide text.

#include <RTI/VariableLengthData.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

using namespace rti1516;

class Qx_Entity {
public:
    explicit Qx_Entity(int id) : id_(id) {}
    int getId() const { return id_; }

private:
    int id_;
};

class BrindlexAmbassador {
public:
    VariableLengthData constructTag(Qx_Entity* entity) const;
};

#include GENERATED

namespace {

void show(const VariableLengthData& tag, const std::wstring& text)
{
    const bool same = tag.size() == text.size() * sizeof(wchar_t) && std::memcmp(tag.data(), text.data(), tag.size()) == 0;
    std::printf("%lu %s\n", static_cast<unsigned long>(tag.size()), same ? "same" : "different");
}

} // namespace

int main()
{
    BrindlexAmbassador ambassador;
    Qx_Entity entity(12);
    show(ambassador.constructTag(&entity), L"entity-12");
    show(ambassador.constructTag(nullptr), L"entity");
    return 0;
}
