// plat::threadCpuSeconds: the processor time the calling thread has used. Budgets on work that
// outside input sets (reading a page, decoding a picture) are kept in it, so that a loaded machine,
// which makes the thread wait, does not count against the work.
#pragma once

namespace plat {

// Seconds since the thread started; any thread.
double threadCpuSeconds();

}  // namespace plat
