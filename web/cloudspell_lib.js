// SPDX-License-Identifier: MIT
// The page side of the browser's machine: the canvas, the pointer's position, the
// clock of the day, the audio output and the game's rests. Linked into
// cloudspell.js by emscripten; the page (page.js) places the canvas and starts the
// machine.
//
// window.cloudspell tells the page (and the end-to-end tests) how the game is doing:
// keyWaitAt (performance.now() when the game first waited for a key: the title is
// up), rests (how many times the game has rested, letting the page run), stopped and
// exitStatus, and audio (context and analyser once sound runs);
// redraw() puts the picture back after the page resized the canvas. The page's own
// options to the machine: onTitle(), onStopped(status), and touchInput(), true when
// the latest pointer event came from a touch screen.
//
// The canvas holds the game's own pixels, 320 x 200 (640 x 200 for the text screen),
// and the browser scales it to the box the page gives it with `image-rendering:
// pixelated`, crisp: each frame uploads only the rows that changed. Scaling them
// ourselves into a canvas of the box's size (drawImage) costs as much and copies
// every changed pixel twice. What a frame costs in play is mostly the browser's
// own work of passing a changed canvas to the screen, whatever its size; an opaque
// canvas that asks for low latency (`desynchronized`) goes a shorter way there and
// costs about 40% less (bench/web_cpu.sh). Browsers without it ignore the hint.

