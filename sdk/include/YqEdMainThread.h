#pragma once
// Work handed to the main thread.
//
// The editor, the command line, documents, reactors and windows belong to
// the main thread; a drawing may be read from another thread only under its
// read lock (YqDbDatabase.h). A worker that has to tell the user something
// (progress, "done"), or to touch a main-thread object, posts a function
// here instead.
//
// Posted work runs on the main thread, each function once, in the order it
// was posted:
//   - whenever the command line is about to ask for input, and between
//     commands (in console mode that is the script loop);
//   - in the window, as soon as its event loop is idle;
//   - while the main thread waits in yqedWaitOnMainThread.
// Work that names an owner can be withdrawn with yqedCancelPostedWork; an
// owner that goes away (a module unloading, an object being destroyed) must
// withdraw its work first, since nothing else keeps its code or data alive.
#include <chrono>
#include <cstddef>
#include <functional>

// Any thread.
void yqedPostToMainThread(std::function<void()> work, const void* owner = nullptr);
bool yqedIsMainThread();

// Main thread only. Runs the work posted so far (not what that work posts in
// turn; that runs at the next call). Returns how many functions ran.
size_t yqedRunPostedWork();
// Any thread. Drops the pending work of owner (not null).
void yqedCancelPostedWork(const void* owner);
// Main thread only. Runs posted work until done() is true; done is checked
// after each round of work and at least every poll. Returns at once when
// done() is already true.
void yqedWaitOnMainThread(const std::function<bool()>& done,
                          std::chrono::milliseconds poll = std::chrono::milliseconds(50));
