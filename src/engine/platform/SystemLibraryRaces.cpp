// The thread sanitizer does not see how the system's libraries that it does not instrument order their own threads:
// the software GL driver, the compiler that the driver builds its shaders with, and the sound server's client. The
// races that it reports from inside them are theirs; every race in which none of their frames takes part is still
// reported. Its deadlock detector holds at most 64 locks at once, fewer than that compiler takes, and stops the
// program when they overflow, so it is off.
#if defined(__SANITIZE_THREAD__)

extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:swrast_dri.so\n"
           "race:swrast_dri.so\n"
           "called_from_lib:libLLVM\n"
           "race:libLLVM\n"
           "called_from_lib:libpulse.so.0\n"
           "called_from_lib:libpulsecommon\n"
           "race:libpulse\n"
           "called_from_lib:libopenal.so\n"
           "race:libopenal\n";
}

extern "C" const char* __tsan_default_options() { return "detect_deadlocks=0"; }

#endif
