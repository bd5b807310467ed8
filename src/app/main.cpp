// Korvalis: the game in a window, or headless for tests, bots and benchmarks.
#include "app/GameMain.h"

int main(int argc, char** argv) { return gameMain(argc, argv, "korvalis"); }
