// SPDX-License-Identifier: MIT
// The browser build's entry: the page's machine, then start-up (which never
// returns; the game ends through shutdown).
#include "frame/startup.h"
#include "platform/web/web_machine.h"

int main() {
    static cs::WebMachine pc;
    cs::set_machine(&pc);
    cs::startup();
}
