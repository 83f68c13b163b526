// Runs before the game: the settings folder is mounted on IndexedDB and filled from it, so the first
// read of a setting sees what the last visit saved. Without storage (private windows, storage turned
// off) the folder stays in memory: the game goes on and saves nothing.
Module['e2dStorage'] = {dir: '/settings', usable: false, busy: false, again: false, saves: 0, failures: 0};
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var storage = Module['e2dStorage'];
  FS.mkdirTree(storage.dir);
  var refuse = function(why) {
    console.warn('settings: browser storage is unavailable (' + why + '); the game goes on without saving');
  };
  var idb;
  try {
    idb = typeof indexedDB !== 'undefined' && indexedDB;
  } catch (e) {
    idb = null;  // some browsers throw on the mere access when storage is blocked
  }
  if (!idb) {
    refuse('no IndexedDB');
    return;
  }
  FS.mount(IDBFS, {}, storage.dir);
  addRunDependency('e2d-settings');
  FS.syncfs(true, function(error) {
    if (error) {
      refuse(error);
    } else {
      storage.usable = true;
    }
    removeRunDependency('e2d-settings');
  });
});
