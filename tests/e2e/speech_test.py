#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The real program's voice, end to end.

Runs the program under Xvfb with SDL's disk audio driver recording its output (as
sound_test.py does), on a list of one word, OX, and loses the round: ten letters
that are not in it, each loaded and dropped. Then checks the recording after the
loss tune: the speaker's square wave is made of the samples 0 and +-8,000 (and the
72-sample fades), so its last sample at +-8,000 lies in the tune's last note, a
note at divisor 0x0A97 (440.1 Hz). After that note's fade the word must be heard:
speech, at least a tenth of a second of samples that are neither silence nor the
square wave, as loud as the tune within 6 dB over its voiced part (the 20 ms
stretches within 20 dB of its loudest), and nothing at all with --no-speech.
Nothing in the recording comes within 1 dB of clipping.

Prints the delay from the end of the tune's last note to the first sample of
speech and the levels. Usage: speech_test.py PROGRAM. Exit status 0: passed,
1: failed.
"""
import math
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sound_test  # noqa: E402  (the recording and the analysis of the speaker)

SAMPLE_RATE = sound_test.SAMPLE_RATE
AMPLITUDE = sound_test.AMPLITUDE
RAMP = sound_test.RAMP
LAST_NOTE_HZ = 1193182 / 0x0A97
MISSES = "a b c d e f g h i j".split()


# Louder than a tune's full level, speech may meet +-8,000 now and then, but never
# for long: the square wave holds it for half a period (54 samples at 440 Hz).
SQUARE_RUN = 8
# -1 dBFS: 32,767 x 10^(-1/20).
PEAK_ALLOWED = 29204
WINDOW = SAMPLE_RATE // 50  # 20 ms


def last_square_sample(samples):
    run = 0
    for i in range(len(samples) - 1, -1, -1):
        run = run + 1 if abs(samples[i]) == AMPLITUDE else 0
        if run == SQUARE_RUN:
            end = i + SQUARE_RUN - 1
            # The note may end a few samples into its next half period, after the
            # wave's edge: shorter than a run, but the wave's all the same. The fade
            # and any speech come later than this.
            tail = [j for j in range(end + 1, min(end + 2 * SQUARE_RUN, len(samples)))
                    if abs(samples[j]) == AMPLITUDE]
            return tail[-1] if tail else end
    return None


def dbfs(rms):
    return 20 * math.log10(rms / 32768) if rms > 0 else -math.inf


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / len(samples))


def voiced_rms(samples):
    """RMS over the 20 ms stretches within 20 dB of the loudest one, and the loudest's."""
    powers = [sum(s * s for s in samples[i:i + WINDOW]) / WINDOW
              for i in range(0, len(samples) - WINDOW + 1, WINDOW)]
    loudest = max(powers)
    voiced = [p for p in powers if p >= loudest / 100]
    return math.sqrt(sum(voiced) / len(voiced)), math.sqrt(loudest)


def lose_a_round(program, recording, options):
    xvfb, display = sound_test.start_xvfb()
    asan = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    with tempfile.TemporaryDirectory() as tmp:
        words = os.path.join(tmp, "words.txt")
        with open(words, "w") as f:
            f.write("ox\n")
        # The rounds' records go to the test's own folder, not the user's.
        env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="disk",
                   XDG_DATA_HOME=tmp,
                   SDL_DISKAUDIOFILE=recording, ASAN_OPTIONS=asan)
        game = subprocess.Popen([program, "--words", words, *options], env=env,
                                stdout=subprocess.DEVNULL)
        try:
            window = sound_test.xdotool(env, "search", "--sync", "--pid",
                                        str(game.pid)).split()[0]
            time.sleep(1.0)
            sound_test.press(env, window, "Return")  # past the title
            time.sleep(2.0)
            for letter in MISSES:
                sound_test.press(env, window, letter)
                sound_test.press(env, window, "Return")
                time.sleep(0.6)
            # The loss tune, then the word, then three seconds of silence.
            deadline = time.monotonic() + 90
            while time.monotonic() < deadline and game.poll() is None:
                samples = sound_test.read_samples(recording)
                found = sound_test.sounds(samples)
                last = last_square_sample(samples)
                if (last is not None and found and found[-1][1] > last
                        and len(samples) - found[-1][1] >= 3 * SAMPLE_RATE
                        and last > 20 * SAMPLE_RATE // 10):
                    break
                time.sleep(0.2)
            sound_test.end_program(game)
        finally:
            sound_test.clean_up(game, xvfb)
    return sound_test.read_samples(recording)


def check(samples, speech, failures):
    peak = max(map(abs, samples), default=0)
    if peak > PEAK_ALLOWED:
        failures.append(f"the output peaks at {peak}, within 1 dB of clipping")
    last = last_square_sample(samples)
    if last is None:
        failures.append("no tune was recorded")
        return
    # The last note, 20 ticks long: its middle is the square wave alone (the letter
    # said before the loss is long over).
    note = samples[last - sound_test.ticks_to_samples(15):last - RAMP]
    hz = sound_test.frequency(note)
    print(f"last note of the loss tune: {hz:.2f} Hz (expected {LAST_NOTE_HZ:.2f})")
    if abs(hz / LAST_NOTE_HZ - 1) > 0.001:
        failures.append(f"the loss tune's last note is at {hz:.2f} Hz")
    after = samples[last + 1 + RAMP:]
    heard = [i for i, s in enumerate(after) if s != 0]
    not_square = [s for s in after if s not in (0, AMPLITUDE, -AMPLITUDE)]
    if not speech:
        if heard:
            failures.append(f"{len(heard)} samples sound after the tune with --no-speech")
        return
    if len(not_square) < SAMPLE_RATE // 10:
        failures.append(f"only {len(not_square)} samples of speech after the tune")
        return
    delay = heard[0] + RAMP + 1
    # Where the voice becomes audible, past eSpeak NG's quiet lead-in.
    audible = next(i for i, s in enumerate(after) if abs(s) > 300) + RAMP + 1
    print(f"speech: {heard[-1] - heard[0] + 1} samples "
          f"({(heard[-1] - heard[0] + 1) / SAMPLE_RATE:.2f} s), peak {max(map(abs, after))}, "
          f"from {delay} samples ({delay * 1000 / SAMPLE_RATE:.1f} ms) after the last note, "
          f"audible from {audible * 1000 / SAMPLE_RATE:.1f} ms")
    word = after[heard[0]:heard[-1] + 1]
    tune_db = dbfs(rms(note))
    voiced, loudest = voiced_rms(word)
    print(f"levels: tune {tune_db:.1f} dBFS RMS; word {dbfs(rms(word)):.1f} dBFS RMS, "
          f"voiced part {dbfs(voiced):.1f}, loudest 20 ms {dbfs(loudest):.1f}, "
          f"peak {dbfs(max(map(abs, word))):.1f} dBFS")
    if abs(dbfs(voiced) - tune_db) > 6:
        failures.append(f"the word's voiced part is {tune_db - dbfs(voiced):.1f} dB under the tune")


def main():
    program = sys.argv[1]
    failures = []
    for options, speech in (([], True), (["--no-speech"], False)):
        with tempfile.TemporaryDirectory() as tmp:
            recording = os.path.join(tmp, "output.raw")
            print("cloudspell", *options)
            check(lose_a_round(program, recording, options), speech, failures)
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
