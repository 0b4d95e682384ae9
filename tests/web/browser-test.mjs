// The browser build played in headless Chromium, as a person plays it:
//   1. the game itself (no query): the page loads every file it asks for and draws real pixels,
//      the splash gives way to the lobby, the daily wheel is spun by mouse and claimed by a
//      finger, the store opens by mouse and closes with the back key, machine 0 opens by mouse,
//      one spin by mouse and one by a finger take their bets, the pause menu leads back to the
//      lobby, and after a reload the lobby shows the same coins (the save is kept in the browser);
//   2. machine 1's game scene (the harness scene on the same save) opens and spins by mouse;
//   3. every scripted session asked for (--scripts, "|"-separated queries) plays to its end.
// Throughout, a missing file or resource, a page error or any console error fails the test; the
// buttons' sound must be decoded and playing. Each press finds its control through the page's
// probe (Module._slots_page_probe) and is then made with the real mouse or touch screen.
//
// The page's own figures go to a JSON report beside the page; they are reported, not judged:
// bytes and gzipped bytes of each file, time to the first frame, and per frame the interval
// between frames and the page's own work (the game's step), in the lobby and during a spin.
//
//   node tests/web/browser-test.mjs --page build/web/page --modules build/web-test/node_modules
//        [--timeserver build/dev/cli/slots-timeserver/slots-timeserver] [--report FILE]
//        [--screenshots DIR] [--scripts "script=tour|scene=bonus-a&script=bonus"]
//        [--play game,machine-1,scripts]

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
const scripted = (args.scripts ?? "script=tour").split("|").filter(Boolean);
// Which sessions run (a developer's shortcut; the test runs all three).
const played = (args.play || "game,machine-1,scripts").split(",");
const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
const require = createRequire(path.join(modulesDir, "noop.js"));
const puppeteer = require("puppeteer-core");

// Bounds of each wait: a hung page ends the test instead of the CI job.
const kLoadTimeoutMs = 60_000;
const kSceneTimeoutMs = 30_000;
const kSpinTimeoutMs = 30_000;
const kScriptTimeoutMs = 480_000;  // the whole-game tour is about 8600 frames: 2.5 min at 60 frames per second
const kFigureMs = 3000;  // how long frame figures are gathered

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
  return { width: copy.width, height: copy.height, litShare: lit / (data.length / (4 * 7)), colours: colours.size };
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
  const round = (v) => Math.round(v * 100) / 100;
  return { count: values.length, median: round(at(0.5)), p95: round(at(0.95)), max: round(sorted[sorted.length - 1]) };
}

// One page of the browser: loads, the probe, presses, figures and pictures.
class Player {
  constructor(page, base) {
    this.page = page;
    this.base = base;
  }

  async load(query, what) {
    const started = Date.now();
    await this.page.goto(query ? `${this.base}?${query}` : this.base, { waitUntil: "load", timeout: kLoadTimeoutMs });
    await this.until(() => window.Module && Module.slotsPage.frames > 0, kLoadTimeoutMs, `the first frame of ${what}`);
    const load = await this.page.evaluate(() => ({
      firstFrameMs: Math.round(Module.slotsPage.firstFrameAt),
      loadEventMs: Math.round(performance.getEntriesByType("navigation")[0]?.loadEventEnd ?? 0),
    }));
    load.what = what;
    load.wallMs = Date.now() - started;
    note(`${what}: first frame ${load.firstFrameMs} ms after navigation (load event at ${load.loadEventMs} ms)`);
    return load;
  }

  async until(predicate, timeoutMs, what, arg) {
    const start = Date.now();
    for (;;) {
      const value = await this.page.evaluate(predicate, arg);
      if (value) return value;
      if (Date.now() - start > timeoutMs) throw new Error("timed out waiting for " + what);
      await sleep(100);
    }
  }

  probe() { return this.page.evaluate(() => JSON.parse(UTF8ToString(Module._slots_page_probe()))); }

  // Waits until the probe satisfies `test` (a function of the probe's state); returns that state.
  async waitFor(test, timeoutMs, what) {
    const start = Date.now();
    for (;;) {
      const state = await this.probe();
      if (test(state)) return state;
      if (Date.now() - start > timeoutMs) throw new Error(`timed out waiting for ${what} (last: ${JSON.stringify(state)})`);
      await sleep(100);
    }
  }

