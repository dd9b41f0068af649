/*
 * Keeps a process-wide list of tool commands keyed by id, with at most one listener. Adding an
 * existing id replaces it in place and keeps its position. Every add, and every removal that finds
 * the id, calls the listener synchronously.
 */
#include "YqEdToolCommands.h"

#include <algorithm>
#include <functional>

#include "YqEdToolCommandsHost.h"

namespace {
std::vector<YqEdToolCommand>& commands() {
  static std::vector<YqEdToolCommand> list;
  return list;
}
std::function<void()>& listener() {
  static std::function<void()> told;
  return told;
}
void changed() {
  if (listener()) listener()();
}
}  // namespace

void yqedAddToolCommand(const YqEdToolCommand& command) {
  auto& list = commands();
  auto same = std::find_if(list.begin(), list.end(), [&](const YqEdToolCommand& c) { return c.id == command.id; });
  if (same != list.end())
    *same = command;
  else
    list.push_back(command);
  changed();
}

void yqedRemoveToolCommand(int id) {
  auto& list = commands();
  const auto gone = std::remove_if(list.begin(), list.end(), [id](const YqEdToolCommand& c) { return c.id == id; });
  // A removal that finds nothing does not notify the listener.
  if (gone == list.end()) return;
  list.erase(gone, list.end());
  changed();
}

const std::vector<YqEdToolCommand>& yqedToolCommands() { return commands(); }

void yqedSetToolCommandsListener(std::function<void()> told) { listener() = std::move(told); }
