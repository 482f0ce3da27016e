#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The real program on a sound output slower than real time, end to end.

Runs the program under Xvfb with SDL's disk audio driver taking a 1,024-sample
chunk every 24 ms instead of every 21.3 ms (SDL_DISKAUDIODELAY=24: 0.89 of real
time), on a list of one word, PLANET, and drops its six letters one after
another, a few seconds apart. When each Enter is pressed the recording's length
marks where the output stands; the hit tune that follows must come the same time
after its key each time (the drop takes as long every time), never later and
later as the output falls behind: the lag a tune builds up while it sounds is
dropped in the silence after it.

Prints each tune's delay after its key. Usage: slow_output_test.py PROGRAM. Exit
status 0: passed, 1: failed.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sound_test  # noqa: E402  (the recording and the analysis of the speaker)

SAMPLE_RATE = sound_test.SAMPLE_RATE
WORD = "planet"
# The delays may differ by the game's own jitter (a tick is 55 ms) and the
# output's chunks, not by the seconds an output falling behind adds.
SPREAD_ALLOWED = 0.4


def recorded(recording):
    return os.path.getsize(recording) // 2 if os.path.exists(recording) else 0


def drop_the_letters(program, recording):
    """The samples, and where the output stood at each Enter."""
    xvfb, display = sound_test.start_xvfb()
    asan = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    marks = []
    with tempfile.TemporaryDirectory() as tmp:
        words = os.path.join(tmp, "words.txt")
        with open(words, "w") as f:
            f.write(WORD + "\n")
        # The rounds' records go to the test's own folder, not the user's.
        env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="disk",
                   XDG_DATA_HOME=tmp,
                   SDL_DISKAUDIOFILE=recording, SDL_DISKAUDIODELAY="24", ASAN_OPTIONS=asan)
        game = subprocess.Popen([program, "--words", words, "--no-speech"], env=env,
                                stdout=subprocess.DEVNULL)
        try:
            window = sound_test.xdotool(env, "search", "--sync", "--pid",
                                        str(game.pid)).split()[0]
            time.sleep(1.0)
            sound_test.press(env, window, "Return")  # past the title
            time.sleep(2.0)
            for letter in WORD:
                sound_test.press(env, window, letter)
                time.sleep(0.5)
                sound_test.xdotool(env, "windowfocus", "--sync", window)
                marks.append(recorded(recording))
                sound_test.xdotool(env, "key", "Return")
                time.sleep(3.0)
            sound_test.end_program(game)
        finally:
            sound_test.clean_up(game, xvfb)
    return sound_test.read_samples(recording), marks


def first_sound_after(samples, start):
    """The first sample of the first sound that begins after start."""
    return next((first for first, _ in sound_test.sounds(samples, gap=10) if first >= start),
                None)


def main():
    program = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        recording = os.path.join(tmp, "output.raw")
        samples, marks = drop_the_letters(program, recording)
    delays = []
    for letter, mark in zip(WORD.upper(), marks):
        tune = first_sound_after(samples, mark)
        if tune is None:
            failures.append(f"no hit tune after the drop of {letter}")
            continue
        delays.append((tune - mark) / SAMPLE_RATE)
        print(f"{letter}: hit tune {delays[-1]:.3f} s of output after its key")
    if delays and max(delays) - min(delays) > SPREAD_ALLOWED:
        failures.append(f"the hit tunes come {min(delays):.2f} to {max(delays):.2f} s after "
                        "their keys: the sound falls behind")
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
