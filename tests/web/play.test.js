// A player's road through real input events of the DevTools protocol: mouse clicks and finger taps
// from the menu into level 1-1, a jump on the keyboard, then the pause key.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const web = require('./browser');

let server, browser;
before(async () => {
  server = await web.serve();
  browser = await web.launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const hero = (dump) => web.nodesOf(dump).find((n) => /^Hero_/.test(n.frame || ''));
const pauseLayerShown = (dump) =>
  web.nodesOf(dump).some((n) => n.type === 'Layer' && n.visible && n.children?.some(
      (m) => m.type === 'Menu' && m.children?.length === 3));

test('clicks, taps and keys take the player into level 1-1, jump and pause', async () => {
  const page = await web.openPage(browser);
  // Half the pixels' size on the page: clicks go through the device pixel ratio.
  await page.setViewport({width: 960, height: 540, deviceScaleFactor: 2, hasTouch: true});
  await page.goto(server.url);
  await web.press(page, 2001);                  // world 1, with the mouse
  await web.press(page, 3011, {finger: true});  // level 1-1, with a finger
  await web.dismissMessageBox(page);  // the store's first-visit introduction
  await web.press(page, 7003);        // play

  let dump = await web.waitForScene(page, (d) => /Hero_Run/.test(hero(d)?.frame || ''), 'the hero running');
  const groundY = hero(dump).worldBox[1];
  await page.keyboard.down('Space');
  dump = await web.waitForScene(page, (d) => hero(d) && hero(d).worldBox[1] > groundY + 50, 'a jump');
  assert.match(hero(dump).frame, /Hero_Jump/);
  await page.keyboard.up('Space');
  assert.ok(!pauseLayerShown(dump), 'no pause overlay before the key');

  await page.keyboard.press('KeyP');
  dump = await web.waitForScene(page, pauseLayerShown, 'the pause overlay');
  // Paused: the world stands still.
  const before = JSON.stringify(hero(dump).worldBox);
  await new Promise((r) => setTimeout(r, 500));
  assert.equal(JSON.stringify(hero(await web.sceneDump(page)).worldBox), before);
  assert.deepEqual(page.lines.filter((l) => l.type === 'error' || l.type === 'pageerror'), []);
});
