// SPDX-License-Identifier: MIT
// Hearing the word first: with the choice on, each round's word (and the sentence
// its list gives) is said once the round's play screen stands, and again on F3 or
// a click on the F3 key the play screen then shows. Without the choice the word
// is the puzzle: F3 says nothing in play, and the play screen has no F3 key. On
// the win and loss screens F3 says the word again and the screen stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/art.h"
#include "assets/screen_layout.h"
#include "game/speech.h"
#include "game/state.h"
#include "game/word_list.h"
#include "support/game_run.h"
#include "support/named_case.h"

namespace cs::test {
namespace {

using test::PrintTo;

// The start-up choices for one test, put back afterwards.
class Choices {
  public:
    Choices(bool say_first, bool speech) {
        use_say_first(say_first);
        use_speech(speech);
    }
    ~Choices() {
        use_say_first(false);
        use_speech(true);
    }
    Choices(const Choices&) = delete;
    Choices& operator=(const Choices&) = delete;
};

std::vector<std::string> texts_said(const SimMachine& pc) {
    std::vector<std::string> out;
    for (const SpeechEvent& e : pc.spoken()) {
        out.push_back(e.text);
    }
    return out;
}

// The F3 key's middle on the screen, in pixels.
constexpr int kSayKeyX = kSayKey.x + kSayKey.w / 2;
constexpr int kSayKeyY = kSayKey.y + kSayKey.h / 2;

struct SayCase {
    const char* name;
    bool say_first;
    bool speech;
    std::string list;  // a list of one's own, one line; empty: the game's word CAT
    std::vector<std::pair<std::uint64_t, KeyWord>> keys;
    std::uint64_t click_tick;  // a click on the F3 key's place; 0: none
    std::vector<std::string> said;
};

class SayFirst : public ::testing::TestWithParam<SayCase> {};

// The word and the key as the play screen shows them. The round's first request to
// speak comes with the play screen standing: the word's slots and, while words are
// said first, the F3 key and its caption.
TEST_P(SayFirst, WhatIsSaidInPlay) {
    const SayCase& c = GetParam();
    const Choices choices(c.say_first, c.speech);
    GameRun r;
    r.words = {"CAT"};
    if (!c.list.empty()) {
        r.own_words = {read_word_list(c.list).words, read_word_list(c.list).sentences, "week"};
    }
    r.key(1, letter_key('k'));  // leaves the title
    for (const auto& [tick, key] : c.keys) {
        r.key(tick, key);
    }
    if (c.click_tick != 0) {
        r.pc.click_at(c.click_tick, kSayKeyX, kSayKeyY);
    }
    Picture at_first_request;
    r.call_probe = [&](GameRun& run, SimCall call) {
        if (call == SimCall::said && at_first_request.empty()) {
            at_first_request = Picture(run.screen(), run.screen() + 64000);
            EXPECT_EQ(game.rounds_since_fill, 1) << "said before the round's word was chosen";
        }
    };
    r.pc.stop_at(400);
    r.run();

    EXPECT_EQ(texts_said(r.pc), c.said);
    if (c.say_first && c.speech) {
        ASSERT_FALSE(at_first_request.empty());
        EXPECT_EQ(rect_of(at_first_request.data(), kSayKey.x, kSayKey.y, kSayKey.w, kSayKey.h),
                  block_of(key_say_up.data(), kSayKey.w, kSayKey.h));
        EXPECT_EQ(
            rect_of(at_first_request.data(), kSayLabel.x, kSayLabel.y, kSayLabel.w, kSayLabel.h),
            block_of(say_label.data(), kSayLabel.w, kSayLabel.h));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Speech, SayFirst,
    ::testing::Values(
        SayCase{"OffSaysNothingEvenOnF3", false, true, "", {{100, kKeyF3}}, 0, {}},
        SayCase{"OffAClickWhereTheKeyWouldBeDoesNothing", false, true, "", {}, 100, {}},
        SayCase{"OnTheWordThenAgainOnF3", true, true, "", {{100, kKeyF3}}, 0, {"cat", "cat"}},
        SayCase{"OnAgainOnAClickOnTheKey", true, true, "", {}, 100, {"cat", "cat"}},
        SayCase{"TheSentenceFollowsTheWord",
                true,
                true,
                "there - Put it over there.",
                {{100, kKeyF3}},
                0,
                {"there. Put it over there.", "there. Put it over there."}},
        SayCase{"AWordWithoutASentence", true, true, "ox", {}, 0, {"ox"}},
        SayCase{"SpeechOffSilencesIt", true, false, "", {{100, kKeyF3}}, 100, {}},
        SayCase{"F2SilencesF3", true, true, "", {{80, kKeyF2}, {100, kKeyF3}}, 0, {"cat", ""}},
        SayCase{"F3AfterALetterSaysTheWordAgain",
                true,
                true,
                "",
                {{100, letter_key('c')}, {120, kKeyF3}},
                0,
                {"cat", "C", "cat"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The F3 key shows pressed while it is held, as the F1 key does, and the play screen
// has no F3 key while words are not said first.
TEST(SayFirst, TheKeyShowsOnlyWhileWordsAreSaidFirst) {
    for (const bool say_first : {false, true}) {
        const Choices choices(say_first, true);
        GameRun r;
        r.key(1, letter_key('k'));
        r.key(100, kKeyF3);
        Picture before, pressed;
        r.snapshot_when([](GameRun& run) { return run.pc.now() == 90; }, &before);
        r.snapshot_when([](GameRun& run) { return run.pc.now() == 102; }, &pressed);
        r.pc.stop_at(150);
        r.run();
        ASSERT_FALSE(before.empty());
        ASSERT_FALSE(pressed.empty());
        const Picture key_before =
            rect_of(before.data(), kSayKey.x, kSayKey.y, kSayKey.w, kSayKey.h);
        const Picture key_pressed =
            rect_of(pressed.data(), kSayKey.x, kSayKey.y, kSayKey.w, kSayKey.h);
        if (say_first) {
            EXPECT_EQ(key_before, block_of(key_say_up.data(), kSayKey.w, kSayKey.h));
            EXPECT_EQ(key_pressed, block_of(key_say_down.data(), kSayKey.w, kSayKey.h));
        } else {
            Picture play(64000, 0);
            const Rect& whole = kPictureRects[PLAY];
            decode_image(play.data(), ImageTable[PLAY], whole.x, whole.y, whole.w, whole.h,
                         ImageTable[PLAY].length);
            const Picture plain = rect_of(play.data(), kSayKey.x, kSayKey.y, kSayKey.w, kSayKey.h);
            EXPECT_EQ(key_before, plain) << "the play screen shows an F3 key";
            EXPECT_EQ(key_pressed, plain);
        }
    }
}

// On the win and loss screens F3 says the word again, with or without the choice,
// and the screen waits on; the next key leaves it.
TEST(SayFirst, OnTheEndScreensF3SaysTheWordAgain) {
    const struct {
        const char* name;
        const char* letters;  // dropped 30 ticks apart, after the key that leaves the title
    } kCases[] = {{"won", "cat"}, {"lost", "bdefghijkl"}};
    for (const auto& c : kCases) {
        const Choices choices(false, true);
        GameRun r;
        r.words = {"CAT", "DOG"};
        r.key(1, letter_key('x'));
        std::uint64_t tick = 10;
        for (const char* letter = c.letters; *letter != '\0'; ++letter, tick += 30) {
            r.type(tick, std::string(1, *letter) + "\n");
        }
        r.key(600, kKeyF3);
        r.key(650, kKeyF3);
        r.pc.stop_at(700);
        r.run();
        // The letters' names, then the word after the tune, then twice again.
        std::vector<std::string> words;
        for (const std::string& text : texts_said(r.pc)) {
            if (text.size() > 1) {
                words.push_back(text);
            }
        }
        EXPECT_EQ(words, (std::vector<std::string>{"cat", "cat", "cat"})) << c.name;
        EXPECT_EQ(game.rounds_since_fill, 1) << c.name << ": F3 left the end screen";
    }
}

}  // namespace
}  // namespace cs::test
