// Placeholder entry until the game loop exists.
#include <cstdio>
int main() { std::puts("roadsiege: the game window is not built yet"); return 0; }
