#pragma once

// Not built yet: the events of an entity or a scenario. It holds none.

class EventList {
};
