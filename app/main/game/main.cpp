// The game's entry point: the start-up in app/GameSetup on the engine's loop.
#include "app/GameSetup.h"

int main(int argc, char** argv)
{
    return app::GameSetup::Main(argc, argv);
}
