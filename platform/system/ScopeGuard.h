#pragma once
// Runs an action when the scope it guards ends, however it ends: the one way temporary state
// (a narrower pen, a paint event's clip) is put back.
#include <utility>

template <class TAction>
class TScopeGuard {
 public:
  explicit TScopeGuard(TAction action) : FAction(std::move(action)) {}
  ~TScopeGuard() { FAction(); }
  TScopeGuard(const TScopeGuard&) = delete;
  TScopeGuard& operator=(const TScopeGuard&) = delete;

 private:
  TAction FAction;
};
