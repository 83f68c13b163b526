// The settings store in IndexedDB keeps the promise it keeps on disk: a purchase that was saved is
// there after a reload, even when the reload comes before the copy to IndexedDB has ended; a save the
// browser refuses (storage full) leaves the last saved values; storage that refuses is told once.
'use strict';
const {test} = require('node:test');
const assert = require('node:assert/strict');
const web = require('./browser');

const live = web.session();

const walletLabel = (dump) => web.nodesOf(dump).find(
    (n) => n.type === 'Label' && n.worldBox[0] > 2000 && n.worldBox[1] > 1000 && n.worldBox[1] < 1200);
/** The settings as the page read them from IndexedDB at start, key -> value text. */
async function storedSettings(page) {
  await web.gameEvent(page, 'first-frame');
  const text = await page.evaluate(() => {
    try {
      return Module.FS.readFile('/settings/settings.txt', {encoding: 'utf8'});
    } catch (e) {
      return '';
    }
  });
  return Object.fromEntries(text.split('\n').map((l) => l.split(' ')).filter((f) => f.length === 3)
                                .map(([, key, value]) => [key, value]));
}
/** Waits until every save the game asked for has reached IndexedDB or failed. */
async function savesSettled(page, saves, failures) {
  // The first save (the starter discs) comes with the game's start, which a loaded machine can take
  // well over 20 s to reach: wait for the first frame as every other step does.
  await web.gameEvent(page, 'first-frame');
  try {
    await page.waitForFunction((s, f) => {
      const st = Module.e2dStorage;
      return !st.busy && st.saves >= s && st.failures >= f;
    }, {timeout: 60000}, saves, failures);
  } catch (e) {
    const state = await page.evaluate(() => JSON.stringify(Module.e2dStorage));
    const lines = page.lines.slice(-8).map((l) => l.text).join(' | ');
    throw new Error(`${e.message}: waiting for ${saves} saves and ${failures} failures; storage ${state}; ${lines}`);
  }
}

async function openStore(page) {
  await web.press(page, 2001);
  await web.press(page, 3011);
  await web.dismissMessageBox(page);  // the store's first-visit introduction
}

async function watchFreeDiscs(page, expectedWallet) {
  await web.press(page, 7004);
  await web.dismissMessageBox(page);  // the thanks for watching
  await web.waitForScene(page, (d) => walletLabel(d)?.text === expectedWallet, 'the reward');
}

