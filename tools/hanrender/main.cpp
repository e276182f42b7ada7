// hanrender: draws a text file with the bitmap fonts into a PNG.
#include <string>
#include <vector>

#include "RenderText.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return RunHanrender(args);
}
