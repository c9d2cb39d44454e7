// The thread sanitizer does not see how the system's libraries that it does not instrument order their own threads:
// the software GL driver, the compiler that the driver builds its shaders with, and the sound server's client. The
// races that it reports from inside them are theirs; every race in which none of their frames takes part is still
// reported. Its deadlock detector holds at most 64 locks at once, fewer than that compiler takes, and stops the
// program when they overflow, so it is off.
#if defined(__SANITIZE_THREAD__)

extern "C" const char* __tsan_default_suppressions() {
    // Only races: the sanitizer stops a program that unloads a library whose calls it was told to pass over, and the
    // driver and its compiler go when the window does.
    return "race:swrast_dri.so\n"
           "race:libLLVM\n"
           "race:libpulse\n"
           "race:libopenal\n";
}

extern "C" const char* __tsan_default_options() { return "detect_deadlocks=0"; }

#endif
