// Lighthouse's four scores of the page as `make web-serve` serves it (make bench): its default
// mobile run (a mid phone, simulated slow 4G and 4x slower CPU), three times (PV_LIGHTHOUSE_RUNS),
// median of each.
// Prints them; judging them is the reader's. PV_WEB_SITE and PV_WEB_PLAIN as for measure.mjs;
// PV_LIGHTHOUSE_REPORT=file keeps the first run's whole report (JSON) for a closer look.
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {launch, npmFolder, serve} from './harness.mjs';

const {default: lighthouse} = await import(join(npmFolder, 'node_modules/lighthouse/core/index.js'));
const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(undefined, {plain: process.env.PV_WEB_PLAIN === '1'});
const browser = await launch(['--remote-debugging-port=0']);
try {
  const port = Number(new URL(browser.wsEndpoint()).port);
  const runs = [];
  for (let run = 0; run < Number(process.env.PV_LIGHTHOUSE_RUNS || 3); ++run) {
    const {lhr} = await lighthouse(server.url, {port, output: 'json', logLevel: 'error', onlyCategories: categories});
    if (!runs.length && process.env.PV_LIGHTHOUSE_REPORT) writeFileSync(process.env.PV_LIGHTHOUSE_REPORT, JSON.stringify(lhr));
    // A run Lighthouse could not finish scores 0: say why rather than leave a bare 0.
    if (lhr.runtimeError) console.log(`web lighthouse, run ${runs.length + 1} failed: ${lhr.runtimeError.code} ${lhr.runtimeError.message}`);
    runs.push(lhr);
  }
  const scores = categories.map((c) => runs.map((lhr) => Math.round(100 * lhr.categories[c].score)));
  console.log(`web lighthouse (mobile, ${runs.length} runs): ${categories.map((c, i) => `${c} ${median(scores[i])} (${scores[i].join(', ')})`).join('; ')}`);
  const audit = (id) => median(runs.map((lhr) => lhr.audits[id].numericValue));
  console.log(`web lighthouse medians: largest contentful paint ${Math.round(audit('largest-contentful-paint'))} ms, ` +
              `total blocking time ${Math.round(audit('total-blocking-time'))} ms, time to interactive ${Math.round(audit('interactive'))} ms`);
  for (const lhr of runs.slice(0, 1)) {
    const failing = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== 'informative' &&
                                                            a.scoreDisplayMode !== 'notApplicable' && a.scoreDisplayMode !== 'manual');
    console.log(`web lighthouse, below 0.9 in the first run: ${failing.map((a) => `${a.id} ${a.score}`).join(', ') || 'none'}`);
  }
} finally {
  await browser.close();
  await server.close();
}
