// Preloaded into `ansireel render` by the PNG benchmark: fsync and
// fdatasync return at once, so that the figure beside the real one shows
// what the two syncs of a finished picture (the file's, then its
// folder's) cost on this machine's disk. Never part of the program.
extern "C" {
int fsync(int) { return 0; }
int fdatasync(int) { return 0; }
}
