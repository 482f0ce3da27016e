// SPDX-License-Identifier: MIT
// The desktop takes input from the system once a tick, when the tick's sleep ends,
// and the game's polls later in the same tick do not look again. A flush must still
// look: a key made before it, even within the tick, is forgotten, never read after.
// A wait that reads no input (a tune's notes) still looks each tick: the window's
// events (closed, uncovered, resized) are handled while it lasts.
// SDL's own off-screen window and its silent sound driver stand in for the screen
// and the sound card; the key is put in SDL's queue as the system would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/sdl_machine.h"

namespace cs {
namespace {

class SdlHostInput : public ::testing::Test {
  protected:
    void SetUp() override {
        keep("SDL_VIDEODRIVER", "offscreen", video_);
        keep("SDL_AUDIODRIVER", "dummy", audio_);
        ASSERT_TRUE(pc_.emplace().vga_present());
        pc_->set_graphics_mode();
    }
    void TearDown() override {
        pc_.reset();
        SDL_Quit();
        restore("SDL_VIDEODRIVER", video_);
        restore("SDL_AUDIODRIVER", audio_);
    }

    // The letter A as the keyboard makes it.
    static void type_a() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = SDL_SCANCODE_A;
        event.key.keysym.sym = SDLK_a;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    std::optional<SdlMachine> pc_;

  private:
    static void keep(const char* name, const char* value, std::optional<std::string>& saved) {
        if (const char* old = std::getenv(name)) {
            saved = old;
        }
        setenv(name, value, 1);
    }
    static void restore(const char* name, const std::optional<std::string>& saved) {
        if (saved) {
            setenv(name, saved->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::optional<std::string> video_;
    std::optional<std::string> audio_;
};

TEST_F(SdlHostInput, AKeyMadeDuringATickIsReadWhenTheTickEnds) {
    pc_->wait_for_tick();
    type_a();
    pc_->wait_for_tick();
    KeyWord key = 0;
    ASSERT_TRUE(pc_->read_key(key));
    EXPECT_EQ(key, 0x1E61);  // scan code 1Eh, "a"
}

TEST_F(SdlHostInput, AFlushForgetsAKeyMadeEarlierInTheSameTick) {
    KeyWord key = 0;
    // Just after a boundary, the tick's look at the system is done and the key
    // waits in the system's queue. (A machine so slow that the next boundary has
    // passed by the flush looks again anyway.)
    pc_->wait_for_tick();
    type_a();
    pc_->flush_input();
    pc_->wait_for_tick();
    EXPECT_FALSE(pc_->read_key(key)) << "read after the flush: " << std::hex << key;
}

bool close_asked = false;

TEST_F(SdlHostInput, AWindowClosedDuringAWaitWithoutInputIsSeenWhenTheTickEnds) {
    close_asked = false;
    pc_->set_close_handler([] { close_asked = true; });
    pc_->wait_for_tick();
    SDL_Event event{};
    event.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    pc_->wait_for_tick();
    EXPECT_TRUE(close_asked);
}

}  // namespace
}  // namespace cs
