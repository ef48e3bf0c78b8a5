#include "launch/RuntimeMsg.h"

#include <cstdio>

namespace {

template <int N>
void copyField(char (&field)[N], const char* value)
{
    std::snprintf(field, N, "%s", value ? value : "");
}

} // namespace

RuntimeMsg::RuntimeMsg(const char* nodeFolder, const char* nodeName, int nodeType, int nodeCode)
    : code(nodeCode), type(nodeType)
{
    setFolder(nodeFolder);
    setName(nodeName);
}

void RuntimeMsg::setBehaviour(const char* value)
{
    copyField(behaviour, value);
}

void RuntimeMsg::setName(const char* value)
{
    copyField(name, value);
}

void RuntimeMsg::setSecondName(const char* value)
{
    copyField(secondName, value);
}

void RuntimeMsg::setText(const char* value)
{
    copyField(text, value);
}

void RuntimeMsg::setFolder(const char* value)
{
    copyField(folder, value);
}
