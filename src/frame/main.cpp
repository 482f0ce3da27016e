// SPDX-License-Identifier: MIT
// The program's entry: the real machine, then start-up (which never returns; the
// process ends through shutdown).
#define SDL_MAIN_HANDLED
#include "frame/startup.h"
#include "platform/sdl/sdl_machine.h"

int main(int, char**) {
    cs::SdlMachine pc;
    cs::set_machine(&pc);
    cs::startup();
}
