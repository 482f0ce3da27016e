// SPDX-License-Identifier: MIT
// The browser tests' ear: the frequency the harness reads from the audio output,
// checked on a click made here as the game's speaker makes it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { frequencyOf } from './harness.mjs';

const RATE = 48000;
const CLICK_HZ = 1193182 / 1500;  // 795.45 Hz
const CLICK_SAMPLES = 5273;       // two ticks
const RAMP = 72;                  // the gate's fade in and out

// The click as the speaker plays it: a square wave from the phase the interval
// timer's counter has reached when the gate opens, faded in and out, between silences.
function click(phase) {
  const samples = new Float32Array(RATE / 2);
  const period = RATE / CLICK_HZ;
  const start = 8000;
  for (let i = 0; i < CLICK_SAMPLES + RAMP; ++i) {
    const level = Math.min(1, i / RAMP, (CLICK_SAMPLES + RAMP - i) / RAMP);
    const high = ((i / period + phase) % 1) < 0.5;
    samples[start + i] = level * (high ? 0.24 : -0.24);
  }
  return samples;
}

test('a click is read at its frequency from whichever phase it starts', () => {
  for (let phase = 0; phase < 1; phase += 0.05) {
    const hz = frequencyOf(click(phase), RATE);
    assert.ok(Math.abs(hz - CLICK_HZ) < 1, `phase ${phase.toFixed(2)}: ${hz} Hz`);
  }
  assert.equal(frequencyOf(new Float32Array(RATE / 2), RATE), 0, 'silence has no frequency');
});
