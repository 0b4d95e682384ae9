// The browser build played in headless Chromium: the page loads with every file it asks for,
// the canvas is drawn (real pixels, not a black frame), the scripted session plays to its end,
// the mouse and a finger each choose a control (and its sound is decoded and played), the saved
// folder survives a reload, and nothing is written to the console as an error. The page's own figures (time to the first frame, time per
// frame) go to a JSON report beside the page; they are reported, not judged.
//
//   node tests/web/browser-test.mjs --page build/web/page --modules build/web-test/node_modules
//        [--timeserver build/dev/cli/slots-timeserver/slots-timeserver] [--report FILE]
//        [--screenshots DIR] [--query "scene=gallery&script=tour"]

import { createRequire } from "node:module";
import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, arg, i, all) => (arg.startsWith("--") ? [...pairs, [arg.slice(2), all[i + 1]]] : pairs), []),
);
const pageDir = path.resolve(args.page || "build/web/page");
const modulesDir = path.resolve(args.modules || "build/web-test/node_modules");
const reportPath = path.resolve(args.report || path.join(pageDir, "..", "web-test-report.json"));
const screenshotDir = args.screenshots ? path.resolve(args.screenshots) : path.join(pageDir, "..", "web-test-screenshots");
const query = args.query || "scene=gallery&script=tour";
// The same entry without its script, for the presses (nothing else moves on it).
const interactiveQuery = args.interactive || "scene=gallery";
const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
const require = createRequire(path.join(modulesDir, "noop.js"));
const puppeteer = require("puppeteer-core");

// Bounds of a whole run: a hung page ends the test instead of the CI job.
const kLoadTimeoutMs = 60_000;
const kTourTimeoutMs = 120_000;

const problems = [];
const problem = (text) => { problems.push(text); console.log("web-test: PROBLEM " + text); };
const note = (text) => console.log("web-test: " + text);

