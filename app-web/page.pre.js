// The page's side of the game, run before the program starts: the options from the address, the
// saved game's IndexedDB, the asset packs, the back gesture, touch, and the automation commands
// for the page's scripts (Module.larkspur.command("state") gives a promise of the reply).
var Module = typeof Module !== "undefined" ? Module : {};

(function () {
  "use strict";

  // ?lang=en&ads=nofill&automation -> --lang en --ads nofill --automation
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    args.push("--" + key);
    if (value !== "") args.push(value);
  });
  Module.arguments = args;
  Module.canvas = document.getElementById("canvas");
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };

  var status = document.getElementById("status");
  function say(text) {
    if (!status) return;
    status.textContent = text;
    status.hidden = text === "";
  }

  // An asset pack: NAME.json lists {path, offset, size}, NAME.bin holds the files back to back.
  function fetchPack(name) {
    return Promise.all([
      fetch(name + ".json").then(function (r) {
        if (!r.ok) throw new Error(name + ".json: " + r.status);
        return r.json();
      }),
      fetch(name + ".bin").then(function (r) {
        if (!r.ok) throw new Error(name + ".bin: " + r.status);
        return r.arrayBuffer();
      }),
    ]);
  }
  function unpack(index, data) {
    var bytes = new Uint8Array(data);
    index.files.forEach(function (f) {
      var slash = f.path.lastIndexOf("/");
      if (slash > 0) FS.mkdirTree("/assets/" + f.path.substring(0, slash));
      FS.writeFile("/assets/" + f.path, bytes.subarray(f.offset, f.offset + f.size));
    });
  }

  var firstPack = fetchPack("first");
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // The saved game: IndexedDB read into memory before the game opens it.
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("larkspur-saved-game");
    Module.larkspurStoreError = "";
    FS.syncfs(true, function (err) {
      if (err) Module.larkspurStoreError = err.message || String(err);
      removeRunDependency("larkspur-saved-game");
    });
    // What the title page needs; the room's pictures and sounds follow once it is drawn.
    FS.mkdir("/assets");
    addRunDependency("larkspur-first-assets");
    firstPack.then(function (pack) {
      unpack(pack[0], pack[1]);
      removeRunDependency("larkspur-first-assets");
    }).catch(function (e) {
      say("The game could not be loaded: " + e.message);
    });
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
    // One tab at a time keeps the saved game: a second one is told it is in use and plays from
    // memory, as a second copy of the game does on the desktop. The lock lasts as long as the page.
    Module.larkspurHeldElsewhere = false;
    if (navigator.locks && navigator.locks.request) {
      addRunDependency("larkspur-saved-game-lock");
      navigator.locks.request("larkspur-saved-game", { ifAvailable: true }, function (lock) {
        Module.larkspurHeldElsewhere = !lock;
        removeRunDependency("larkspur-saved-game-lock");
        return lock ? new Promise(function () {}) : undefined;
      }).catch(function () { removeRunDependency("larkspur-saved-game-lock"); });
    }
  });

  var laterAsked = false;
  Module.larkspurTitleDrawn = function (ms) {
    say("");
    Module.larkspurTitleMs = ms;
    if (laterAsked) return;
    laterAsked = true;
    fetchPack("later").then(function (pack) {
      unpack(pack[0], pack[1]);
      Module._larkspur_later_assets_arrived();
    }).catch(function (e) {
      say("Part of the game could not be loaded: " + e.message + ". Reload the page to try again.");
    });
  };

  Module.larkspurFailed = function (message) {
    say("The game could not start: " + message);
  };

  // The back gesture (or button) steps back in the page's history: one entry of our own is kept
  // above the page, and each step back onto the page is the game's back. The title page's quit
  // leaves the page by stepping back past it.
  var leaving = false;
  // A reload finds the entry of its own already there.
  if (!history.state || history.state.larkspur !== "game") {
    history.replaceState({ larkspur: "page" }, "");
    history.pushState({ larkspur: "game" }, "");
  }
  window.addEventListener("popstate", function () {
    if (leaving) return;
    history.pushState({ larkspur: "game" }, "");
    if (Module._larkspur_back) Module._larkspur_back();
  });
  Module.larkspurLeave = function () {
    leaving = true;
    history.go(-2);
  };

  // A touch also arrives as the browser's copy of it as mouse events: the page keeps only the
  // touch, so one tap is one press.
  ["touchstart", "touchmove", "touchend", "touchcancel"].forEach(function (type) {
    Module.canvas.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });

  // What is pending is committed when the page goes away (a closed tab, a reload).
  window.addEventListener("pagehide", function () {
    if (Module._larkspur_page_leaving) Module._larkspur_page_leaving();
  });

  // The automation commands of the desktop's --automation, for the page's scripts. Replies come
  // in the order the commands were given.
  var waiting = [];
  Module.larkspurReply = function (line) {
    var next = waiting.shift();
    if (next) next(JSON.parse(line));
  };
  Module.larkspur = {
    command: function (line) {
      return new Promise(function (resolve) {
        waiting.push(resolve);
        var text = allocateUTF8(line);
        Module._larkspur_automation(text);
        _free(text);
      });
    },
    ready: function () { return typeof Module.larkspurTitleMs === "number"; },
  };
})();
