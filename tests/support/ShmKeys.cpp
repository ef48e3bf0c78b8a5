// Every test program, and every process it starts, uses shared-memory keys of its own: the four
// link keys are set from the process id and a random part before main runs, and the instance
// to the test program (a workstation it starts takes its own). A test that wants the defaults
// unsets them.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include <unistd.h>

namespace {

void setKey(const char* variable, uint32_t key)
{
    char value[16];
    std::snprintf(value, sizeof value, "%x", key);
    setenv(variable, value, 1);
}

struct ShmKeys {
    ShmKeys()
    {
        // The low 10 bits stay free for the offsets below (the "gui" event pool adds 50).
        uint32_t random = std::random_device{}();
        uint32_t base = (static_cast<uint32_t>(getpid()) << 10) ^ (random & 0xF0000000u);
        if (base == 0)
            base = 0x40000000u;
        setKey("BRX_RTC_SHMKEY", base);
        setKey("BRX_UPD_SHMKEY", base + 0x100);
        setKey("BRX_IFC_SHMKEY", base + 0x200);
        setKey("BRX_ENT_SHMKEY", base + 0x300);
        setenv("BRX_SHM_INSTANCE", std::to_string(getpid()).c_str(), 1);
    }
};

const ShmKeys keys;

} // namespace
