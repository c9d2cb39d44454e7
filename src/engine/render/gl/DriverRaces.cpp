// The thread sanitizer does not see how the system's software GL driver, which it does not instrument, orders the
// threads that it starts for itself: the races that it reports from inside the driver are the driver's. Every race
// in which no frame of the driver takes part is still reported.
#if defined(__SANITIZE_THREAD__)

extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:swrast_dri.so\n"
           "race:swrast_dri.so\n";
}

#endif
