#pragma once
// Work that must not hold the program beyond a deadline, such as a save into a file system that
// may stop answering (a network share whose server is gone).
#include <functional>

// Runs work on a thread of its own and waits at most limitMs for it to end; true when it ended
// in time. Otherwise the thread is left to itself and false is returned: work must own
// everything it touches (captured by value or by shared pointer), since the caller goes on
// without it. It ends when the work does, at the latest with the process.
bool RunWithin(unsigned limitMs, std::function<void()> work);
