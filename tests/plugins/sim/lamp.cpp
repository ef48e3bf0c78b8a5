// The library of the example sprite plug-in TestLamp that the generated simulation links.

#include "lamp.h"

namespace {

// The format decides how many of the two numbers are printed, as printf ignores surplus arguments.
// Integers passed here become doubles, which %g needs. Flushing hands each line on at once, even
// when the output is a pipe.
void tell(const char* format, const char* name, double a = 0, double b = 0)
{
    std::printf(format, name, a, b);
    std::fflush(stdout);
}

} // namespace

void Lamp::start()
{
    updates = 0;
    tell("lamp %s started\n", name);
}

void Lamp::stop()
{
    std::printf("lamp %s stopped after %d updates, the last at %g s\n", name, updates, lastUpdate);
    std::fflush(stdout);
}

void Lamp::update(float time)
{
    ++updates;
    lastUpdate = time;
}

void Lamp::draw(OpenGlLib*)
{
    glColor3f(1.0f, 0.0f, 0.0f);
    glRecti(x, y, x + 10, y + 10);
    if (!drawn)
        tell("lamp %s drawn at %g %g\n", name, x, y);
    drawn = true;
}

int Lamp::onEvent(const HmiInput& input)
{
    if (input.kind == HmiInput::Key) {
        std::printf("lamp %s got the key %c\n", name, input.key);
        std::fflush(stdout);
        return 1;
    }
    // The square is half open: with x at 20, columns 20 to 29 hit and 30 misses.
    if (input.kind != HmiInput::Press || input.x < x || input.x >= x + 10 || input.y < y || input.y >= y + 10)
        return 0;
    std::printf("lamp %s pressed by button %d at %d %d\n", name, input.button, input.x, input.y);
    std::fflush(stdout);
    return 1;
}

Test_Lamp::Test_Lamp(const char* name, void* hmi, void* events) : SpriteMgr(name, hmi, events) {}

bool Test_Lamp::readRuntime(FILE* in)
{
    int count = 0;
    if (std::fscanf(in, "%d\n", &count) != 1 || count < 0)
        return false;
    for (int i = 0; i < count; ++i) {
        auto* lamp = new Lamp;
        // Room for a full name, its line feed and the closing zero.
        char line[sizeof lamp->name + 1] = "";
        // The line end in the scan formats skips to the next name, where fgets then starts.
        if (!std::fgets(line, sizeof line, in) || std::fscanf(in, "%d\t%d\n", &lamp->x, &lamp->y) != 2) {
            delete lamp;
            // Lamps read before the damaged record stay added.
            return false;
        }
        line[std::strcspn(line, "\r\n")] = 0;
        std::snprintf(lamp->name, sizeof lamp->name, "%s", line);
        add(lamp);
        tell("lamp %s read at %g %g\n", lamp->name, lamp->x, lamp->y);
    }
    return true;
}
