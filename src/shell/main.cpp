#include "shell/startup.h"

// The benchmarks build the old loops beside the game to compare with it.
#if defined(TARNIVELO_NO_YIELD)
int main() { return tarnivelo_main(LOOP_FLAT_OUT); }
#elif defined(TARNIVELO_REST_1MS)
int main() { return tarnivelo_main(LOOP_REST_1MS); }
#else
int main() { return tarnivelo_main(); }
#endif
