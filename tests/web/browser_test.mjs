// The web page in a real browser: headless Chromium at a phone's size with touch, driven over the
// DevTools protocol, plays new game -> a close-up -> back (the browser's back) -> a solved board
// -> reload -> continue, then the whole game to the ending page on the route of
// bench/room-steps.txt -> reload -> continue, through real touches where the player would touch
// and the automation commands (app/AUTOMATION.md, exposed to the page's script) to look at the
// game. Screenshots of each stage go to OUT_DIR and must not be blank.
//
//   node --experimental-websocket tests/web/browser_test.mjs SITE_DIR OUT_DIR
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, extname, join, normalize } from "node:path";
import { fileURLToPath } from "node:url";
import { playRoute } from "./room_steps.mjs";

const [site, outDir] = process.argv.slice(2);
if (!site || !outDir) {
  console.error("usage: browser_test.mjs SITE_DIR OUT_DIR");
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true };
const STEP_MS = 60000;

// --- the site, served on the loopback ---------------------------------------------------
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".json": "application/json" };
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
  const file = join(site, path === "/" ? "index.html" : path);
  if (!existsSync(file)) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
  res.end(readFileSync(file));
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const origin = `http://127.0.0.1:${server.address().port}`;

// --- the browser ---------------------------------------------------------------------------
const profile = mkdtempSync(join(tmpdir(), "larkspur-chromium-"));
const flags = [
  "--headless=new", "--disable-gpu-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
  "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
  "--no-default-browser-check", "--autoplay-policy=no-user-gesture-required",
  `--user-data-dir=${profile}`, "--remote-debugging-port=0", "about:blank",
];
if (process.getuid && process.getuid() === 0) flags.unshift("--no-sandbox");
const chromium = spawn(process.env.CHROMIUM || "chromium", flags, { stdio: ["ignore", "ignore", "pipe"] });
let chromiumLog = "";
const wsUrl = await new Promise((resolve, reject) => {
  const timer = setTimeout(() => reject(new Error("Chromium did not start:\n" + chromiumLog)), 30000);
  chromium.stderr.on("data", (d) => {
    chromiumLog += d;
    const m = /DevTools listening on (ws:\/\/\S+)/.exec(chromiumLog);
    if (m) {
      clearTimeout(timer);
      resolve(m[1]);
    }
  });
  chromium.on("exit", (code) => reject(new Error(`Chromium ended (${code}):\n${chromiumLog}`)));
});

let failed = false;
async function cleanUp() {
  if (chromium.exitCode === null && chromium.signalCode === null) {
    const ended = new Promise((r) => chromium.once("exit", r));
    chromium.kill();
    await ended;
  }
  server.close();
  // Chromium's helper processes may still be writing the profile for a moment after it ended.
  for (let attempt = 0; ; attempt++) {
    try {
      rmSync(profile, { recursive: true, force: true });
      return;
    } catch (e) {
      if (attempt >= 20) {
        console.warn(`web: the browser's profile ${profile} was left behind: ${e.message}`);
        return;
      }
      await new Promise((r) => setTimeout(r, 250));
    }
  }
}

// --- the DevTools protocol -------------------------------------------------------------------
const ws = new WebSocket(wsUrl);
await new Promise((r, j) => { ws.onopen = r; ws.onerror = j; });
let nextId = 1;
const pending = new Map();
const listeners = [];
const consoleLines = [];
ws.onmessage = (m) => {
  const msg = JSON.parse(m.data);
  if (msg.id && pending.has(msg.id)) {
    const { resolve, reject } = pending.get(msg.id);
    pending.delete(msg.id);
    if (msg.error) reject(new Error(JSON.stringify(msg.error)));
    else resolve(msg.result);
  } else if (msg.method) {
    if (msg.method === "Runtime.consoleAPICalled")
      consoleLines.push(msg.params.args.map((a) => a.value ?? a.description).join(" "));
    if (msg.method === "Runtime.exceptionThrown") consoleLines.push("exception: " + JSON.stringify(msg.params.exceptionDetails));
    for (const l of listeners) l(msg);
  }
};
function send(method, params = {}, sessionId) {
  const id = nextId++;
  ws.send(JSON.stringify({ id, method, params, sessionId }));
  return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
}

