#pragma once

// Small helpers the navigation database's sources share.

namespace rnav {

inline const char* orEmpty(const char* text)
{
    return text ? text : "";
}

// The list of a container, null while the container is.
template <class Container, class List>
List* listIn(Container* container, List Container::*list)
{
    return container ? &(container->*list) : nullptr;
}

} // namespace rnav
