// The browser build on a phone-sized touch screen: headless Chromium with software WebGL
// plays the page as a person would, by touch, and reads the game through the page's hooks.
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const { chromium } = require("playwright-core");

const webDir = process.env.QH_WEB_DIR;
const shotDir = process.env.QH_SCREENSHOT_DIR;
const viewport = { width: 915, height: 412 };
let server, url, browser, context, page;

function startServer() {
  return new Promise((resolve, reject) => {
    server = spawn("python3", [path.join(__dirname, "serve.py"), "--dir", webDir, "--host", "127.0.0.1", "--port", "0"],
      { stdio: ["ignore", "pipe", "inherit"] });
    server.on("error", reject);
    server.stdout.on("data", (chunk) => {
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(chunk));
      if (m) resolve(m[1]);
    });
  });
}

// Polls the page until check(state) holds; the message says what never happened.
async function waitForState(check, message, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  let state = null;
  while (Date.now() < deadline) {
    state = await page.evaluate(() => (typeof Module !== "undefined" && Module.calledRun ? Module.gameState() : null));
    if (state && check(state)) return state;
    await page.waitForTimeout(50);
  }
  assert.fail(`${message}; last state: ${JSON.stringify(state && { scene: state.scene, frame: state.frame, player: state.player })}`);
}

async function widgetCenter(name) {
  const r = await page.evaluate((n) => Module.widgetRect(n), name);
  if (!r) assert.fail(`the widget ${name} is not on screen; on screen: ${(await page.evaluate(() => Module.gameState())).visibleUi.join(", ")}`);
  return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
}

async function tapWidget(name) {
  const c = await widgetCenter(name);
  await page.touchscreen.tap(c.x, c.y);
}

// The game's frames follow the page's animation frames; on a slow software renderer one
// takes a while, so a person's finger (and this one) moves across several of them.
const nextFrames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

// One finger down at `from`, moved in steps to `to`, lifted; frames pass between events.
async function drag(from, to, steps = 8) {
  const cdp = await context.newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  for (let i = 1; i <= steps; ++i) {
    await nextFrames();
    const p = { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(p) });
  }
  await nextFrames();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// The screenshot as RGBA rows (Chromium writes 8-bit, non-interlaced PNGs).
function decodePng(buffer) {
  let offset = 8, width = 0, height = 0, channels = 4;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString("ascii", offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(body[8] === 8 && channels, "an 8-bit RGB or RGBA screenshot");
    } else if (type === "IDAT") data.push(body);
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels, out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + predictor) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, pixel: (x, y) => Array.from(out.subarray((y * width + x) * 4, (y * width + x) * 4 + 3)) };
}

// Runs in the page: whether the browser's storage (not only the game's memory) holds the value.
async function storedControlType(wanted) {
  const db = await new Promise((ok, fail) => {
    const open = indexedDB.open("/settings");
    open.onsuccess = () => ok(open.result);
    open.onerror = () => fail(open.error);
  });
  try {
    const record = await new Promise((ok, fail) => {
      const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/settings/settings.json");
      get.onsuccess = () => ok(get.result);
      get.onerror = () => fail(get.error);
    });
    return !!record && JSON.parse(new TextDecoder().decode(record.contents)).ints.ContrType === wanted;
  } catch (e) {
    return false;
  } finally {
    db.close();
  }
}

