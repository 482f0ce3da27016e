// SPDX-License-Identifier: MIT
// Full screen holds the stage only (the picture and the letter keys); the page is
// laid out again whenever the window or full screen changes.
import {layout} from './stage.js';

export function setUpFullScreen() {
  var stage = document.getElementById('stage');
  var button = document.getElementById('fullscreen');
  // Full screen only where the browser allows it: a frame needs allow="fullscreen".
  button.hidden = !document.fullscreenEnabled;
  button.addEventListener('click', function () {
    button.blur();
    stage.requestFullscreen().catch(function () {});
  });
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
}

// Full screen ends with the game: it holds only the picture, and the way back into
// the game is a button beside it.
export function leaveFullScreen() {
  if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
}
