#pragma once

// Not built yet: an orbit of the navigation data, as far as the entity it drives reaches it.
// The navigation subsystem replaces it.

class EntScnRep;

class OrbitRep {
public:
    EntScnRep* entity = nullptr;  // the entity the orbit drives; not owned
};