mergeInto(LibraryManager.library, {
  $CS__postset: 'CS.init();',
  $CS: {
    screen: null,   // the visible canvas, placed and sized on the page by page.js
    context: null,  // its 2D context
    image: null,    // the game's picture as shown, 320 x 200 (640 x 200: text screen)
    audio: null,    // {context, analyser, port} once sound runs
    rate: 0,        // sample rate, once the audio output takes samples
    wake: null,     // ends the current rest, when input may end it
    quietTimer: null,  // suspends the audio output after a while of silence
    resting: false,    // the audio output is suspended for silence
    pressClicks: 0,    // the browser's count of the latest press's clicks (0: none given)
    consoleLine: '',   // the console's line not yet ended
    init: function() {
      // Its names quoted, which the Closure Compiler keeps as they are.
      window['cloudspell'] = {'keyWaitAt': null, 'rests': 0, 'stopped': false, 'exitStatus': null, 'audio': null,
                              'redraw': function() { CS.draw(0, CS.image ? CS.image.height : 0); }};
      CS.screen = document.getElementById('screen');
      window.addEventListener('mousedown', function(e) { CS.pressClicks = e.detail; }, true);
    },
    // Hands the rows of the picture to the canvas; all of them when the canvas lost
    // its picture (the page set its size) or the picture changed size.
    draw: function(first, count) {
      var image = CS.image;
      if (!image || !CS.context) return;
      if (CS.screen.width !== image.width || CS.screen.height !== image.height) {
        CS.screen.width = image.width;
        CS.screen.height = image.height;
        first = 0;
        count = image.height;
      }
      CS.context.putImageData(image, 0, 0, 0, first, image.width, count);
    },
    // The speaker is quiet: the audio output rests after a few seconds of silence,
    // sparing the machine its audio thread. The next key, click or sound resumes it
    // (a key or click before the sound it brings, so the sound is not late).
    quiet: function() {
      if (!CS.audio || CS.resting || CS.quietTimer !== null) return;
      CS.quietTimer = setTimeout(function() {
        CS.quietTimer = null;
        CS.resting = true;
        CS.audio.context.suspend();
      }, 3000);
    },
    // The context reports 'suspended' only once a suspension has finished: a sound
    // that comes while it is under way must resume too, or the output stays asleep
    // with the sound in its queue.
    sounds: function() {
      if (CS.quietTimer !== null) clearTimeout(CS.quietTimer);
      CS.quietTimer = null;
      if (CS.resting || CS.audio.context.state === 'suspended') CS.audio.context.resume();
      CS.resting = false;
    },
    toDriver: function(client, start, length, units) {
      return Math.max(0, Math.min(units, Math.floor((client - start) * units / length)));
    },
    // Plays the samples it is given in order, after a short cushion against the main
    // thread's pauses; a queue grown too long (the two clocks drift) is trimmed.
    queueSource: function() {
      function SampleQueue(rate) {
        this.chunks = [];
        this.offset = 0;
        this.queued = 0;
        this.playing = false;
        this.cushion = Math.round(rate * 0.06);
        this.limit = Math.round(rate * 0.25);
      }
      SampleQueue.prototype.push = function(chunk) {
        this.chunks.push(chunk);
        this.queued += chunk.length;
        while (this.queued - (this.chunks[0].length - this.offset) > this.limit) {
          this.queued -= this.chunks[0].length - this.offset;
          this.chunks.shift();
          this.offset = 0;
        }
      };
      SampleQueue.prototype.pull = function(out) {
        if (!this.playing && this.queued >= this.cushion) this.playing = true;
        var i = 0;
        while (this.playing && i < out.length && this.chunks.length) {
          var chunk = this.chunks[0];
          var n = Math.min(out.length - i, chunk.length - this.offset);
          out.set(chunk.subarray(this.offset, this.offset + n), i);
          i += n;
          this.offset += n;
          this.queued -= n;
          if (this.offset === chunk.length) {
            this.chunks.shift();
            this.offset = 0;
          }
        }
        if (i < out.length) {
          out.fill(0, i);
          this.playing = false;
        }
      };
      return SampleQueue;
    },
    startAudio: function() {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      // The rate the speaker's synthesiser renders at; the browser resamples.
      var context;
      try {
        context = new Context({sampleRate: 48000});
      } catch (e) {
        context = new Context();
      }
      var analyser = context.createAnalyser();
      analyser.connect(context.destination);
      // The analyser's long window (the tests read a tone from it) costs the browser
      // tens of milliseconds to set up: a task of its own, after the key's.
      setTimeout(function() { analyser.fftSize = 32768; }, 0);
      CS.audio = {context: context, analyser: analyser, post: null};
      window['cloudspell']['audio'] = {'context': context, 'analyser': analyser};
      var SampleQueue = CS.queueSource();
      var useProcessor = function() {
        var queue = new SampleQueue(context.sampleRate);
        var node = context.createScriptProcessor(1024, 0, 1);
        node.onaudioprocess = function(e) { queue.pull(e.outputBuffer.getChannelData(0)); };
        node.connect(analyser);
        CS.audio.post = function(chunk) { queue.push(chunk); };
        CS.rate = context.sampleRate;
        CS.quiet();
      };
      if (!context.audioWorklet) {
        useProcessor();
        return;
      }
      var code = 'var SampleQueue = (' + CS.queueSource.toString() + ')();\n' +
        'class SpeakerPlayer extends AudioWorkletProcessor {\n' +
        '  constructor() { super(); this.queue = new SampleQueue(sampleRate);\n' +
        '    this.port.onmessage = (e) => this.queue.push(e.data); }\n' +
        '  process(inputs, outputs) { this.queue.pull(outputs[0][0]); return true; }\n' +
        '}\n' +
        'registerProcessor("speaker-player", SpeakerPlayer);\n';
      var url = URL.createObjectURL(new Blob([code], {type: 'application/javascript'}));
      context.audioWorklet.addModule(url).then(function() {
        var node = new AudioWorkletNode(context, 'speaker-player',
                                        {numberOfInputs: 0, outputChannelCount: [1]});
        node.connect(analyser);
        CS.audio.post = function(chunk) { node.port.postMessage(chunk, [chunk.buffer]); };
        CS.rate = context.sampleRate;
        CS.quiet();
      }, useProcessor);
    },
  },

  cs_web_open_screen__deps: ['$CS'],
  cs_web_open_screen: function() {
    if (CS.screen) CS.context = CS.screen.getContext('2d', {alpha: false, desynchronized: true});
    return CS.context ? 1 : 0;
  },

  cs_web_show_rows__deps: ['$CS'],
  cs_web_show_rows: function(pixels, width, first, count) {
    if (!CS.context) return;
    if (!CS.image || CS.image.width !== width) CS.image = new ImageData(width, 200);
    CS.image.data.set(HEAPU8.subarray(pixels, pixels + width * count * 4), width * first * 4);
    CS.draw(first, count);
  },

  // The game sleeps: for ms (below zero: with no end but input), and, when input
  // ends the rest, until cs_web_wake. The page runs meanwhile.
  cs_web_rest__deps: ['$CS', '$callUserCallback'],
  cs_web_rest: function(ms, inputEnds) {
    return Asyncify.handleSleep(function(wakeUp) {
      window['cloudspell']['rests']++;
      var timer = null;
      var over = false;
      var end = function() {
        if (over) return;
        over = true;
        if (timer !== null) clearTimeout(timer);
        CS.wake = null;
        {{{ runtimeKeepalivePop() }}}
        callUserCallback(wakeUp);
      };
      {{{ runtimeKeepalivePush() }}}
      if (ms >= 0) timer = setTimeout(end, ms);
      if (inputEnds) CS.wake = end;
    });
  },

  // Input arrived: a rest it may end is over, in a task of its own after the event's:
  // the event's handler may have started the audio output, the browser's own long
  // work, and the game's run after the input is not to be added to it.
  cs_web_wake__deps: ['$CS'],
  cs_web_wake: function() {
    var end = CS.wake;
    if (!end) return;
    CS.wake = null;
    setTimeout(end, 0);
  },

  cs_web_toggle_fullscreen__deps: ['$CS'],
  // Where full screen is not allowed (a frame without allow="fullscreen"), nothing.
  cs_web_toggle_fullscreen: function() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function() {});
    } else if (CS.screen && document.fullscreenEnabled) {
      CS.screen.parentElement.requestFullscreen().catch(function() {});
    }
  },

  cs_web_pointer_x__deps: ['$CS'],
  cs_web_pointer_x: function(clientX) {
    var r = CS.screen.getBoundingClientRect();
    return CS.toDriver(clientX, r.left, r.width, 640);
  },
  cs_web_pointer_y__deps: ['$CS'],
  cs_web_pointer_y: function(clientY) {
    var r = CS.screen.getBoundingClientRect();
    return CS.toDriver(clientY, r.top, r.height, 200);
  },

  // The browser's count of the press's clicks: 2 for a double click or a double tap.
  cs_web_press_clicks__deps: ['$CS'],
  cs_web_press_clicks: function() {
    return CS.pressClicks;
  },

  cs_web_touch_input: function() {
    return Module['touchInput'] && Module['touchInput']() ? 1 : 0;
  },

  cs_web_ms_since_midnight: function() {
    var d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 +
           d.getMilliseconds();
  },

  cs_web_local_date_time: function(text, size) {
    var d = new Date();
    var two = function(n) { return (n < 10 ? '0' : '') + n; };
    var east = -d.getTimezoneOffset();
    var minutes = Math.abs(east);
    return stringToUTF8(d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) +
                        'T' + two(d.getHours()) + ':' + two(d.getMinutes()) + ':' +
                        two(d.getSeconds()) + (east < 0 ? '-' : '+') +
                        two(Math.floor(minutes / 60)) + ':' + two(minutes % 60), text, size);
  },

  // Text the game writes to its console, a line at a time as the browser shows it:
  // a line waits for its end.
  cs_web_console__deps: ['$CS'],
  cs_web_console: function(text, length) {
    var lines = (CS.consoleLine + UTF8ToString(text, length)).split('\n');
    CS.consoleLine = lines.pop();
    lines.forEach(function(line) { console.log(line); });
  },

  cs_web_start_sound__deps: ['$CS'],
  cs_web_start_sound: function() {
    if (!CS.audio) CS.startAudio();
    if (CS.audio) {
      CS.sounds();
      CS.quiet();
    }
  },

  cs_web_sound_rate__deps: ['$CS'],
  cs_web_sound_rate: function() {
    return CS.audio && CS.audio.context.state === 'running' ? CS.rate : 0;
  },

  cs_web_play__deps: ['$CS'],
  cs_web_play: function(samples, count) {
    if (CS.audio && CS.audio.post) {
      CS.sounds();
      CS.audio.post(HEAPF32.slice(samples >> 2, (samples >> 2) + count));
    }
  },

  cs_web_sound_quiet__deps: ['$CS'],
  cs_web_sound_quiet: function() {
    CS.quiet();
  },

  // The game's voice: the page speaks (page.js), or stays silent without one.
  cs_web_say: function(text, length) {
    if (Module['onSay']) Module['onSay'](UTF8ToString(text, length));
  },

  // Speech turned off or on in play (F2): the page's Speech button follows.
  cs_web_speech_switched: function(on) {
    if (Module['onSpeechSwitched']) Module['onSpeechSwitched'](on !== 0);
  },

  // A finished round's record, one CSV row: the page keeps it in the browser.
  cs_web_keep_record: function(row, length) {
    if (Module['onRecord']) Module['onRecord'](UTF8ToString(row, length));
  },

  cs_web_announce: function(text, length) {
    if (Module['onAnnounce']) Module['onAnnounce'](UTF8ToString(text, length));
  },

  // The screen waits for any key or click ("PRESS ANY KEY"), or no longer does.
  cs_web_waiting_for_any_key: function(waiting) {
    if (Module['onWaitingForAnyKey']) Module['onWaitingForAnyKey'](waiting !== 0);
  },

  // The screen asks a question only its own answers end (the quit panel), or no longer does.
  cs_web_waiting_for_answer: function(waiting) {
    if (Module['onWaitingForAnswer']) Module['onWaitingForAnswer'](waiting !== 0);
  },

  cs_web_stop_saying: function() {
    if (Module['onStopSaying']) Module['onStopSaying']();
  },

  cs_web_waiting_for_key: function() {
    if (window['cloudspell']['keyWaitAt'] !== null) return;
    window['cloudspell']['keyWaitAt'] = performance.now();
    if (Module['onTitle']) Module['onTitle']();
  },

  cs_web_stopped__deps: ['$CS'],
  cs_web_stopped: function(status) {
    if (CS.quietTimer !== null) clearTimeout(CS.quietTimer);
    if (CS.audio) CS.audio.context.close();
    window['cloudspell']['exitStatus'] = status;
    window['cloudspell']['stopped'] = true;
    if (Module['onStopped']) Module['onStopped'](status);
  },
});
