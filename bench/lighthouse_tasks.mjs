// SPDX-License-Identifier: MIT
// The tasks that count toward Lighthouse's total blocking time, from the reports and
// traces bench/lighthouse.sh saves (N.json, N-0.trace.json): every task of the page's
// thread from the first contentful paint to the end of the trace that took more than
// 12.5 ms of wall clock (Lighthouse's simulation slows each task four times, and
// counts what passes 50 ms), with its wall and CPU time and what it was made of: the
// events inside it that took the most wall clock, each named by what it ran (the
// script evaluated, the function called, the timer or event that fired).
//   node bench/lighthouse_tasks.mjs DIR [LEAST_MS]
import fs from 'node:fs';

const dir = process.argv[2];
const least = Number(process.argv[3] ?? 12.5);
const files = fs.readdirSync(dir).filter((f) => /^[0-9]+[.]json$/.test(f))
  .sort((a, b) => parseInt(a) - parseInt(b));
const ms = (us) => (us / 1000).toFixed(1);
const base = (url) => (url ? url.replace(/^.*\//, '') || '/' : '');

// What an event ran, as far as its arguments say.
function what(e) {
  const d = e.args?.data ?? e.args?.beginData ?? {};
  switch (e.name) {
    case 'EvaluateScript':
    case 'v8.compile':
    case 'v8.compileModule':
    case 'v8.evaluateModule':
      return `${e.name} ${base(d.url ?? e.args?.fileName) || '(a module)'}`;
    case 'FunctionCall':
      return `FunctionCall ${d.functionName || '(anonymous)'} ${base(d.url)}:${d.lineNumber ?? ''}`;
    case 'EventDispatch':
      return `EventDispatch ${d.type}`;
    case 'TimerFire':
      return `TimerFire ${d.timerId}`;
    case 'ParseHTML':
      return `ParseHTML ${base(d.url)}`;
    case 'ResourceReceivedData':
    case 'ResourceFinish':
      return e.name;
    default:
      return e.name;
  }
}

// Events too general to say what a task did (their children say it).
const vague = new Set(['RunTask', 'ThreadControllerImpl::RunTask', 'ThreadPool_RunTask',
  'SequenceManager PostTask', 'toplevel', 'RunMicrotasks']);

for (const f of files) {
  const report = JSON.parse(fs.readFileSync(`${dir}/${f}`));
  const trace = JSON.parse(fs.readFileSync(`${dir}/${f.replace('.json', '-0.trace.json')}`));
  const events = trace.traceEvents ?? trace;
  const thread = (e) => `${e.pid}:${e.tid}`;
  const mains = new Set(events.filter((e) => e.name === 'thread_name' &&
                                             e.args.name === 'CrRendererMain').map(thread));
  const busy = new Map();
  const tasks = events.filter((e) => e.name === 'RunTask' && e.ph === 'X' && mains.has(thread(e)));
  for (const e of tasks) busy.set(thread(e), (busy.get(thread(e)) ?? 0) + e.dur);
  const page = [...busy].sort((a, b) => b[1] - a[1])[0][0];
  const observed = report.audits.metrics.details.items[0];
  const from = observed.observedFirstContentfulPaintTs;
  const to = observed.observedTraceEndTs;
  const start = observed.observedNavigationStartTs;
  const inside = events.filter((e) => thread(e) === page && e.ph === 'X' && e.dur > 0 &&
                                      !vague.has(e.name))
    .sort((a, b) => a.ts - b.ts);
  const long = tasks.filter((e) => thread(e) === page && e.ts >= from && e.ts < to &&
                                   e.dur / 1000 > least);
  const tbt = report.audits['total-blocking-time'].numericValue;
  // What each task adds to the blocking time once slowed four times, as observed
  // (Lighthouse's simulation places the tasks anew, so its sum differs somewhat).
  const blocks = (task) => Math.max(0, 4 * task.dur / 1000 - 50);
  const sum = long.reduce((total, task) => total + blocks(task), 0);
  console.log(`run ${parseInt(f)}: Lighthouse's blocking time ${tbt.toFixed(0)} ms; ` +
              `${long.length} tasks over ${least} ms of wall clock after the first paint ` +
              `(${ms(from - start)} ms) to the trace's end (${ms(to - start)} ms), ` +
              `blocking ${sum.toFixed(0)} ms slowed four times`);
  for (const task of long) {
    const end = task.ts + task.dur;
    const within = inside.filter((e) => e.ts >= task.ts && e.ts + e.dur <= end);
    // The outermost events that take at least a tenth of the task, each with the
    // largest named event within it, so a FunctionCall says what it ran.
    const outermost = (share) => within.filter((e) => e.dur >= task.dur * share && !within.some((o) =>
      o !== e && o.dur >= task.dur * share && o.ts <= e.ts && o.ts + o.dur >= e.ts + e.dur &&
      (o.ts < e.ts || o.dur > e.dur)));
    // A task whose wall clock went mostly to waiting names its largest events instead.
    let parts = outermost(0.1);
    if (!parts.length) parts = outermost(0).sort((a, b) => b.dur - a.dur).slice(0, 3);
    const described = parts.map((p) => {
      const inner = within.filter((e) => e !== p && e.ts >= p.ts && e.ts + e.dur <= p.ts + p.dur &&
                                         e.dur >= p.dur / 4)
        .sort((a, b) => b.dur - a.dur).slice(0, 3);
      const cpu = p.tdur !== undefined ? `/${ms(p.tdur)}` : '';
      return `${what(p)} ${ms(p.dur)}${cpu}` +
             (inner.length ? ` [${inner.map((e) => `${what(e)} ${ms(e.dur)}`).join('; ')}]` : '');
    });
    console.log(`  at ${ms(task.ts - start)} ms: wall ${ms(task.dur)}, CPU ${ms(task.tdur ?? task.dur)}, ` +
                `blocking ${blocks(task).toFixed(0)}: ` +
                (described.join(' | ') || '(no event inside)'));
  }
}
