// What the sanitizers need to know of the system's graphics, windowing and sound libraries, which keep some memory to
// the end of the process by design.
#if defined(__SANITIZE_ADDRESS__)

// Keeps every library in memory to the end, so that the leak checker still sees what the drivers hold.
extern "C" int dlclose(void*) { return 0; }

// The leak checker stumbles over the thread-local storage of libraries that stay loaded; our own is not of that kind.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// The session-bus client that the window library starts keeps a buffer that it never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

#endif
