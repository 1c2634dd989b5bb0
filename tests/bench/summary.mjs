// The figures of `make bench` that stand against a floor measured beside them in the same run,
// one line each: the median ratio over the repetitions (min-max), and the goal.
//   node tests/bench/summary.mjs FOLDER   (FOLDER: one Google Benchmark JSON file per program, and
//   the .figures lines of the benchmark scripts)
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

const folder = process.argv[2];
const runs = [];
for (const file of readdirSync(folder).filter((f) => f.endsWith('.json'))) {
  // The aggregates of a counter that never varies hold NaN, which JSON has no word for.
  const text = readFileSync(join(folder, file), 'utf8').replace(/:\s*-?(NaN|nan|inf|Infinity)\b/g, ': null');
  const report = JSON.parse(text);
  for (const b of report.benchmarks ?? []) {
    if (b.run_type === 'aggregate' || b.error_occurred) continue;
    runs.push({ name: (b.run_name ?? b.name).replace(/\/repeats:\d+/, ''), counters: b });
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
// Every repetition's value of `counter` for the benchmark named `name` (exactly, as printed).
const values = (name, counter) =>
  runs.filter((r) => r.name === name && typeof r.counters[counter] === 'number').map((r) => r.counters[counter]);
const spread = (v) => `${median(v).toFixed(2)} (${Math.min(...v).toFixed(2)}-${Math.max(...v).toFixed(2)}, ${v.length} runs)`;

const lines = [];
const figure = (label, v, goal) => {
  if (v.length) lines.push(`${label}: ${spread(v)}, goal <= ${goal}`);
};

// Stage frames: the median stage and the worst one.
const stages = [...new Set(runs.map((r) => r.name).filter((n) => n.startsWith('BM_StageFrame/')))];
if (stages.length) {
  const byStage = stages.map((name) => ({ name, ratio: median(values(name, 'frame/step')) }));
  byStage.sort((a, b) => a.ratio - b.ratio);
  const worst = byStage[byStage.length - 1];
  lines.push(`Stage frame / bare Step: median of ${byStage.length} stages ${median(byStage.map((s) => s.ratio)).toFixed(2)}, ` +
             `worst ${worst.name.replace(/^BM_StageFrame\/|\/manual_time$/g, '')} ${spread(values(worst.name, 'frame/step'))}, goal <= 1.3`);
}
for (const stage of [10, 11]) {
  figure(`Six touch frames / bare Step, stage ${stage}`, values(`BM_TouchFrames/stage:${stage}/iterations:500/manual_time`, 'frame/step'), 1.3);
}
for (const stage of [11, 12, 48, 63]) {
  figure(`Solver shot / bare rollout, stage ${stage}, stored (scoring) shot`,
         values(`BM_ShotVersusBareBox2D/stage:${stage}/stored:1/iterations:20/manual_time`, 'ratio'), 1.3);
}

// The figure lines the benchmark scripts (launch as a process, the desktop's start) wrote.
for (const file of readdirSync(folder).filter((f) => f.endsWith('.figures')).sort()) {
  lines.push(...readFileSync(join(folder, file), 'utf8').split('\n').filter((line) => line.trim()));
}

console.log('== figures against their floors (tests/bench/summary.mjs)');
for (const line of lines) console.log(line);