  // Waits until `name` is among the controls, then presses its middle by mouse or finger, and
  // checks that exactly one touch reached the game.
  async press(how, name) {
    const state = await this.waitFor((s) => s.controls[name], kSceneTimeoutMs, `the control "${name}"`);
    const [x, y, w, h] = state.controls[name];
    const box = await (await this.page.$("#canvas")).boundingBox();
    const size = await this.page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height }));
    const px = box.x + ((x + w / 2) / size.w) * box.width;
    const py = box.y + ((y + h / 2) / size.h) * box.height;
    const before = await this.page.evaluate(() => Module.slotsPage.touches);
    if (how === "mouse") await this.page.mouse.click(px, py);
    else await this.page.touchscreen.tap(px, py);
    const after = await this.page.evaluate(() => Module.slotsPage.touches);
    if (after !== before + 1) problem(`a ${how} press on "${name}" reached the game ${after - before} times`);
  }

  async picture(name) { await this.page.screenshot({ path: path.join(screenshotDir, `${name}.png`) }); }

  async canvasDrawn(what) {
    const drawn = await this.page.evaluate(canvasFacts);
    note(`${what}: canvas ${drawn.width}x${drawn.height}, ${(drawn.litShare * 100).toFixed(0)}% lit, ${drawn.colours} colours`);
    if (drawn.litShare < 0.2 || drawn.colours < 50) problem(`${what}: the canvas is not drawn (${JSON.stringify(drawn)})`);
  }

  // Frame figures from the page over the next `ms` (or until `stop` says so). With `drawing` the
  // page also times how long the browser takes to carry out each frame's GL calls (it waits for
  // them, which can cost frames, so the frame rate is measured without it).
  async frames(what, ms, { stop, drawing = false } = {}) {
    await this.page.evaluate((timed) => {
      const p = Module.slotsPage;
      p.frameTimes.length = 0;
      p.frameIntervals.length = 0;
      p.drawingTimes.length = 0;
      p.timeDrawing = timed;
    }, drawing);
    const start = Date.now();
    while (Date.now() - start < ms) {
      await sleep(100);
      if (stop && stop(await this.probe())) break;
    }
    const frames = await this.page.evaluate(() => {
      const p = Module.slotsPage;
      p.timeDrawing = false;
      return { work: p.frameTimes.slice(), intervals: p.frameIntervals.slice(), drawing: p.drawingTimes.slice(), last: p.lastFrame };
    });
    if (drawing) {
      const figures = { workMs: summarise(frames.work), drawingMs: summarise(frames.drawing), lastFrame: frames.last };
      note(`${what}: the page's work ${JSON.stringify(figures.workMs)} ms; the browser's drawing ${JSON.stringify(figures.drawingMs)} ms; ` +
           `${frames.last.drawCalls} draw calls, ${frames.last.quads} quads`);
      return figures;
    }
    const figures = { workMs: summarise(frames.work), intervalMs: summarise(frames.intervals) };
    figures.framesPerSecond = figures.intervalMs ? Math.round(10000 / figures.intervalMs.median) / 10 : null;
    note(`${what}: ${figures.framesPerSecond} frames per second; interval ${JSON.stringify(figures.intervalMs)} ms; the page's work ${JSON.stringify(figures.workMs)} ms`);
    return figures;
  }

  // The saved folder written back to the browser's storage, with nothing left to write.
  async storageSettled() {
    await sleep(300);
    await this.until(() => Module.slotsStorage && !Module.slotsStorage.running && !Module.slotsStorage.again, 20_000,
                     "the saved folder to be written back");
  }
}

const inLobby = (s) => s.scene === "lobby" && !s.transition;
const noAlert = (s) => s.alerts.length === 0;

// A spin by mouse or finger: the reels start and the balance moves (the bet, and the level-up
// coins when the bet's experience reaches a level), the figures are gathered while they turn, and
// the spin settles. `measure` is "frames" (the frame rate during the spin), "drawing" (the
// browser's drawing time) or absent; the figures land in `into.figures`.
async function spin(player, how, measure, into = {}) {
  const before = await player.waitFor((s) => s.gameState !== 3 && noAlert(s) && s.controls.spin, kSpinTimeoutMs, "the spin button");
  await player.press(how, "spin");
  const spinning = await player.waitFor((s) => s.gameState === 3, 5000, `a ${how} spin to start`);
  if (spinning.coins === before.coins && spinning.level === before.level) problem(`a ${how} spin took no bet (${before.coins} coins)`);
  if (measure) into.figures = await player.frames(`a ${how} spin`, kFigureMs, { stop: (s) => s.gameState !== 3, drawing: measure === "drawing" });
  await player.picture(`game-${before.machine}-spin-${how}`);
  return settle(player, how);
}

