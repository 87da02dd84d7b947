#include "shell/startup.h"

int main() { return tarnivelo_main(); }
