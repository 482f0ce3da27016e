// SPDX-License-Identifier: MIT
// What a link asks of the page, read as the page reads it: a list for the visit
// (?words=ship,shop), the word said first (?say=first), the player's name (?player=Ann),
// speech off (?speech=off) and the voice's language (?voice=nl), with links that are
// empty, too long, strangely written or name an option twice.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readLink } from '../../web/page/link.js';

// What a link without options leaves as it is.
const NOTHING = {
  words: '', wordsTooLong: false, sayFirst: false, player: null, speech: true, voice: 'en',
};

test('the options a link carries', () => {
  const cases = [
    ['', {}],
    ['?', {}],
    ['?words=ship,shop,fish,wish', { words: 'ship\nshop\nfish\nwish' }],
    ['?words=cat', { words: 'cat' }],
    // A link without words, or only commas and blanks, changes nothing.
    ['?words=', {}],
    ['?words=,,,', {}],
    ['?words=%20,%20,+', {}],
    // Words the game will refuse are handed to it as written, to be named there.
    ['?words=elephant,c4t,%3Cb%3E', { words: 'elephant\nc4t\n<b>' }],
    ['?words=d%C3%B6g,,cat', { words: 'dög\n\ncat' }],
    ['?say=first', { sayFirst: true }],
    ['?say=FIRST', {}],
    ['?say=', {}],
    ['?player=Ann', { player: 'Ann' }],
    ['?player=Ann%20Lee', { player: 'Ann Lee' }],
    ['?player=Ann+Lee', { player: 'Ann Lee' }],
    ['?player=%3Cscript%3E', { player: '<script>' }],
    // An empty name is a name: the rounds of the visit carry none.
    ['?player=', { player: '' }],
    ['?player', { player: '' }],
    ['?speech=off', { speech: false }],
    ['?speech=on', {}],
    ['?voice=nl', { voice: 'nl' }],
    ['?voice=en-GB', { voice: 'en-gb' }],
    ['?voice=nl_NL', { voice: 'nl-nl' }],
    ['?voice=', {}],
    // Only so much of a language is read.
    ['?voice=abcdefghijklmnopqrstuvwxyz', { voice: 'abcdefghijkl' }],
    // Named twice: the first counts.
    ['?words=cat&words=dog', { words: 'cat' }],
    ['?player=Ann&player=Bob', { player: 'Ann' }],
    ['?say=first&say=no', { sayFirst: true }],
    ['?voice=nl&voice=sw', { voice: 'nl' }],
    ['?words=ship,shop&say=first&player=Ann&speech=off&voice=sw',
      { words: 'ship\nshop', sayFirst: true, player: 'Ann', speech: false, voice: 'sw' }],
    ['?unknown=1&words=cat', { words: 'cat' }],
  ];
  for (const [search, changes] of cases) {
    assert.deepEqual(readLink(search), { ...NOTHING, ...changes }, search);
  }
});

// 8,000 characters hold 1,024 words of six letters with their commas; a longer
// list is not read, and the page says so.
test('a list longer than 8,000 characters is not read', () => {
  const words = (n) => Array.from({ length: n }, () => 'abcdef').join(',');
  assert.equal(words(1024).length, 7167);
  assert.deepEqual(readLink(`?words=${words(1024)}`),
    { ...NOTHING, words: words(1024).split(',').join('\n') });
  const exactly = 'a'.repeat(8000);
  assert.deepEqual(readLink(`?words=${exactly}`), { ...NOTHING, words: exactly });
  assert.deepEqual(readLink(`?words=${exactly}b`), { ...NOTHING, wordsTooLong: true });
  assert.deepEqual(readLink(`?words=${words(2000)}&say=first`),
    { ...NOTHING, wordsTooLong: true, sayFirst: true });
});
