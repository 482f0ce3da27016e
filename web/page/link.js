// SPDX-License-Identifier: MIT
// What a link to the page asks for (index.html?words=cat,dog&say=first&player=Ann...):
// read here from the query alone, without the page, so that the unit tests read it
// as the page does. A link's text is someone else's: it is only ever shown as text,
// and only so much of it is read. Where a name comes twice, the first counts.

// 1,024 words of six letters, with their commas.
export var LINK_LIMIT = 8000;

// A language (nl) or a language and region (en-GB, or nl_NL as some systems write it).
export function languageTag(text) {
  return text.toLowerCase().replace(/_/g, '-');
}

// `search` is the query as location.search has it ('?words=...', or ''). Returns
//   words:        the link's list, one word a line, '' when it carries none (no
//                 ?words=, or only commas and blanks: the link changes nothing)
//   wordsTooLong: the link's list is longer than LINK_LIMIT and is not read
//   sayFirst:     ?say=first
//   player:       the ?player= name as given ('' for an empty one), null without one
//   speech:       false for ?speech=off
//   voice:        the ?voice= language tag, 'en' without one
export function readLink(search) {
  var params = new URLSearchParams(search);
  var words = params.get('words') || '';
  if (!words.replace(/[,\s]/g, '')) words = '';
  var tooLong = words.length > LINK_LIMIT;
  return {
    words: tooLong ? '' : words.split(',').join('\n'),
    wordsTooLong: tooLong,
    sayFirst: params.get('say') === 'first',
    player: params.has('player') ? params.get('player') : null,
    speech: params.get('speech') !== 'off',
    voice: languageTag(params.get('voice') || 'en').slice(0, 12),
  };
}