const { targetId } = await send("Target.createTarget", { url: "about:blank" });
const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
const page = (method, params) => send(method, params, sessionId);
await page("Runtime.enable");
await page("Page.enable");
await page("Emulation.setDeviceMetricsOverride", PHONE);
await page("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });

async function evaluate(expression) {
  const r = await page("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
  if (r.exceptionDetails) throw new Error(`${expression}: ${JSON.stringify(r.exceptionDetails)}`);
  return r.result.value;
}
async function until(what, test) {
  const end = Date.now() + STEP_MS;
  for (;;) {
    const v = await test();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}
async function command(line) {
  const reply = await evaluate(`Module.larkspur.command(${JSON.stringify(line)})`);
  if (!reply.ok) throw new Error(`'${line}' answered ${JSON.stringify(reply)}`);
  return reply;
}
const state = () => command("state");
// A tap's sequence may start a frame or two after the tap: a moment of game time first.
const idle = async () => {
  await command("wait 100");
  return command("idle 20000");
};

// Waits for the title page of a page loaded after this call (the old page marks itself).
async function titleOfNewPage(load) {
  await evaluate("window.larkspurOldPage = true");
  await load();
  await until("the title page", () =>
    evaluate("!window.larkspurOldPage && !!(window.Module && Module.larkspur && Module.larkspur.ready())"));
}
const open = (url) => titleOfNewPage(() => page("Page.navigate", { url }));

// The game's window pixels per CSS pixel of the page.
const scale = () => evaluate("Module.canvas.width / Module.canvas.getBoundingClientRect().width");

// A touch at a window pixel of the game, as a finger on the page gives it.
async function touch(x, y) {
  const s = await scale();
  const point = { x: x / s, y: y / s, id: 1, radiusX: 4, radiusY: 4, force: 1 };
  await page("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
  await page("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}
// A finger's drag, a point at a time.
async function finger(type, x, y) {
  const s = await scale();
  const touchPoints = type === "touchEnd" ? [] : [{ x: x / s, y: y / s, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await page("Input.dispatchTouchEvent", { type, touchPoints });
}
// A mouse click at a window pixel of the game.
async function click(x, y) {
  const s = await scale();
  const at = { x: x / s, y: y / s, button: "left", clickCount: 1 };
  await page("Input.dispatchMouseEvent", { type: "mouseMoved", ...at });
  await page("Input.dispatchMouseEvent", { type: "mousePressed", ...at });
  await page("Input.dispatchMouseEvent", { type: "mouseReleased", ...at });
}
// The centre of the topmost interactable view bound to `handler` (and `arg`) or named `@name`.
async function centreOf(which, arg) {
  const { views } = await command("views");
  const v = views.find((v) => v.interactable &&
    (which.startsWith("@") ? v.path.endsWith("/" + which.slice(1)) || v.path === which.slice(1)
                           : v.handler === which && (arg === undefined || String(v.arg) === String(arg))));
  if (!v) throw new Error(`no interactable view ${which} ${arg ?? ""} on screen`);
  return [v.rect[0] + v.rect[2] / 2, v.rect[1] + v.rect[3] / 2];
}
async function touchView(which, arg) {
  const [x, y] = await centreOf(which, arg);
  await touch(x, y);
  await idle();
}
async function expect(what, check) {
  const s = await state();
  if (!check(s)) throw new Error(`expected ${what}; the game: ${JSON.stringify({ page: s.page, dialogs: s.dialogs, scene: s.scene, direction: s.direction, message: s.message, board: s.board })}`);
  return s;
}

// A screenshot of the page as the browser shows it; its pixels must not be all alike.
async function screenshot(name) {
  await idle();
  const { data } = await page("Page.captureScreenshot", { format: "png" });
  writeFileSync(join(outDir, name + ".png"), Buffer.from(data, "base64"));
  const spread = await evaluate(`new Promise((resolve, reject) => {
    const img = new Image();
    img.onload = () => {
      const c = document.createElement("canvas");
      c.width = img.width; c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      const colours = new Set();
      let lit = 0;
      for (let i = 0; i < px.length; i += 4 * 97) {
        colours.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3));
        if (px[i] + px[i + 1] + px[i + 2] > 60) lit++;
      }
      resolve({ width: img.width, height: img.height, colours: colours.size, lit: lit / (px.length / (4 * 97)) });
    };
    img.onerror = () => reject(new Error("the screenshot does not decode"));
    img.src = "data:image/png;base64,${data}";
  })`);
  if (spread.width !== PHONE.width * PHONE.deviceScaleFactor || spread.colours < 16 || spread.lit < 0.05)
    throw new Error(`the screenshot ${name} is blank or the wrong size: ${JSON.stringify(spread)}`);
  console.log(`  screenshot ${name}.png: ${spread.width}x${spread.height}, ${spread.colours} colours`);
}

// --- the play ----------------------------------------------------------------------------------
const steps = [];
function step(name, fn) { steps.push([name, fn]); }
const SOLVED = "SolvedPuzzle01";
let savedScene;

step("the title page", async () => {
  await open(`${origin}/index.html?automation&verbose&lang=en&region=JP`);
  await idle();
  await expect("the title page", (s) => s.page === "TitlePage");
  await screenshot("1-title");
});
step("a new game, by touch", async () => {
  await touchView("OnNewGameButtonClicked");
  await touchView("OnNextButtonClicked");
  await expect("the start message", (s) => s.message);
  // The browser's back closes the message, as the phone's back key would.
  await evaluate("history.back()");
  await idle();
  await expect("the first spot", (s) => s.page === "GamePage" && s.scene === "Spot01" && s.dialogs.length === 0);
  await screenshot("2-new-game");
});
step("a close-up, and back with the browser's back", async () => {
  // Turning is a mouse click: mouse and touch are one pointer.
  const [x, y] = await centreOf("OnLeftButtonClicked");
  await click(x, y);
  await idle();
  await expect("facing west", (s) => s.scene === "Spot01" && s.direction === "West");
  await command("tap-scene 210 188");
  await idle();
  await expect("the close-up Zoom08", (s) => s.scene === "Zoom08");
  await screenshot("3-close-up");
  await evaluate("history.back()");
  await idle();
  await expect("back at Spot01", (s) => s.scene === "Spot01");
});
step("a board solved by touch", async () => {
  for (const [x, y] of [[210, 188], [146, 183], [257, 415]]) {
    await command(`tap-scene ${x} ${y}`);
    await idle();
  }
  let s = await expect("the first board", (s) => s.board && s.board.class === "Puzzle01View");
  await screenshot("4-board");
  // One touch is one press: the answer only comes out if no touch counts twice.
  const presses = [3, 2, 1, 4];
  const { views } = await command("views");
  for (let i = 0; i < presses.length; i++) {
    const v = views.find((v) => v.path === s.board.buttons[i].path);
    if (!v) throw new Error(`no view at ${s.board.buttons[i].path}`);
    for (let n = 0; n < presses[i]; n++) {
      await touch(v.rect[0] + v.rect[2] / 2, v.rect[1] + v.rect[3] / 2);
      await idle();
    }
  }
  s = await expect(`the flag ${SOLVED}`, (s) => s.flags[SOLVED]);
  savedScene = s.scene;
  await screenshot("5-solved");
});
step("a reload, then continue", async () => {
  // Input waits for the saved game's copy to IndexedDB, so once idle the copy has landed.
  await until("the saved game copied", async () => (await command("stats")).input_held === 0);
  await titleOfNewPage(() => page("Page.reload", {}));
  await idle();
  await expect("the title page", (s) => s.page === "TitlePage");
  await touchView("OnContinueButtonClicked");
  const s = await expect(`the game back at ${savedScene}, ${SOLVED} kept`,
    (s) => s.page === "GamePage" && s.scene === savedScene && s.flags[SOLVED]);
  await screenshot("6-continued");
  // A still screen is not drawn again: frames run, repaints do not.
  await command("stats");
  await new Promise((r) => setTimeout(r, 1000));
  const still = await command("stats");
  if (still.frames < 10 || still.repaints !== 0) throw new Error(`a still screen: ${still.frames} frames, ${still.repaints} repaints`);
});

step("a hidden tab is the background, a new viewport a new layout", async () => {
  const setHidden = (hidden) => evaluate(`(() => {
    Object.defineProperty(document, "hidden", { value: ${hidden}, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: "${hidden ? "hidden" : "visible"}", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  })()`);
  const sound = () => evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
  if ((await sound()) !== "running") throw new Error(`the page's sound is ${await sound()} before hiding`);
  await setHidden(true);
  await until("the sound suspended in a hidden tab", async () => (await sound()) === "suspended");
  await setHidden(false);
  await until("the sound running again", async () => (await sound()) === "running");
  // A smaller phone, then back: the canvas and the layout follow the viewport.
  await page("Emulation.setDeviceMetricsOverride", { ...PHONE, width: 360, height: 740 });
  await until("the canvas at the new size", () => evaluate(`Module.canvas.width === ${360 * PHONE.deviceScaleFactor}`));
  await idle();
  const { views } = await command("views");
  const right = Math.max(...views.map((v) => v.rect[0] + v.rect[2]));
  if (!views.length || right > 360 * PHONE.deviceScaleFactor + 1)
    throw new Error(`the layout did not follow the viewport: a view reaches x ${right}`);
  await page("Emulation.setDeviceMetricsOverride", PHONE);
  await until("the canvas at the phone's size", () => evaluate(`Module.canvas.width === ${PHONE.width * PHONE.deviceScaleFactor}`));
  await screenshot("7-after-resize");
});

step("a second tab is told the saved game is in use", async () => {
  const second = await send("Target.createTarget", { url: "about:blank" });
  const { sessionId: other } = await send("Target.attachToTarget", { targetId: second.targetId, flatten: true });
  const tab = (method, params) => send(method, params, other);
  await tab("Runtime.enable");
  await tab("Emulation.setDeviceMetricsOverride", PHONE);
  await tab("Page.navigate", { url: `${origin}/index.html?automation&lang=en&region=JP` });
  const ask = async (expression) =>
    (await tab("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true })).result.value;
  await until("the second tab's title page", () => ask("!!(window.Module && Module.larkspur && Module.larkspur.ready())"));
  await ask('Module.larkspur.command("wait 100").then(() => Module.larkspur.command("idle 20000"))');
  const s = await ask('Module.larkspur.command("state")');
  await send("Target.closeTarget", { targetId: second.targetId });
  if (s.page !== "TitlePage" || !s.message || !/Another copy of the game/.test(s.message.text))
    throw new Error(`the second tab shows ${JSON.stringify({ page: s.page, message: s.message })}`);
});
step("the privacy policy is a page of the site", async () => {
  // Coming back from the background may have brought an advert: the back gesture closes it.
  if ((await command("views")).views.some((v) => v.path.endsWith("AdCloseButton"))) {
    await evaluate("history.back()");
    await idle();
  }
  await evaluate("window.larkspurOpened = []; window.open = (url) => { larkspurOpened.push(url); return null; };");
  await touchView("OnSettingsButtonClicked");
  await touchView("@PrivacyPolicy");
  const opened = await evaluate("larkspurOpened");
  if (opened.length !== 1 || !/\/Docs\/privacy-en\.html$/.test(opened[0])) throw new Error(`the policy opened ${JSON.stringify(opened)}`);
  const status = await evaluate(`fetch(${JSON.stringify(opened[0])}).then((r) => r.status)`);
  if (status !== 200) throw new Error(`the policy page ${opened[0]} answered ${status}`);
  await evaluate("history.back()");
  await idle();
  await expect("the settings closed", (s) => s.dialogs.length === 0);
});
// The whole game, on the route the desktop's playthrough takes (bench/room-steps.txt), from a
// fresh saved game. The player's taps, drags and backs are the finger and the browser's back;
// the rest are the automation commands.
const route = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "bench", "room-steps.txt");
const fingerOf = { press: "touchStart", move: "touchMove", release: "touchEnd" };
const game = {
  command,
  async input(line) {
    const [verb, x, y] = line.split(" ");
    if (verb === "tap") await touch(Number(x), Number(y));
    else if (fingerOf[verb]) await finger(fingerOf[verb], Number(x), Number(y));
    else if (line === "key back") await evaluate("history.back()");
    else return command(line);
    // A touch or the back gesture reaches the game a frame or two later.
    await command("wait 50");
  },
  async act(line) {
    await game.input(line);
    await command("idle 20000");
  },
};
step("the whole game, by touch, to the ending page", async () => {
  await page("Page.navigate", { url: "about:blank" });
  await page("Storage.clearDataForOrigin", { origin, storageTypes: "indexeddb" });
  await open(`${origin}/index.html?automation&verbose&lang=en&region=JP`);
  const started = Date.now();
  const n = await playRoute(route, game);
  const s = await expect("the ending page", (s) => s.page === "EndingPage");
  solvedAtEnd = Object.keys(s.flags).filter((k) => s.flags[k] && k.startsWith("SolvedPuzzle"));
  console.log(`  ${n} steps in ${((Date.now() - started) / 1000).toFixed(1)} s, ${s.time_ms} ms of game time`);
  await screenshot("9-ending");
});
// The ending is not kept: a reload comes back to the title page, and continue to the room as the
// last board left it, every other board still solved.
let solvedAtEnd = [];
step("a reload after the ending, then continue", async () => {
  await until("the saved game copied", async () => (await command("stats")).input_held === 0);
  await titleOfNewPage(() => page("Page.reload", {}));
  await idle();
  await expect("the title page", (s) => s.page === "TitlePage" && !s.message);
  await touchView("OnContinueButtonClicked");
  const s = await expect("the game page", (s) => s.page === "GamePage");
  const lost = solvedAtEnd.filter((flag) => !s.flags[flag]);
  console.log(`  continued at ${s.scene}, ${solvedAtEnd.length - lost.length} boards solved`);
  if (solvedAtEnd.length < 14 || lost.length) throw new Error(`the reload lost ${JSON.stringify(lost)} of ${JSON.stringify(solvedAtEnd)}`);
  await screenshot("10-continued-after-ending");
});
step("a browser that keeps no saved game says so once; sharing goes to its share sheet", async () => {
  // As in a private window of some browsers: IndexedDB refuses to open.
  await page("Page.addScriptToEvaluateOnNewDocument", {
    source: "IDBFactory.prototype.open = function () { throw new DOMException('denied', 'SecurityError'); };",
  });
  await open(`${origin}/index.html?automation&verbose&lang=en&region=JP`);
  await idle();
  const s = await expect("the notice that nothing will be saved",
    (s) => s.page === "TitlePage" && s.message && /cannot be written/.test(s.message.text));
  await screenshot("8-no-storage");
  await evaluate("history.back()");
  await idle();
  await expect("the title page, the notice closed", (s) => s.page === "TitlePage" && !s.message);
  await evaluate(`window.larkspurShared = [];
    navigator.share = (data) => { larkspurShared.push({ text: data.text, files: (data.files || []).length }); return Promise.resolve(); };
    navigator.canShare = () => true;`);
  await touchView("OnShareButtonClicked");
  await until("a share", async () => (await evaluate("larkspurShared")).length > 0);
  const shared = (await evaluate("larkspurShared"))[0];
  if (!shared.text || shared.files !== 1) throw new Error(`the share sheet got ${JSON.stringify(shared)}`);
  console.log(`  shared: ${JSON.stringify(shared)}`);
  await expect("the title page after the share", (s) => s.page === "TitlePage" && !s.message);
  // Played from memory, with no second notice.
  await touchView("OnNewGameButtonClicked");
  await expect("the opening page, no notice", (s) => s.page !== "TitlePage" && !s.message);
});

try {
  for (const [name, fn] of steps) {
    console.log(`web: ${name}`);
    await fn();
  }
  const s = await state();
  // The page runs with --verbose: every error the game logs is on the console. The desktop's
  // own (no remote configuration in the data folder), the second tab and the refused IndexedDB
  // are expected.
  const expected = /remote configuration: fetch failed|the browser cannot keep the saved game|another tab of the game holds/;
  const errors = consoleLines.filter((l) => /exception|error|could not/i.test(l) && !expected.test(l));
  if (errors.length) throw new Error("the page reported:\n" + errors.join("\n"));
  console.log(`web: passed (${s.time_ms} ms of game time)`);
} catch (e) {
  failed = true;
  console.error(`web: FAILED: ${e.message}`);
  console.error("the page's console:\n" + consoleLines.slice(-30).join("\n"));
} finally {
  ws.close();
  await cleanUp();
}
process.exit(failed ? 1 : 0);
