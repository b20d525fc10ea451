// Plays the route of bench/room-steps.txt (the whole game, new game to the ending page) through
// the automation commands (app/AUTOMATION.md), each step checking where the game lands as
// bench/playthrough.sh does on the desktop. The game is reached through `game`:
//   command(line) -> the reply (it throws unless ok),
//   act(line)     -> a player's input, then game time until the game has settled,
//   input(line)   -> a player's input alone (a press or a move of a drag).
// The first step that does not land where it should throws, named.
import { readFileSync } from "node:fs";

// The table's lines: [kind, ...arguments], comments and blank lines left out.
export function readRoute(file) {
  return readFileSync(file, "utf8").split("\n")
    .map((line) => line.replace(/#.*/, "").trim())
    .filter((line) => line !== "")
    .map((line) => line.split(/\s+/));
}

export async function playRoute(file, game) {
  const look = () => game.command("state");
  const setFlags = (s) => Object.keys(s.flags).filter((k) => s.flags[k]);
  const where = (s) => JSON.stringify({ page: s.page, scene: s.scene, direction: s.direction, dialogs: s.dialogs,
    message: s.message, items: s.items, selected: s.selected, board: s.board && s.board.class });
  const fail = (what, s) => { throw new Error(what + (s ? `; the game: ${where(s)}` : "")); };

  // The centre of a tap area given on the 512 scene canvas, as the scene takes it.
  const tapRect = (x, y, w, h) => game.act(`tap-scene ${(2 * x + w) / 2} ${(2 * y + h) / 2}`);
  const viewAt = (views, end) => views.find((v) => v.path.endsWith(end));
  const centreOf = async (end) => {
    const v = viewAt((await game.command("views")).views, end);
    if (!v) fail(`no view at ${end}`);
    return [v.rect[0] + v.rect[2] / 2, v.rect[1] + v.rect[3] / 2];
  };

  async function expectScene(scene, direction) {
    const s = await look();
    if (s.page !== "GamePage") fail(`expected the game page, the page is ${s.page}`, s);
    if (s.scene !== scene) fail(`expected scene ${scene}, the game is in ${s.scene}`, s);
    if (direction && s.direction !== direction) fail(`expected ${scene} facing ${direction}, it faces ${s.direction}`, s);
    if (s.dialogs.length) fail(`a dialog stayed open: ${s.dialogs.join(" ")}`, s);
    return s;
  }
  async function expectFlag(flag) {
    const s = await look();
    if (!s.flags[flag]) fail(`flag ${flag} is not set (set: ${setFlags(s).join(" ")})`, s);
    return s;
  }
  async function expectBoard(board) {
    const s = await look();
    if (!s.board || s.board.class !== board) fail(`expected the board ${board}`, s);
    return s;
  }
  // The last board's solution shows the ending page instead of setting its flag.
  async function expectSolved(nn) {
    const s = await look();
    if (s.page !== "EndingPage") await expectFlag(`SolvedPuzzle${nn}`);
  }
  async function selectItem(item) {
    let s = await look();
    const slot = s.items.indexOf(item);
    if (slot < 0) fail(`item ${item} is not in the item bar`, s);
    await game.act(`click OnItemButtonClicked ${slot}`);
    s = await look();
    if (s.selected !== item) fail(`slot ${slot} selected ${s.selected}, not ${item}`, s);
  }

  const kinds = {
    "new-game": async () => {
      await game.command("idle");
      let s = await look();
      if (s.page !== "TitlePage") fail(`expected the title page, the page is ${s.page}`, s);
      await game.act("click OnNewGameButtonClicked");
      await game.act("click OnNextButtonClicked");
      s = await look();
      if (!s.message) fail("expected the start message", s);
      await game.act("key back");
      await expectScene("Spot01", "North");
    },
    // The short way round with the arrows.
    turn: async (to) => {
      const order = ["North", "East", "South", "West"];
      const s = await look();
      const from = order.indexOf(s.direction), target = order.indexOf(to);
      if (from < 0 || target < 0) fail(`cannot turn from ${s.direction} to ${to}`, s);
      const turns = { 1: ["OnRightButtonClicked"], 2: ["OnRightButtonClicked", "OnRightButtonClicked"], 3: ["OnLeftButtonClicked"] };
      for (const handler of turns[(target - from + 4) % 4] || []) await game.act(`click ${handler}`);
      await expectScene(s.scene, to);
    },
    go: async (scene, ...rect) => {
      await tapRect(...rect.map(Number));
      await expectScene(scene);
    },
    back: async (scene) => {
      await game.act("key back");
      await expectScene(scene);
    },
    // Picks up an item and closes the picture of what was found.
    take: async (item, ...rect) => {
      await tapRect(...rect.map(Number));
      const s = await look();
      if (!s.items.includes(item)) fail(`the ${item} is not in the item bar`, s);
      if (s.dialogs.join(" ") !== "ImageDialog") fail(`expected the picture of the ${item}`, s);
      await game.act("key back");
      await expectScene(s.scene);
    },
    use: async (item, flag, ...rect) => {
      await selectItem(item);
      await tapRect(...rect.map(Number));
      await expectFlag(flag);
    },
    // Taps each switch button of the board as often as given.
    switches: async (nn, ...taps) => {
      const s = await expectBoard(`Puzzle${nn}View`);
      const paths = s.board.buttons.map((b) => b.path);
      if (paths.length !== taps.length) fail(`board ${nn} has ${paths.length} buttons, the answer ${taps.length}`, s);
      for (let i = 0; i < taps.length; i++) {
        const [x, y] = await centreOf(paths[i]);
        for (let n = Number(taps[i]); n > 0; n--) await game.act(`tap ${x} ${y}`);
      }
      await expectSolved(nn);
    },
    presses: async (nn, ...buttons) => {
      await expectBoard(`Puzzle${nn}View`);
      for (const b of buttons) await game.act(`click @Button${b}`);
      await expectSolved(nn);
    },
    // Drags each hand of the watch dial (hour, minute, second) to its hour, gripped at three
    // quarters of its length, beyond the reach of the shorter hands drawn over it.
    dial: async (...hours) => {
      const s = await expectBoard("Puzzle04View");
      const paths = s.board.hands.map((h) => h.path);
      for (let i = 0; i < hours.length; i++) {
        const { views } = await game.command("views");
        const pivot = views.find((v) => v.pivot);
        const hand = views.find((v) => v.path === paths[i]);
        if (!pivot || !hand) fail(`no view at ${paths[i]}`);
        const [cx, cy] = pivot.pivot;
        const d = (hand.size || [hand.rect[2], hand.rect[3]])[1] * 0.75;
        const at = (deg) => [cx + d * Math.sin((deg * Math.PI) / 180), cy - d * Math.cos((deg * Math.PI) / 180)];
        const [gx, gy] = at(hand.rotation || 0);
        const [tx, ty] = at(Number(hours[i]) * 30);
        await game.input(`press ${gx} ${gy}`);
        await game.input(`move ${tx} ${ty}`);
        await game.act(`release ${tx} ${ty}`);
        const after = await look();
        if (after.board && after.board.class === "Puzzle04View" && String(after.board.hands[i].reading) !== hours[i])
          fail(`the hand ${paths[i]} reads ${after.board.hands[i].reading}, not ${hours[i]}`, after);
      }
      await expectSolved("04");
    },
    // Lays the ornaments on the weights board's slots, left to right.
    weights: async (...items) => {
      await expectBoard("Puzzle13View");
      for (let n = 0; n < items.length; n++) {
        await selectItem(items[n]);
        const [x, y] = await centreOf(`Puzzle13/Panel/Slots/Slot${n}`);
        await game.act(`tap ${x} ${y}`);
        const s = await look();
        if (s.board && s.board.class === "Puzzle13View" && s.board.slots[n] !== items[n])
          fail(`slot ${n} holds ${s.board.slots[n]}, not the ${items[n]}`, s);
      }
      await expectSolved(13);
    },
    // The wound mouse runs (a cut-scene of some ten seconds) and the game comes back to the tea room.
    "run-mouse": async (...rect) => {
      await tapRect(...rect.map(Number));
      const s = await expectFlag("RunMouse");
      if (s.animation !== "None") fail(`the mouse's run still plays (${s.animation})`, s);
      await expectScene("Spot02");
    },
    ending: async () => {
      const s = await look();
      if (s.page !== "EndingPage") fail(`expected the ending page, the page is ${s.page}`, s);
    },
  };

  const route = readRoute(file);
  for (let n = 0; n < route.length; n++) {
    const [kind, ...args] = route[n];
    if (!kinds[kind]) throw new Error(`step ${n + 1}: no kind of step '${kind}' in ${file}`);
    try {
      await kinds[kind](...args);
    } catch (e) {
      throw new Error(`step '${n + 1}: ${route[n].join(" ")}' failed: ${e.message}`);
    }
  }
  return route.length;
}
