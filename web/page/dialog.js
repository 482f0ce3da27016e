// SPDX-License-Identifier: MIT
// The page's panels are modal: the rest of the page is out of reach until one
// closes (the game gets no keys meanwhile), Tab goes round its controls, Escape
// closes it, and the focus goes back where it was. What was typed stays in it.

var stage = document.getElementById('stage');
var bar = document.getElementById('bar');
var dialogs = [];

export function Dialog(shadeElement, panelElement, first) {
  this.shade = shadeElement;
  this.panel = panelElement;
  this.first = first;
  this.opener = null;
  // A click beside the panel changes nothing: it neither closes it nor takes the focus.
  shadeElement.addEventListener('mousedown', function (e) {
    if (e.target === shadeElement) e.preventDefault();
  });
  dialogs.push(this);
}
Dialog.prototype.open = function (focus) {
  if (!this.shade.hidden) return;
  this.opener = document.activeElement;
  stage.inert = bar.inert = true;
  this.shade.hidden = false;
  (focus || this.first).focus();
};
Dialog.prototype.close = function () {
  this.shade.hidden = true;
  stage.inert = bar.inert = false;
  var opener = this.opener;
  if (opener && opener !== document.body && !opener.hidden && !opener.disabled) opener.focus();
  this.opener = null;
};
// The controls Tab goes round: those shown and not resting.
Dialog.prototype.stops = function () {
  return Array.prototype.filter.call(
    this.panel.querySelectorAll('textarea, input, button, [tabindex="0"]'), function (c) {
      return !c.disabled && c.getClientRects().length > 0;
    });
};
Dialog.prototype.key = function (e) {
  if (e.key === 'Escape') {
    e.preventDefault();
    this.close();
    return;
  }
  if (e.key !== 'Tab') return;
  var stops = this.stops();
  var at = stops.indexOf(document.activeElement);
  var next = e.shiftKey ? (at <= 0 ? stops.length - 1 : at - 1) :
    (at < 0 || at === stops.length - 1 ? 0 : at + 1);
  e.preventDefault();
  stops[next].focus();
};

// The panel open, null when none is.
export function shownDialog() {
  for (var i = 0; i < dialogs.length; i++) {
    if (!dialogs[i].shade.hidden) return dialogs[i];
  }
  return null;
}