before(async () => {
  url = await startServer();
  browser = await chromium.launch({
    executablePath: process.env.QH_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    // No GPU here: WebGL 2 runs on Chromium's software renderer.
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--autoplay-policy=no-user-gesture-required"],
  });
  context = await browser.newContext({ viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
  page = await context.newPage();
  page.on("pageerror", (e) => console.error("page error:", e.message));
  await page.goto(url);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
});

test("the page is cross-origin isolated and the main menu renders on a phone-sized screen", async () => {
  assert.equal(await page.evaluate(() => crossOriginIsolated), true, "threads need an isolated page");
  const state = await waitForState((s) => s.scene === "MainMenu" && s.visibleUi.includes("PlayButton"), "the main menu never opened");
  const start = await page.evaluate(() => Module.marks);
  const at = (k) => (start[k] === undefined ? "?" : `${Math.round(start[k])} ms`);
  // For the record: the first frame after the runtime is ready is what the start costs the game.
  console.log(`start: data downloaded ${at("downloaded")}, runtime ready ${at("runtimeReady")}, main loop ${at("mainLoop")}, ` +
    `first frame ${at("firstFrame")} (${Math.round(start.firstFrame - start.runtimeReady)} ms after the runtime was ready)`);
  assert.equal(state.log.filter((l) => /error/i.test(l)).length, 0, state.log.join("\n"));
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(canvas, [viewport.width, viewport.height], "the canvas fills the screen");
  await page.waitForTimeout(200);
  const png = await page.screenshot({ path: path.join(shotDir, "web-menu.png") });
  // The Play button is drawn: its face differs from the background beside it, and its label is light.
  const shot = decodePng(png), play = await page.evaluate(() => Module.widgetRect("PlayButton"));
  const face = shot.pixel(Math.round(play.x + 6), Math.round(play.y + play.height / 2));
  const beside = shot.pixel(Math.round(play.x - 20), Math.round(play.y + play.height / 2));
  assert.notDeepEqual(face, beside, "the button face is drawn");
  let lightest = 0;
  for (let x = Math.round(play.x); x < play.x + play.width; ++x)
    lightest = Math.max(lightest, Math.min(...shot.pixel(x, Math.round(play.y + play.height / 2))));
  assert.ok(lightest > 180, `the label "Play" is drawn (lightest pixel ${lightest})`);
});

test("a reload keeps a setting changed before it", async () => {
  await tapWidget("OptionsButton");
  await waitForState((s) => s.visibleUi.includes("joystickButton"), "the main menu's options did not open");
  const before = (await page.evaluate(() => Module.gameState())).settings.ints.ContrType ?? 0;
  const choice = before === 1 ? "swipeButton" : "joystickButton";
  await tapWidget(choice);
  const wanted = before === 1 ? 0 : 1;
  await waitForState((s) => s.settings.ints.ContrType === wanted, "the control type did not change");
  const deadline = Date.now() + 10000;
  while (!(await page.evaluate(storedControlType, wanted))) {
    assert.ok(Date.now() < deadline, "the browser's storage never got the new control type");
    await page.waitForTimeout(100);
  }
  await page.reload();
  const after = await waitForState((s) => s.frame > 0, "the game did not start again");
  assert.equal(after.settings.ints.ContrType, wanted, "the changed control type survived the reload");
  await waitForState((s) => s.scene === "MainMenu" && s.visibleUi.includes("PlayButton"), "the main menu never opened again");
});

test("touch taps go through the menu into level 1", async () => {
  await tapWidget("PlayButton");
  await waitForState((s) => s.visibleUi.includes("LevelButton1"), "Play did not show the level selection");
  await tapWidget("LevelButton1");
  const state = await waitForState((s) => s.scene === "1" && s.player && s.visibleUi.includes("JumpButton"), "level 1 never opened");
  assert.equal(state.selectedLevel, 1);
  // The loading screen's interstitial may still be on: the picture is of the level itself.
  await waitForState((s) => !s.visibleUi.includes("AdPanel"), "the interstitial never ended", 30000);
  await page.waitForTimeout(300);
  await page.screenshot({ path: path.join(shotDir, "web-level1.png") });
  // The level's frame rate in this browser, for the record (its frames follow the page's).
  const before = await waitForState((s) => s.scene === "1", "left level 1");
  const t0 = Date.now();
  await page.waitForTimeout(3000);
  const after = await waitForState((s) => s.scene === "1", "left level 1");
  console.log(`level 1: ${((after.frame - before.frame) / ((Date.now() - t0) / 1000)).toFixed(1)} frames a second`);
});

test("a tap on JUMP jumps", async () => {
  const start = await waitForState((s) => s.player, "no player");
  const feet = start.player.position[1];
  await tapWidget("JumpButton");
  await waitForState((s) => s.player.position[1] > feet + 0.2, "the player did not leave the ground", 3000);
  await waitForState((s) => Math.abs(s.player.position[1] - feet) < 0.05, "the player did not land again", 5000);
});

test("a touch drag on the look area turns the view", async () => {
  // The HUD hides and shows its movement controls once as the level starts, which would
  // cancel a touch begun in between: the drag starts once the look area has stayed up.
  let shownSince = null;
  const settled = await waitForState((s) => {
    if (!s.visibleUi.includes("LookArea")) shownSince = null;
    else if (shownSince === null) shownSince = s.frame;
    return shownSince !== null && s.frame - shownSince >= 30;
  }, "the look area never stayed on screen");
  const yaw = settled.player.yaw;
  const area = await page.evaluate(() => Module.widgetRect("LookArea"));
  const y = area.y + area.height * 0.3;
  await drag({ x: area.x + area.width * 0.2, y }, { x: area.x + area.width * 0.7, y });
  const turned = await waitForState((s) => Math.abs(s.player.yaw - yaw) > 5, "the view did not turn");
  assert.ok(Math.abs(turned.player.pitch) < 5, "a level drag hardly pitches the view");
});
