#include "game/cards.h"

#include <cstdint>

int game_number = 0;
int my_seed = 0;

void my_srand(int seed) { my_seed = seed; }

int my_rand()
{
    // 32-bit wrap-around, done unsigned to stay defined.
    my_seed = (int32_t)((uint32_t)my_seed * 214013U + 2531011U);
    return (int)(((uint32_t)my_seed >> 16) & 0x7FFF);
}
