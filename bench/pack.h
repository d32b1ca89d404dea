#pragma once
// Which generated pack a benchmark program plays: `--pack DIR` on its command line names the folder
// of generated pictures and sounds (the full-colour pack, say) searched after the source tree's
// layouts, in place of the build's own placeholder pack.
namespace bench {

// Takes `--pack DIR` out of the arguments, before the benchmark library sees them.
void choosePack(int& argc, char** argv);

}  // namespace bench
