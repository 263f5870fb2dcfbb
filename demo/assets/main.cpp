// demo_assets FOLDER: draws and composes every asset of the demo game into the game folder.
#include "DemoAssets.h"

#include <cstdio>
#include <exception>

int main(int Argc, char** Argv) {
  if (Argc != 2) {
    std::fprintf(stderr, "usage: demo_assets GAME_FOLDER\n");
    return 2;
  }
  try {
    WriteDemoAssets(Argv[1]);
  } catch (const std::exception& Error) {
    std::fprintf(stderr, "demo_assets: %s\n", Error.what());
    return 1;
  }
  return 0;
}