test('a purchase survives a reload; a refused save keeps the last saved values', async () => {
  const context = await live.browser.createBrowserContext();
  const page = await web.openPage(context);
  await page.goto(live.server.url);
  await openStore(page);
  await watchFreeDiscs(page, '250');  // the starter 200 and a video's 50
  await web.press(page, 1);            // the first power-up, 250 discs
  await web.waitForScene(page, (d) => walletLabel(d)?.text === '0', 'the purchase');
  const saved = await page.evaluate(() => Module.e2dStorage.saves);
  await savesSettled(page, saved, 0);

  await page.reload();
  const afterReload = await storedSettings(page);
  assert.equal(afterReload.CollectedCoins, '0');
  const bought = Object.entries(afterReload).filter(([k, v]) => k.startsWith('StoreElementLevel') && v === '1');
  assert.equal(bought.length, 1, 'one item at level 1: ' + JSON.stringify(afterReload));

  // The browser's storage is full from now on: the next change is not kept.
  await page.evaluate(() => {
    IDBObjectStore.prototype.put = function() {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  });
  await openStore(page);
  await watchFreeDiscs(page, '50');
  await savesSettled(page, 0, 1);
  const refusals = page.lines.filter((l) => /not saved to browser storage/.test(l.text));
  assert.equal(refusals.length, 1, 'one clear line for the refused save');

  await page.reload();
  const afterRefusal = await storedSettings(page);
  assert.equal(afterRefusal.CollectedCoins, '0', 'the last saved wallet, not the refused one');
  assert.equal(afterRefusal[bought[0][0]], '1');
  await context.close();
});

test('a save whose copy to IndexedDB has not ended when the page goes survives the reload', async () => {
  const context = await live.browser.createBrowserContext();
  const page = await web.openPage(context);
  await page.goto(live.server.url);
  await web.gameEvent(page, 'first-frame');
  await savesSettled(page, 1, 0);  // the starter discs are stored
  // From now on the copies to IndexedDB start but never end, as when the page goes away mid-copy.
  await page.evaluate(() => {
    const sync = Module.FS.syncfs;
    Module.FS.syncfs = (populate, done) => (populate ? sync.call(Module.FS, populate, done) : undefined);
  });
  await openStore(page);
  await watchFreeDiscs(page, '250');

  await page.reload();
  const afterReload = await storedSettings(page);
  assert.equal(afterReload.CollectedCoins, '250', 'the reward flushed before the reload');
  assert.equal(page.lines.filter((l) => l.type === 'error' || l.type === 'pageerror').length, 0);
  await context.close();
});

const kRefusedTitle = 'Partida sin guardar';
const refusedStorage = [
  {
    what: 'IndexedDB throws on access (private windows)',
    before: () => Object.defineProperty(window, 'indexedDB', {
      get() {
        throw new DOMException('The operation is insecure.', 'SecurityError');
      },
    }),
  },
  {
    what: 'IndexedDB will not open',
    before: () => {
      IDBFactory.prototype.open = function() {
        throw new DOMException('Internal error opening backing store.', 'UnknownError');
      };
    },
  },
  {
    what: 'every save is over the quota',
    before: () => {
      IDBObjectStore.prototype.put = function() {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    },
  },
];

for (const c of refusedStorage) {
  test(`when ${c.what} the player is told once, in the game's box, that nothing is kept`, async () => {
    const context = await live.browser.createBrowserContext();
    const page = await web.openPage(context);
    await page.evaluateOnNewDocument(c.before);
    await page.goto(live.server.url);
    const boxTitled = (d) => web.nodesOf(d).some((n) => n.type === 'Label' && n.text === kRefusedTitle);
    const dump = await web.waitForScene(page, boxTitled, 'the notice that nothing is kept');
    assert.match(JSON.stringify(dump), /no se conservarán/, 'the box says what it means, in Spanish');
    await web.dismissMessageBox(page);
    // More saves, refused alike: no second notice.
    await openStore(page);
    await watchFreeDiscs(page, '250');
    await new Promise((r) => setTimeout(r, 1000));
    assert.equal(boxTitled(await web.sceneDump(page)), false);
    assert.deepEqual(await page.evaluate(() => toPlayer.told), [kRefusedTitle]);
    assert.deepEqual(page.lines.filter((l) => l.type === 'pageerror'), []);
    await context.close();
  });
}

test('two tabs of one browser: the first keeps the progress, the second is told and writes nothing', async () => {
  const context = await live.browser.createBrowserContext();
  const first = await web.openPage(context);
  await first.goto(live.server.url);
  await savesSettled(first, 1, 0);
  const second = await web.openPage(context);
  await second.goto(live.server.url);
  const boxTitled = (d) => web.nodesOf(d).some((n) => n.type === 'Label' && n.text === 'Zuvelin ya está abierto');
  await web.waitForScene(second, boxTitled, 'the notice of the other tab');
  await web.dismissMessageBox(second);

  // The first tab buys while the second still holds the state of its start...
  await first.bringToFront();
  await openStore(first);
  await watchFreeDiscs(first, '250');
  await web.press(first, 1);
  await web.waitForScene(first, (d) => walletLabel(d)?.text === '0', 'the purchase');
  await savesSettled(first, await first.evaluate(() => Module.e2dStorage.saves), 0);
  // ...and the second takes free discs from that older state.
  await second.bringToFront();
  await openStore(second);
  await watchFreeDiscs(second, '250');
  await new Promise((r) => setTimeout(r, 1000));
  assert.deepEqual(await second.evaluate(() => [Module.e2dStorage.writer, Module.e2dStorage.saves]), [false, 0]);
  await first.close();
  await second.close();

  const third = await web.openPage(context);
  await third.goto(live.server.url);
  const kept = await storedSettings(third);
  assert.equal(kept.CollectedCoins, '0', 'the first tab\'s wallet');
  assert.equal(Object.entries(kept).filter(([k, v]) => k.startsWith('StoreElementLevel') && v === '1').length, 1,
               'the purchase is kept: ' + JSON.stringify(kept));
  await context.close();
});
