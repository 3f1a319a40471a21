// The game's data folder (settings and progress) lives in IndexedDB: it is read in before
// main() starts and written back after each save, so a reload keeps it.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  var dir = "/settings";
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency("stored-settings");
  FS.syncfs(true, function (err) {
    if (err) console.warn("Quiet Halls: stored settings could not be read: " + err);
    removeRunDependency("stored-settings");
  });
});

// Saves finished so far; a save asked for while one runs is made once that one ends.
Module["storageSaves"] = 0;
Module["saveStorage"] = (function () {
  var busy = false, again = false;
  function save() {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn("Quiet Halls: settings could not be stored: " + err);
      else Module["storageSaves"]++;
      if (again) { again = false; save(); }
    });
  }
  return save;
})();
