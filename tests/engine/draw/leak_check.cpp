// Fontconfig, under Pango, keeps its configuration and font patterns for the
// life of the process and frees some of it never; the leak checker of the
// sanitiser build is told so, rather than fail every test that draws text.
// The sanitiser runtime looks this name up; it is not ours to choose.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
// NOLINTEND(bugprone-reserved-identifier)
