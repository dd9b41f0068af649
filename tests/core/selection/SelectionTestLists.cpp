/*
 * Builds a linked result-buffer list from inline items, keeping their order.
 */
#include "SelectionTestLists.h"

YqResBufPtr rbList(std::initializer_list<RbItem> items) {
  YqResBuf* head = nullptr;
  // tail always points at the slot for the next node: first head, then each new node's rbnext.
  // With no items, head stays null and the returned pointer holds nothing.
  YqResBuf** tail = &head;
  for (const RbItem& item : items) {
    YqResBuf* rb = yqutNewRb(item.code);
    rb->value = item.value;
    *tail = rb;
    tail = &rb->rbnext;
  }
  return YqResBufPtr(head);
}
