// Writing and reading 100,000 mixed values (string tokens, numeric lines, text blocks) with the
// token functions, against plain fprintf/fscanf/fwrite/fread of the very same bytes. The ratio of
// the two, timed in turn in one loop ("tokens/plain"), is what matters.
#include "core/TokenFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Ratio.h"

namespace {

// Divides evenly by the four kinds of kindOf, which gives 25,000 values of each.
constexpr int kValues = 100000;
const char* const kCode = "  int speed = 3;\nif (speed > 2) { log(\"fast car\"); }\nreturn speed;";

// The texts both sides write, prepared once so that the plain side spends no time on turning a
// name into its written form.
struct Sample {
    std::vector<std::string> names;      // texts of the string tokens
    std::vector<std::string> tokens;     // the same as written
    std::string block;                   // kCode in block form
};

const Sample& sample()
{
    // Built at the first call and shared from then on. Both benches call sample() before they
    // start comparing, which keeps this work out of the measured passes.
    static Sample s = [] {
        Sample r;
        for (int i = 0; i < kValues; ++i) {
            r.names.push_back("Entity " + std::to_string(i));
            // The written form has an '@' where the name has a space. That also keeps a token in
            // one piece for the %s in readPlain, which stops at white space.
            r.tokens.push_back("Entity@" + std::to_string(i));
        }
        std::string code = kCode;
        // The block form is taken from saveText itself: written to a temporary file, measured with
        // ftell and read back, so the plain side follows whatever form the function gives the
        // text.
        FILE* f = std::tmpfile();
        saveText(f, code.data());
        long size = std::ftell(f);
        std::rewind(f);
        std::string bytes(static_cast<size_t>(size), '\0');
        size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
        bytes.resize(n);
        std::fclose(f);
        // Drops the first line, newline included, because writePlain prints the block's size on a
        // line of its own in that place.
        r.block = bytes.substr(bytes.find('\n') + 1);
        return r;
    }();
    return s;
}

// Value i of the mix: 0 a string token, 1 an integer line, 2 a double line, 3 a text block.
int kindOf(int i)
{
    // The writers and readers all choose by this function, so a file has to be read from its start
    // and in the same order; value 6, for instance, is a double line holding 3.0 and -1.25.
    return i % 4;
}

void writeTokens(FILE* f)
{
    const Sample& s = sample();
    std::string code;
    for (int i = 0; i < kValues; ++i) {
        switch (kindOf(i)) {
        case 0: saveString(f, s.names[static_cast<size_t>(i)].c_str()); break;
        case 1: saveNumbers(f, i, -i); break;
        case 2: saveNumbers(f, i * 0.5, -1.25); break;
        default:
            // saveText is handed a writable buffer, so each block starts from a new copy of kCode.
            code = kCode;
            saveText(f, code.data());
        }
    }
}

void writePlain(FILE* f)
{
    const Sample& s = sample();
    for (int i = 0; i < kValues; ++i) {
        switch (kindOf(i)) {
        case 0: std::fprintf(f, "%s\n", s.tokens[static_cast<size_t>(i)].c_str()); break;
        case 1: std::fprintf(f, "%d\t%d\n", i, -i); break;
        case 2: std::fprintf(f, "%lf\t%lf\n", i * 0.5, -1.25); break;
        default:
            std::fprintf(f, "%zu\n", s.block.size());
            std::fwrite(s.block.data(), 1, s.block.size(), f);
        }
    }
}

long readTokens(FILE* f)
{
    long sum = 0;
    for (int i = 0; i < kValues; ++i) {
        switch (kindOf(i)) {
        case 0: sum += static_cast<long>(std::strlen(loadString(f))); break;
        case 1: {
            int a = 0, b = 0;
            loadNumbers(f, a, b);
            sum += a + b;
            break;
        }
        case 2: {
            double x = 0, y = 0;
            loadNumbers(f, x, y);
            sum += static_cast<long>(x + y);
            break;
        }
        default:
            char* text = loadText(f);
            sum += static_cast<long>(std::strlen(text));
            // The text from loadText is released here, once for each block.
            std::free(text);
        }
    }
    return sum;
}

long readPlain(FILE* f)
{
    long sum = 0;
    // The width 2047 in the scan below leaves one byte for the closing zero; change the two
    // together.
    char token[2048];
    for (int i = 0; i < kValues; ++i) {
        switch (kindOf(i)) {
        case 0:
            if (std::fscanf(f, "%2047s\n", token) == 1)
                sum += static_cast<long>(std::strlen(token));
            break;
        case 1: {
            int a = 0, b = 0;
            if (std::fscanf(f, "%d\t%d\n", &a, &b) == 2)
                sum += a + b;
            break;
        }
        case 2: {
            double x = 0, y = 0;
            if (std::fscanf(f, "%lf\t%lf\n", &x, &y) == 2)
                sum += static_cast<long>(x + y);
            break;
        }
        default:
            int n = 0;
            if (std::fscanf(f, "%d\n", &n) == 1 && n > 0) {
                // One byte more than n, for the zero that is put after the bytes that arrived.
                char* text = static_cast<char*>(std::malloc(static_cast<size_t>(n) + 1));
                size_t got = std::fread(text, 1, static_cast<size_t>(n), f);
                text[got] = 0;
                sum += static_cast<long>(got);
                std::free(text);
            }
        }
    }
    return sum;
}

void BM_Write(benchmark::State& state)
{
    sample();
    FILE* tokens = std::tmpfile();
    FILE* plain = std::tmpfile();
    // Each pass rewinds and writes over the same bytes, so the files do not grow with the number
    // of passes; the flush counts the buffered rest as part of the pass.
    compareInterleaved(
        state, "tokens/plain",
        [tokens] {
            std::rewind(tokens);
            writeTokens(tokens);
            std::fflush(tokens);
        },
        [plain] {
            std::rewind(plain);
            writePlain(plain);
            std::fflush(plain);
        });
    std::fclose(tokens);
    std::fclose(plain);
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_Read(benchmark::State& state)
{
    sample();
    FILE* tokens = std::tmpfile();
    FILE* plain = std::tmpfile();
    writeTokens(tokens);
    writePlain(plain);
    // The files are filled once, above. Rewinding starts each pass at value 0, and the first
    // rewind also makes the switch from writing to reading, for which C requires a repositioning
    // or a flush.
    compareInterleaved(
        state, "tokens/plain",
        [tokens] {
            std::rewind(tokens);
            benchmark::DoNotOptimize(readTokens(tokens));
        },
        [plain] {
            std::rewind(plain);
            benchmark::DoNotOptimize(readPlain(plain));
        });
    std::fclose(tokens);
    std::fclose(plain);
    state.SetItemsProcessed(state.iterations() * kValues);
}

} // namespace

BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);
