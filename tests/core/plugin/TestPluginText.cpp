/*
 * Turns a selection's ids into a line of sorted handles for the test transcripts.
 */
#include "TestPluginText.h"

#include <algorithm>

std::string selectionText(const std::vector<YqDbObjectId>& ids) {
  if (ids.empty()) return "none";
  std::vector<YqDbHandle> handles;
  for (YqDbObjectId id : ids) handles.push_back(id.handle());
  // Sorting makes the line independent of the order selection returned the ids.
  std::sort(handles.begin(), handles.end());
  std::string text = std::to_string(handles.size()) + " selected:";
  for (YqDbHandle h : handles) {
    text += ' ';
    text += h.toString();
  }
  return text;
}
