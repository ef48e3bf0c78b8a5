#pragma once

// What the run-time windows of a federation item show: the object instances it registered or
// discovered, the entities that took it, and which window a double click opens on it while
// the simulation runs or is paused.

#include <optional>
#include <string>
#include <vector>

class BaseObj;
class FedRep;

struct FedRunList {
    std::string caption;
    std::vector<std::string> lines;
};

// "<discovered for>: <item>" and one "handle - name" line per instance; none when the
// attachment is not a federation item.
std::optional<FedRunList> instanceList(const BaseObj* attachment);
// "<used by list of>: <item>" and one line per runtime player's name; none likewise.
std::optional<FedRunList> usedByList(const BaseObj* attachment);

// "TFedSettingProp" for a publisher, "TFedUsedByList" for a subscribing object item, null for
// a subscribing interaction.
const char* runtimeWindowOf(const FedRep& item);
