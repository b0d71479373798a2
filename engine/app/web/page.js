// The page's side of the game (run before the game's script, on the page and
// in each worker; only the page does anything).
//  - The game's data folder is /persist/roadsiege, in memory over the
//    browser's persistent storage (IndexedDB): read in before main() starts,
//    written out whenever the game has replaced a file (roadsiegePersist).
//    One write-out is one storage transaction, and the game writes a file
//    whole and renames it (engine::StoredSettings), so what is stored is the
//    old settings or the new ones.
//  - Browsers start sound only after a user gesture: the first touch, click
//    or key resumes the sound output.
//  - window.roadsiege is the page's view of the game for tests: state()
//    (the state dump as an object), frames (frames run), firstFrameAt
//    (performance.now() when the first frame was presented).
//  - Flags for the game come from the page address: ?args=--level%200
if (typeof window === 'object' && typeof document === 'object') {
  (function () {
    var DATA = '/persist';
    var args = ['--data-dir', DATA + '/roadsiege'];
    var query = new URLSearchParams(window.location.search).get('args');
    if (query) {
      args = args.concat(query.split(' ').filter(function (a) { return a.length > 0; }));
    }
    Module['arguments'] = args;

    Module['preRun'] = Module['preRun'] || [];
    Module['preRun'].push(function () {
      FS.mkdir(DATA);
      FS.mount(IDBFS, {}, DATA);
      addRunDependency('roadsiege-storage');
      FS.syncfs(true, function (error) {
        if (error) {
          console.warn('roadsiege: the stored data could not be read: ' + error);
        }
        removeRunDependency('roadsiege-storage');
      });
    });

    // Write-outs one at a time; a request during one runs once after it.
    var writing = false;
    var again = false;
    var view = {
      frames: 0,
      firstFrameAt: null,
      storedWrites: 0,
      state: function () {
        return JSON.parse(UTF8ToString(Module['_roadsiege_state']()));
      },
    };
    window.roadsiege = view;
    Module['roadsiegePersist'] = function () {
      if (writing) {
        again = true;
        return;
      }
      writing = true;
      FS.syncfs(false, function (error) {
        writing = false;
        if (error) {
          console.warn('roadsiege: the data could not be stored: ' + error);
        } else {
          view.storedWrites++;
        }
        if (again) {
          again = false;
          Module['roadsiegePersist']();
        }
      });
    };
    Module['roadsiegeFrame'] = function (count) {
      view.frames = count;
      if (view.firstFrameAt === null) {
        view.firstFrameAt = performance.now();
      }
    };

    var resumeSound = function () {
      var sdl = Module['SDL2'];
      if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') {
        sdl.audioContext.resume();
      }
      if (sdl && sdl.audioContext && sdl.audioContext.state === 'running') {
        ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
          document.removeEventListener(type, resumeSound, true);
        });
      }
    };
    ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
      document.addEventListener(type, resumeSound, true);
    });
  })();
}
