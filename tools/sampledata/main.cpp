// Writes the sample data set into the folder given (default: "sampledata").
#include <cstdio>
#include <exception>

#include "sampledata/registry.h"

int main(int argc, char** argv) {
    const char* folder = argc > 1 ? argv[1] : "sampledata";
    try {
        sample::generateSampleData(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_sample_data: %s\n", e.what());
        return 1;
    }
    return 0;
}
