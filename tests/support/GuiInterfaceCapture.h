#pragma once

// The workstation's "gui" interface ring over an update block of the test's own while it lives,
// and the records written into it, read back as the simulation reads them.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"
#include "launch/RtEnds.h"
#include "launch/RtEvents.h"
#include "launch/RtRing.h"

struct IfcRecord {
    int32_t code;
    std::string first, second, third;
    bool operator==(const IfcRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const IfcRecord& r)
{
    return out << "{" << r.code << " '" << r.first << "' '" << r.second << "' '" << r.third << "'}";
}

class GuiInterfaceCapture {
public:
    GuiInterfaceCapture()
    {
        guiInterface().attach({upd_.data(), upd_.size()}, "gui");
        const LinkBytes block{upd_.data(), upd_.size()};
        simEnd_.attach(block.part(upd::kGuiInterface, kInterfaceHead.size),
                       block.part(upd::kGuiInterface + kInterfaceHead.size, kFixedRingRecords * ifc::kSize),
                       kFixedRingRecords);
    }
    ~GuiInterfaceCapture() { guiInterface().attach({}, "gui"); }
    GuiInterfaceCapture(const GuiInterfaceCapture&) = delete;
    GuiInterfaceCapture& operator=(const GuiInterfaceCapture&) = delete;

    // Takes every record in the ring out of it.
    std::vector<IfcRecord> records()
    {
        std::vector<IfcRecord> taken;
        unsigned char bytes[ifc::kSize];
        while (simEnd_.pop(bytes)) {
            IfcItem item = IfcItem::read({bytes, sizeof bytes});
            taken.push_back({item.code, item.first, item.second, item.third});
        }
        return taken;
    }
    // The messages announced complete.
    int32_t announced() const { return guiInterface().notifyCount(); }
    // The simulation's end of the ring.
    RtRing& simulationEnd() { return simEnd_; }

private:
    std::vector<unsigned char> upd_ = std::vector<unsigned char>(upd::kSize, 0);
    RtRing simEnd_{kInterfaceHead, ifc::kSize, nullptr, nullptr};
};
