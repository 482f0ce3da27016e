#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The real program's speaker, end to end.

Runs the program under Xvfb with SDL's disk audio driver recording the output
(raw signed 16-bit little-endian mono samples at 48,000 Hz), passes the title screen
with Enter and presses the space bar on the play screen, a key the game refuses with
its click: divisor 1500 (795.45 Hz) for two scene frames. Then checks the recording,
in samples, since the disk driver does not run at exactly real time.

What the recording must hold: a change of the speaker lands on the sample of the
boundary of the tick it was made in. The click's gate opens during some tick k and
closes when the second frame's wait ends, at the boundary of tick k + 2; both land
on boundaries, so the gate is open for exactly the samples of two ticks counted from
the boundary that anchors the sound: floor(2 x 48,000 x 65,536 / 1,193,182) = 5,272.
The first non-zero sample is the gate's opening; after the closing the level fades
over the 72-sample ramp, the last non-zero sample being at most 70 samples after the
closing (the final step or two of the fade may round to zero).

The click comes after more than five seconds of silence, when the output has
stopped rendering and rests until a sound is asked for: it must still be whole.
The recording shows the rest: it holds seconds fewer samples than the program ran.

Usage: sound_test.py PROGRAM. Exit status 0: passed, 1: failed, 77: skipped (the
program ended at the title screen: this build has no play screen yet).
"""
import os
import signal
import struct
import subprocess
import sys
import tempfile
import time

SAMPLE_RATE = 48000
CLICK_DIVISOR = 1500
CLICK_TICKS = 2
RAMP = 72
AMPLITUDE = 8000
SKIP = 77
# Silence before the click, long enough for the output to rest, and the seconds of
# it the recording must at least lack.
IDLE_SECONDS = 7.0
REST_SHOWN_SECONDS = 1.5


def ticks_to_samples(ticks):
    return ticks * SAMPLE_RATE * 65536 // 1193182


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
         "-screen", "0", "1280x1024x24"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        sys.exit("Xvfb did not start")
    return xvfb, ":" + number


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, check=True, timeout=30,
                          stdout=subprocess.PIPE, text=True).stdout


def press(env, window, key):
    xdotool(env, "windowfocus", "--sync", window)
    xdotool(env, "key", key)


def end_program(game):
    """Ends the program as the desktop does, with SIGTERM; it must still be running."""
    if game.poll() is not None:
        sys.exit(f"FAILED: the program ended with status {game.returncode}")
    game.send_signal(signal.SIGTERM)
    game.wait(timeout=30)


def clean_up(game, xvfb):
    """Whatever happened: no program and no X server left behind."""
    if game.poll() is None:
        game.kill()
        game.wait()
    xvfb.terminate()
    xvfb.wait()


def read_samples(recording):
    with open(recording, "rb") as f:
        data = f.read()
    return struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])


def wait_for_sound_to_end(recording, game, timeout):
    """Until the recording holds a sound followed by half a second of silence, or
    the program has ended."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and game.poll() is None:
        samples = read_samples(recording)
        found = sounds(samples)
        if found and len(samples) - found[-1][1] >= SAMPLE_RATE // 2:
            return
        time.sleep(0.2)


def record_click(program, recording):
    xvfb, display = start_xvfb()
    # In a sanitizer build the display libraries (X11, D-Bus, the GL driver) leave
    # memory behind at exit; that is theirs, and must not decide this test.
    asan = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="disk",
               SDL_DISKAUDIOFILE=recording, ASAN_OPTIONS=asan)
    game = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL)
    started = time.monotonic()
    try:
        window = xdotool(env, "search", "--sync", "--pid", str(game.pid)).split()[0]
        time.sleep(1.0)
        press(env, window, "Return")  # past the title
        time.sleep(IDLE_SECONDS)
        try:
            press(env, window, "space")  # refused: the click
        except subprocess.CalledProcessError:
            pass  # the window is gone: the program has ended
        wait_for_sound_to_end(recording, game, timeout=60)
        if game.poll() == 0:
            print("SKIPPED: the program ended after the title screen; "
                  "this build has no play screen yet")
            return None
        end_program(game)
        return time.monotonic() - started
    finally:
        clean_up(game, xvfb)


def sounds(samples, gap=1000):
    """(first, end) of each run of non-zero samples, runs closer than `gap` joined."""
    found = []
    for i, s in enumerate(samples):
        if s != 0:
            if found and i - found[-1][1] < gap:
                found[-1][1] = i + 1
            else:
                found.append([i, i + 1])
    return found


def frequency(samples):
    """Hz from the interpolated rising zero crossings."""
    crossings = [i - 1 + -samples[i - 1] / (samples[i] - samples[i - 1])
                 for i in range(1, len(samples)) if samples[i - 1] < 0 <= samples[i]]
    return (len(crossings) - 1) * SAMPLE_RATE / (crossings[-1] - crossings[0])


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        recording = os.path.join(tmp, "speaker.raw")
        seconds = record_click(program, recording)
        if seconds is None:
            return SKIP
        samples = read_samples(recording)
    print(f"recorded {len(samples)} samples in {seconds:.2f} s of running")
    failures = []
    if len(samples) > (seconds - REST_SHOWN_SECONDS) * SAMPLE_RATE:
        failures.append(f"{len(samples) / SAMPLE_RATE:.2f} s recorded in {seconds:.2f} s: "
                        "the output did not rest in the silence")
    found = sounds(samples)
    if len(found) != 1:
        failures.append(f"expected one sound, found {len(found)}: {found}")
    else:
        first, end = found[0]
        gate = ticks_to_samples(CLICK_TICKS)
        faded = end - first - gate  # samples after the closing that still sound
        print(f"click: samples {first} to {end}: gate open {gate} + fade {faded}")
        if not RAMP - 3 <= faded <= RAMP - 1:
            failures.append(f"the click sounds {end - first} samples, expected {gate} "
                            f"({CLICK_TICKS} ticks) + a fade of {RAMP - 3} to {RAMP - 1}")
        hz = frequency(samples[first + RAMP:first + gate])
        expected_hz = 1193182 / CLICK_DIVISOR
        print(f"click: {hz:.3f} Hz (expected {expected_hz:.3f})")
        if abs(hz / expected_hz - 1) > 0.001:
            failures.append(f"the click sounds at {hz:.3f} Hz, expected {expected_hz:.3f}")
        peak = max(abs(s) for s in samples[first:end])
        if peak != AMPLITUDE:
            failures.append(f"the click peaks at {peak}, expected {AMPLITUDE}")
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
