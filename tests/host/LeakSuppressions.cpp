// Leaks of the desktop's libraries that Qt loads, which this code cannot
// free; the leak checker of the sanitizer build reads these.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}
