#include "shell/startup.h"

#ifdef TARNIVELO_NO_YIELD
int main() { return tarnivelo_main(false); }
#else
int main() { return tarnivelo_main(); }
#endif
