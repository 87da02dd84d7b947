#include "shell/startup.h"

#ifdef TARNIVELO_NO_YIELD
int main(int argc, char **argv) { return tarnivelo_main(argc, argv, false); }
#else
int main(int argc, char **argv) { return tarnivelo_main(argc, argv); }
#endif
