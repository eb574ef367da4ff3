// The solver's worker gives back what a hard search took: WebAssembly memory
// never shrinks, so an instance that grew is replaced after its answer, and
// the worker holds no more module memory after hard searches than after a
// quick one. Normal 3001 and 1030 with gravity fill the dead table past the
// module's first 16 MiB.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { BROWSER, ID, SITE, Suite, withPlayer } from './harness.mjs';
import { startWorker } from './solver_worker.mjs';

const suite = new Suite();
before(() => suite.open());
after(() => suite.close());

test('the worker holds no more memory after two hard searches than after a quick one',
  { skip: BROWSER !== 'chromium' && 'a worker\'s heap snapshot is read through the DevTools protocol' }, async (t) => {
    await withPlayer(suite, t, {}, async (p) => {
      const worker = await startWorker(p.page, SITE);
      assert.equal((await worker.ask(1, ID.NORMAL, 0)).error, undefined);
      const start = await worker.memory();
      assert.equal(start.count, 1, 'the module\'s memory is found');
      for (const seed of [3001, 1030]) {
        const answer = await worker.ask(seed, ID.NORMAL, 1);
        assert.equal(answer.seed, seed, `Normal ${seed} with gravity is clearable`);
        const held = await worker.memory();
        assert.ok(held.count <= 1 && held.bytes <= start.bytes,
          `after Normal ${seed}: ${held.count} memories of ${held.bytes} bytes, ${start.bytes} at the start`);
      }
      assert.deepEqual(p.errors, []);
    });
  });