// Waits until the game scene has been at rest (reels stopped, no alert) for a second; a level-up
// alert on the way is collected with the same hand.
async function settle(player, how) {
  const start = Date.now();
  let restingSince = 0;
  for (;;) {
    const s = await player.probe();
    const resting = s.gameState !== 3 && noAlert(s) && s.controls.spin;
    if (!resting) restingSince = 0;
    else if (!restingSince) restingSince = Date.now();
    else if (Date.now() - restingSince >= 1000) return s;
    const collect = ["level-up-collect", "level-up-close"].find((name) => s.controls[name]);
    if (s.alert === "level-up" && collect) await player.press(how, collect);
    if (Date.now() - start > kSpinTimeoutMs) throw new Error(`the ${how} spin did not settle (${JSON.stringify(s)})`);
    await sleep(100);
  }
}

// 1. The game as a person plays it, and the same save after a reload.
async function playTheGame(player, report) {
  report.loads.push(await player.load("", "the game"));
  await player.until(() => Module.slotsPage.frames > 20, kLoadTimeoutMs, "20 frames");
  await player.canvasDrawn("the splash");
  await player.picture("game-splash");

  let state = await player.waitFor(inLobby, kSceneTimeoutMs, "the lobby");
  note(`lobby: ${state.coins} coins, level ${state.level}`);
  // The first visit of the day opens the daily wheel once the time server has answered.
  state = await player.waitFor((s) => s.alert === "wheel" && s.controls["wheel-spin"], 15_000, "the daily wheel");
  await player.canvasDrawn("the daily wheel");
  await player.picture("lobby-wheel");
  await player.press("mouse", "wheel-spin");
  await player.waitFor((s) => s.controls["wheel-claim"], kSpinTimeoutMs, "the wheel's prize");
  await player.picture("lobby-wheel-prize");
  const beforeClaim = state.coins;
  await player.press("touch", "wheel-claim");
  state = await player.waitFor((s) => inLobby(s) && noAlert(s), kSceneTimeoutMs, "the lobby after the wheel");
  note(`daily wheel: ${beforeClaim} -> ${state.coins} coins`);
  if (!(state.coins > beforeClaim)) problem(`the daily wheel paid nothing (${beforeClaim} -> ${state.coins})`);

  await player.canvasDrawn("the lobby");
  await player.picture("lobby");
  report.lobby = await player.frames("the lobby", kFigureMs);
  report.lobby.drawing = await player.frames("the lobby", kFigureMs / 2, { drawing: true });

  await player.press("mouse", "buy");
  await player.waitFor((s) => s.alert === "store" && s.controls["store-product-1"], kSceneTimeoutMs, "the store");
  await player.canvasDrawn("the store");
  await player.picture("lobby-store");
  await player.page.keyboard.press("Escape");  // the back key closes the alert on top
  await player.waitFor(noAlert, kSceneTimeoutMs, "the store to close on the back key");

  await player.press("mouse", "machine-0");
  state = await player.waitFor((s) => s.scene === "game" && !s.transition && s.controls.spin, kSceneTimeoutMs, "machine 0");
  await player.canvasDrawn("machine 0");
  await player.picture("game-0");
  report.game = await player.frames("machine 0's game scene", kFigureMs);
  report.game.drawing = await player.frames("machine 0's game scene", kFigureMs / 2, { drawing: true });
  const byMouse = {}, byFinger = {};
  await spin(player, "mouse", "frames", byMouse);
  state = await spin(player, "touch", "drawing", byFinger);
  report.spin = { ...byMouse.figures, drawing: byFinger.figures };
  note(`two spins on machine 0: ${state.coins} coins`);

  await player.press("mouse", "menu");
  await player.waitFor((s) => s.controls["pause-lobby"], kSceneTimeoutMs, "the pause menu");
  await player.picture("game-0-pause");
  await player.press("touch", "pause-lobby");
  state = await player.waitFor((s) => inLobby(s) && noAlert(s), kSceneTimeoutMs, "the lobby after the game");
  const coins = state.coins;
  await player.storageSettled();
  const saved = await player.page.evaluate(savedFile, "userdata.bin");
  if (!saved) problem("the game's save was not written");

  // The audio: the presses played the buttons' sound and the music runs.
  const audio = await player.page.evaluate(() => {
    const a = Module.slotsAudio;
    if (!a || !a.context) return { state: "none", decoded: [] };
    return { state: a.context.state, decoded: [...a.buffers].filter(([, b]) => b instanceof AudioBuffer).map(([p]) => p) };
  });
  note(`audio ${audio.state}, ${audio.decoded.length} sounds decoded`);
  if (audio.state !== "running" || !audio.decoded.some((p) => p.endsWith("button.mp3"))) problem("the buttons' sound was not decoded and played");

  report.loads.push(await player.load("", "the game again"));
  state = await player.waitFor(inLobby, kSceneTimeoutMs, "the lobby after the reload");
  const reloaded = await player.page.evaluate(savedFile, "userdata.bin");
  if (state.coins !== coins) problem(`the coins did not survive the reload (${coins} then ${state.coins})`);
  else note(`the save survived the reload: ${coins} coins`);
  if (saved && (!reloaded || reloaded.hash !== saved.hash)) problem("the saved file changed across the reload");
}

