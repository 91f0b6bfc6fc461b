// What the leak checker of a sanitizer build passes over in the test programs
// that show windows and text. Without a sanitizer nothing calls it.

extern "C" const char* __lsan_default_suppressions();

// Qt's fontconfig font engine keeps the fallback patterns it matches for a
// character no loaded face has (a byte-order mark, a combining joiner) and
// never frees them. The checker's fast unwinding stops inside fontconfig,
// which has no frame pointers, so the library is named rather than Qt's
// function. On an X display Qt also opens a D-Bus connection (for the
// desktop's theme and accessibility) that lives until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
