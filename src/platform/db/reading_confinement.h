// What the process that reads a data source asks of the kernel before it touches the source: it may read
// files, and nothing more of the file system. Opening a file for writing or to create it, removing,
// renaming, truncating, linking, making folders or nodes, changing modes, owners or times, and running
// another program are refused with EACCES or EPERM, so that a database library falls back to opening its
// file read-only by itself. Once the code the process needs is loaded, no memory can be mapped or made
// executable either: a library that a statement asks to load cannot be mapped, and its constructor never
// runs. Nor can it make memory into a file, open a socket, or reach another process's memory or
// descriptors. The filter is seccomp's; where the kernel has Landlock, a read-only Landlock ruleset holds as well.
// Once the data source is open, where the kernel has Landlock, no file but the source's own can be opened:
// a function of the source's that reads files finds none of the user's other files to read.
#pragma once

#include <string>

namespace fv {

// Builds the seccomp program of the hold once, in this process: a process started from it afterwards (by
// fork) only loads it, with the same rules, and does not build it again. A process started before, or
// where it could not be built, builds and loads its own. False with the reason when it could not be built.
bool PrepareReadingConfinement(std::string* error);

// Holds this process to reading for the rest of its life (it cannot be undone). False with the reason,
// naming what could not be had, when the kernel did not take the filter; the process must then not touch
// the source. A missing Landlock is no failure: the seccomp filter stands alone.
bool ConfineToReading(std::string* error);

// Holds this process, already held to reading, to reading one database file and the side files SQLite
// keeps beside it (its -journal, -wal and -shm, those that are there now): no other file, not even one
// beside it in its folder, can be opened, and no folder listed. Where the kernel has no Landlock this
// adds nothing and is no failure. False with the reason when Landlock is there but did not take the
// ruleset.
bool ConfineReadingTo(const std::string& file, std::string* error);

// Whether a Landlock ruleset was applied by ConfineToReading in this process.
bool LandlockApplied();

}  // namespace fv