// --- the page's server: the built folder on loopback, every request answered or noted --------------
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
const served = new Map();  // path -> bytes sent
function servePage() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    const file = path.join(pageDir, decodeURIComponent(url.pathname === "/" ? "/index.html" : url.pathname));
    if (!file.startsWith(pageDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      if (url.pathname !== "/favicon.ico") problem("the page asked for a missing file: " + url.pathname);
      res.writeHead(404).end();
      return;
    }
    const bytes = fs.readFileSync(file);
    served.set(url.pathname, bytes.length);
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
    res.end(bytes);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The time servers the build points at (its defaults, 18081 and 18082), when the program is
// there; a port another copy already serves is left to it.
function startTimeServers() {
  if (!args.timeserver || !fs.existsSync(args.timeserver)) return null;
  const child = spawn(args.timeserver, ["--port", "18081", "--port", "18082"], { stdio: "ignore" });
  child.on("error", () => {});
  return child;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function waitFor(page, predicate, timeoutMs, what, arg) {
  const start = Date.now();
  for (;;) {
    if (await page.evaluate(predicate, arg)) return;
    if (Date.now() - start > timeoutMs) throw new Error("timed out waiting for " + what);
    await sleep(100);
  }
}

// The canvas's pixels through a 2-D canvas: how many are not black, and how many colours.
function canvasFacts() {
  const source = document.getElementById("canvas");
  const copy = document.createElement("canvas");
  copy.width = source.width;
  copy.height = source.height;
  const ctx = copy.getContext("2d");
  ctx.drawImage(source, 0, 0);
  const data = ctx.getImageData(0, 0, copy.width, copy.height).data;
  let lit = 0;
  const colours = new Set();
  for (let i = 0; i < data.length; i += 4 * 7) {  // every 7th pixel is plenty
    if (data[i] + data[i + 1] + data[i + 2] > 30) lit++;
    colours.add((data[i] >> 3) << 10 | (data[i + 1] >> 3) << 5 | (data[i + 2] >> 3));
  }
  const samples = data.length / (4 * 7);
  let hash = 0;
  for (let i = 0; i < data.length; i += 4 * 13) hash = (hash * 31 + data[i] + data[i + 1] * 7 + data[i + 2] * 13) >>> 0;
  return { width: copy.width, height: copy.height, litShare: lit / samples, colours: colours.size, hash };
}

// The mean colour of a square of the canvas (canvas pixels, top left origin).
function pixelPatch(x, y, half) {
  const source = document.getElementById("canvas");
  const copy = document.createElement("canvas");
  copy.width = source.width;
  copy.height = source.height;
  const ctx = copy.getContext("2d");
  ctx.drawImage(source, 0, 0);
  const data = ctx.getImageData(x - half, y - half, 2 * half, 2 * half).data;
  let r = 0, g = 0, b = 0;
  for (let i = 0; i < data.length; i += 4) { r += data[i]; g += data[i + 1]; b += data[i + 2]; }
  const n = data.length / 4;
  return { r: r / n, g: g / n, b: b / n };
}

function savedFile(name) {
  try {
    const bytes = Module.FS.readFile("/data/" + name);
    let hash = 0;
    for (const b of bytes) hash = (hash * 31 + b) >>> 0;
    return { size: bytes.length, hash };
  } catch (e) {
    return null;
  }
}

function summarise(values) {
  if (!values.length) return null;
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { count: values.length, median: at(0.5), p95: at(0.95), max: sorted[sorted.length - 1] };
}

async function main() {
  const server = await servePage();
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
  const timeServers = startTimeServers();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "slots-web-test-"));
  fs.mkdirSync(screenshotDir, { recursive: true });
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    userDataDir: profile,  // one profile for both loads, so the browser's storage is kept
    args: [
      "--enable-unsafe-swiftshader",  // headless Chromium draws WebGL only on SwiftShader here
      "--use-angle=swiftshader",
      "--autoplay-policy=no-user-gesture-required",
      "--mute-audio",
      "--no-first-run",
      "--no-default-browser-check",
      "--disable-background-timer-throttling",
      ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []),
    ],
  });
  const report = { query, sizes: {}, loads: [] };
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    page.on("console", (message) => {
      if (message.type() === "error") problem("console error: " + message.text());
    });
    page.on("pageerror", (error) => problem("page error: " + error.message));
    page.on("requestfailed", (request) => problem("request failed: " + request.url() + " " + (request.failure()?.errorText || "")));

    // --- first load: the tour -------------------------------------------------------------------
    const loadStarted = Date.now();
    await page.goto(`${base}?${query}`, { waitUntil: "load", timeout: kLoadTimeoutMs });
    await waitFor(page, () => window.Module && Module.slotsPage.frames > 0, kLoadTimeoutMs, "the first frame");
    const firstLoad = await page.evaluate(() => ({
      firstFrameMs: Module.slotsPage.firstFrameAt,
      loadEventMs: performance.getEntriesByType("navigation")[0]?.loadEventEnd,
    }));
    firstLoad.wallMs = Date.now() - loadStarted;
    note(`first frame ${firstLoad.firstFrameMs?.toFixed(0)} ms after navigation (load event at ${firstLoad.loadEventMs?.toFixed(0)} ms)`);
    report.loads.push(firstLoad);

    await waitFor(page, () => Module.slotsPage.frames > 30, kLoadTimeoutMs, "30 frames");
    const drawn = await page.evaluate(canvasFacts);
    note(`canvas ${drawn.width}x${drawn.height}: ${(drawn.litShare * 100).toFixed(0)}% lit, ${drawn.colours} colours`);
    if (drawn.litShare < 0.2 || drawn.colours < 50) problem(`the canvas is not drawn (${JSON.stringify(drawn)})`);
    await page.screenshot({ path: path.join(screenshotDir, "first-frames.png") });

    // The scripted session plays to its end, each moment pictured as it comes.
    const pictured = new Set();
    const tourStart = Date.now();
    for (;;) {
      const state = await page.evaluate(() => ({ moments: Module.slotsPage.moments.map((m) => m.name), done: Module.slotsPage.scriptFinished }));
      for (const moment of state.moments)
        if (!pictured.has(moment)) {
          pictured.add(moment);
          await page.screenshot({ path: path.join(screenshotDir, `${moment}.png`) });
        }
      if (state.done) break;
      if (Date.now() - tourStart > kTourTimeoutMs) { problem("the scripted session did not finish"); break; }
      await sleep(100);
    }
    note(`scripted session: ${pictured.size} moments (${[...pictured].join(", ")})`);
    if (pictured.size === 0) problem("the scripted session marked no moment");

    // Frame figures from the page while it plays on.
    await page.evaluate(() => { Module.slotsPage.frameTimes.length = 0; Module.slotsPage.frameIntervals.length = 0; });
    await sleep(3000);
    const frames = await page.evaluate(() => ({ work: Module.slotsPage.frameTimes.slice(), intervals: Module.slotsPage.frameIntervals.slice() }));
    report.frameWorkMs = summarise(frames.work);
    report.frameIntervalMs = summarise(frames.intervals);
    note(`frame work ${JSON.stringify(report.frameWorkMs)} ms; frame interval ${JSON.stringify(report.frameIntervalMs)} ms`);

    // --- the saved folder survives a reload ------------------------------------------------------
    const syncsBefore = await page.evaluate(() => Module.slotsStorage.finished);
    await page.evaluate(() => Module._slots_page_save_game());
    await waitFor(page, (n) => Module.slotsStorage.finished > n && !Module.slotsStorage.running, 20_000, "the folder to be kept", syncsBefore);
    const saved = await page.evaluate(savedFile, "userdata.bin");
    if (!saved) problem("the game's save was not written");
    // The page again, as a person opens it (the gallery without its tour).
    await page.goto(`${base}?${interactiveQuery}`, { waitUntil: "load", timeout: kLoadTimeoutMs });
    await waitFor(page, () => window.Module && Module.slotsPage.frames > 0, kLoadTimeoutMs, "the first frame after the reload");
    report.loads.push(await page.evaluate(() => ({ firstFrameMs: Module.slotsPage.firstFrameAt })));
    const reloaded = await page.evaluate(savedFile, "userdata.bin");
    if (saved && (!reloaded || reloaded.hash !== saved.hash || reloaded.size !== saved.size))
      problem(`the save did not survive the reload (${JSON.stringify(saved)} then ${JSON.stringify(reloaded)})`);
    else if (saved) note(`the save (${saved.size} bytes) survived the reload`);
    await waitFor(page, () => Module.slotsPage.frames > 10, kLoadTimeoutMs, "frames after the reload");

    // --- the mouse and a finger reach the game: each press chooses a control ---------------------
    const box = await (await page.$("#canvas")).boundingBox();
    const canvasSize = await page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height }));
    const at = (x, y) => ({ x: box.x + (x / canvasSize.w) * box.width, y: box.y + (y / canvasSize.h) * box.height });
    // Presses on the page's own controls, given by the query's entry, in canvas pixels from the
    // top left: the gallery's "Labels" tab by mouse, then "Lists" by finger. A chosen tab turns
    // from blue to amber; the colour is read a little left of the caption, a few times.
    const presses = JSON.parse(args.presses || "[[115,230],[115,330]]");
    const tabColour = async ([x, y]) => {
      const votes = { amber: 0, blue: 0 };
      for (let i = 0; i < 5; ++i) {
        const c = await page.evaluate(pixelPatch, x - 40, y, 6);
        if (c.r > c.b + 40) votes.amber++;
        else if (c.b > c.r + 20) votes.blue++;
        await sleep(60);
      }
      return votes.amber >= 3 ? "amber" : votes.blue >= 3 ? "blue" : "unclear";
    };
    const pressed = async (how, point) => {
      const before = { colour: await tabColour(point), touches: await page.evaluate(() => Module.slotsPage.touches) };
      const p = at(...point);
      if (how === "mouse") await page.mouse.click(p.x, p.y);
      else await page.touchscreen.tap(p.x, p.y);
      await sleep(600);
      const after = { colour: await tabColour(point), touches: await page.evaluate(() => Module.slotsPage.touches) };
      await page.screenshot({ path: path.join(screenshotDir, `after-${how}.png`) });
      note(`${how}: tab ${before.colour} -> ${after.colour}, touches ${before.touches} -> ${after.touches}`);
      if (after.touches !== before.touches + 1) problem(`a ${how} press reached the game ${after.touches - before.touches} times`);
      if (before.colour !== "blue" || after.colour !== "amber") problem(`a ${how} press did not choose the tab (${before.colour} -> ${after.colour})`);
    };
    await pressed("mouse", presses[0]);
    await pressed("touch", presses[1]);
    await page.keyboard.press("Escape");  // the back key: it must not break the page
    await sleep(200);

    // The presses played the buttons' sound: the browser decoded it and the audio runs.
    const audio = await page.evaluate(() => {
      const a = Module.slotsAudio;
      if (!a || !a.context) return { state: "none", decoded: [] };
      return { state: a.context.state, decoded: [...a.buffers].filter(([, b]) => b instanceof AudioBuffer).map(([p]) => p) };
    });
    note(`audio ${audio.state}, decoded: ${audio.decoded.join(", ") || "nothing"}`);
    if (audio.state !== "running" || audio.decoded.length === 0) problem("no sound was decoded and played");
    await sleep(200);

    const missing = await page.evaluate(() => Module.slotsPage.missing);
    for (const entry of missing) problem("missing resource: " + entry);
  } catch (error) {
    problem(error.message);
  } finally {
    await browser.close();
    server.close();
    if (timeServers) timeServers.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  // What the page costs to fetch, as served and as a server that compresses would send it.
  for (const name of served.keys())
    report.sizes[name] = { bytes: served.get(name), gzipped: zlib.gzipSync(fs.readFileSync(path.join(pageDir, name)), { level: 9 }).length };
  for (const [name, size] of Object.entries(report.sizes)) note(`${name}: ${size.bytes} bytes, ${size.gzipped} gzipped`);
  report.problems = problems;
  fs.writeFileSync(reportPath, JSON.stringify(report, null, 2) + "\n");
  note(`report in ${reportPath}; pictures in ${screenshotDir}`);
  console.log(problems.length ? `web-test: FAILED (${problems.length} problem(s))` : "web-test: passed");
  process.exit(problems.length ? 1 : 0);
}

main().catch((error) => { console.error(error); process.exit(1); });