// 2. Machine 1's game scene on the same save.
async function playMachineOne(player, report) {
  report.loads.push(await player.load("scene=game&machine=1", "machine 1"));
  await player.waitFor((s) => s.scene === "game" && s.machine === 1 && !s.transition, kSceneTimeoutMs, "machine 1");
  await player.canvasDrawn("machine 1");
  await player.picture("game-1");
  await spin(player, "mouse");
}

// 3. A scripted session to its end, each marked moment pictured as it comes.
async function playScript(player, query, report) {
  const name = query.replace(/[^a-z0-9]+/gi, "-");
  report.loads.push(await player.load(query, query));
  const pictured = new Set();
  const start = Date.now();
  let frames = 0;
  for (;;) {
    const state = await player.page.evaluate(() => ({ moments: Module.slotsPage.moments.map((m) => m.name), done: Module.slotsPage.scriptFinished, frames: Module.slotsPage.frames }));
    frames = state.frames;
    for (const moment of state.moments)
      if (!pictured.has(moment)) {
        pictured.add(moment);
        await player.picture(`${name}-${moment}`);
      }
    if (state.done) break;
    if (Date.now() - start > kScriptTimeoutMs) { problem(`${query}: the session did not finish`); break; }
    await sleep(100);
  }
  const seconds = ((Date.now() - start) / 1000).toFixed(0);
  note(`${query}: ${pictured.size} moments, ${frames} frames in ${seconds} s (${[...pictured].join(", ")})`);
  if (pictured.size === 0) problem(`${query}: the session marked no moment`);
  await player.canvasDrawn(query);
  report.scripts.push({ query, moments: [...pictured], frames, seconds: Number(seconds) });
}

async function main() {
  const server = await servePage();
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
  const timeServers = startTimeServers();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "slots-web-test-"));
  fs.rmSync(screenshotDir, { recursive: true, force: true });
  fs.mkdirSync(screenshotDir, { recursive: true });
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    userDataDir: profile,  // one profile for every load, so the browser's storage is kept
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
  const report = { loads: [], scripts: [], sizes: {} };
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 800, hasTouch: true });
    page.on("console", (message) => {
      if (message.type() === "error") problem("console error: " + message.text());
    });
    page.on("pageerror", (error) => problem("page error: " + error.message));
    page.on("requestfailed", (request) => problem("request failed: " + request.url() + " " + (request.failure()?.errorText || "")));
    const player = new Player(page, base);
    const sessions = [["game", "the game", () => playTheGame(player, report)], ["machine-1", "machine 1", () => playMachineOne(player, report)],
                      ...scripted.map((query) => ["scripts", query, () => playScript(player, query, report)])];
    for (const [, what, play] of sessions.filter(([kind]) => played.includes(kind))) {
      try {
        await play();
      } catch (error) {
        problem(`${what}: ${error.message}`);
        await player.picture(`failed-${what.replace(/[^a-z0-9]+/gi, "-")}`).catch(() => {});
      }
    }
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
