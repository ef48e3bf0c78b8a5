#pragma once

// Not built yet: the facts of an entity or a scenario. It holds none.

class FactList {
};
