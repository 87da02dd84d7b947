#include "shell/startup.h"

// The benchmarks build the old loops beside the game to compare with it.
#if defined(TARNIVELO_NO_YIELD)
int main(int argc, char **argv) { return tarnivelo_main(argc, argv, LOOP_FLAT_OUT); }
#elif defined(TARNIVELO_REST_1MS)
int main(int argc, char **argv) { return tarnivelo_main(argc, argv, LOOP_REST_1MS); }
#else
int main(int argc, char **argv) { return tarnivelo_main(argc, argv); }
#endif
