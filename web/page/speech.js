// SPDX-License-Identifier: MIT
// The game says the round's word and the name of each letter loaded; the page
// speaks with the device's own voices (a screen reader hears the game's own
// announcements of the same, in the live region, speech on or off). No speech in the
// browser, or no voice, is silence and no error. The Speech button is kept in this
// browser; a link's ?speech=off turns speech off for the visit, its ?voice=LANG says
// a list's words in that language. The button and the game's F2 are one switch: the
// game is told of the button, and the button of F2.
import {languageTag} from './link.js';
import {runningGame} from './running_game.js';
import {tell} from './stage.js';
import {stored, keep} from './storage.js';

var SPEECH_STORE = 'cloudspell.speech';
var speechButton = document.getElementById('speech');
var voices = null;  // the browser's speech, from the set-up on (asking starts it up)
var speechOn = true;
var wantedLanguage = 'en';

export function speechIsOn() {
  return speechOn;
}

// The device's voice for LANG: the first whose tag is exactly LANG (en-GB for
// en-GB), else the first of LANG's language (en-US for en, or for en-AU).
function voiceFor(language) {
  var all = [];
  try {
    all = voices ? voices.getVoices() : [];
  } catch (e) {
    all = [];
  }
  var base = language.split('-')[0];
  var sameLanguage = null;
  for (var i = 0; i < all.length; i++) {
    var tag = languageTag(all[i].lang);
    if (tag === language) return all[i];
    if (!sameLanguage && tag.split('-')[0] === base) sameLanguage = all[i];
  }
  return sameLanguage;
}

// Once the device has named its voices: a language it has none for is said on
// the panel, and the words are said in English.
function checkLanguage() {
  if (wantedLanguage === 'en' || !voices || !voices.getVoices().length) return;
  if (voiceFor(wantedLanguage)) return;
  var problem = 'No voice for the language \u201c' + wantedLanguage + '\u201d here: ' +
    'words are said in English';
  wantedLanguage = 'en';
  tell({voiceProblem: problem});
}

function showSpeech() {
  speechButton.textContent = speechOn ? 'Speech on' : 'Speech off';
  speechButton.setAttribute('aria-pressed', speechOn ? 'true' : 'false');
}

// Speech on or off, from the button or the game's F2; kept in this browser.
export function switchSpeech(on) {
  speechOn = on;
  if (!speechOn) stopSaying();
  showSpeech();
  keep(SPEECH_STORE, speechOn ? '' : 'off');
}

export function sayText(text) {
  if (!speechOn || !voices || typeof SpeechSynthesisUtterance === 'undefined') return;
  try {
    stopSaying();
    // A letter alone may be read as a word (English "A" as "uh"); written as an
    // initial, "A.", it is read as its name.
    var utterance = new SpeechSynthesisUtterance(/^[A-Za-z]$/.test(text) ? text + '.' : text);
    var voice = voiceFor(wantedLanguage);
    utterance.lang = voice ? voice.lang : wantedLanguage;
    if (voice) utterance.voice = voice;
    voices.speak(utterance);
  } catch (e) {
    // a browser that cannot speak stays silent
  }
}

// Only what is being said or waits is cancelled: a cancel with nothing to cancel
// has been seen to silence the page's own audio output (headless Chromium).
export function stopSaying() {
  try {
    if (voices && (voices.speaking || voices.pending)) voices.cancel();
  } catch (e) {
    // nothing was being said
  }
}

// `link` as readLink gives it: its ?speech= and ?voice=.
export function setUpSpeech(link) {
  speechOn = link.speech && stored(SPEECH_STORE) !== 'off';
  wantedLanguage = link.voice;
  voices = window.speechSynthesis || null;
  if (voices) {
    checkLanguage();
    if (voices.addEventListener) voices.addEventListener('voiceschanged', checkLanguage);
  }
  showSpeech();
  speechButton.addEventListener('click', function () {
    switchSpeech(!speechOn);
    var game = runningGame();
    if (game) game._cs_use_speech(speechOn ? 1 : 0);
  });
}
