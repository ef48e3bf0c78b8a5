#pragma once

// Not built yet: the orders of an entity or a scenario. It holds none.

class OrderList {
};
