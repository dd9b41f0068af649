/*
 * Gives std::function bodies plain-function entry points by means of a fixed pool of slots. The
 * slot table is shared by every TestCommandGroup, and each slot index has its own trampoline
 * instantiation that calls that slot's body. add claims the first free slot only after the command
 * stack accepts the registration. The destructor removes the group from the command stack and then
 * frees the slots this object claimed.
 */
#include "TestCommandGroup.h"

#include <array>
#include <utility>

#include "YqEdCommandStack.h"

namespace {
// Limits how many test commands can be live at once across all groups; add returns eOutOfRange
// when all are taken.
constexpr int kSlotCount = 24;

struct Slot {
  std::function<void()> body;
  bool used = false;
};
// A function-local static, so the table is created on first use and shared by all groups.
std::array<Slot, kSlotCount>& slots() {
  static std::array<Slot, kSlotCount> s;
  return s;
}

template <int N>
void trampoline() {
  // A copy: the body may remove its own command while it runs.
  const std::function<void()> body = slots()[N].body;
  if (body) body();
}

// Expands to {&trampoline<0>, ..., &trampoline<23>}, so kEntries[i] always runs slots()[i].body.
template <int... N>
constexpr std::array<YqRxFunctionPtr, kSlotCount> entries(std::integer_sequence<int, N...>) {
  return {&trampoline<N>...};
}
constexpr std::array<YqRxFunctionPtr, kSlotCount> kEntries =
    entries(std::make_integer_sequence<int, kSlotCount>{});
}  // namespace

TestCommandGroup::TestCommandGroup(YqStringView group) : m_group(group) {}

TestCommandGroup::~TestCommandGroup() {
  YqEdCommandStack::instance()->removeGroup(m_group);
  // Only the slots this object claimed are reset, with used back to false, so another group can
  // take them.
  for (int i : m_slots) slots()[static_cast<size_t>(i)] = Slot();
}

Yqx::ErrorStatus TestCommandGroup::add(YqStringView globalName, YqStringView localName,
                                       std::function<void()> body, int flags) {
  for (int i = 0; i < kSlotCount; ++i) {
    Slot& slot = slots()[static_cast<size_t>(i)];
    if (slot.used) continue;
    const Yqx::ErrorStatus es = YqEdCommandStack::instance()->addCommand(
        m_group, globalName, localName, flags, kEntries[static_cast<size_t>(i)]);
    // On failure the slot stays free and body is dropped, so a refused name costs no slot.
    if (es != Yqx::eOk) return es;
    slot.used = true;
    slot.body = std::move(body);
    m_slots.push_back(i);
    return Yqx::eOk;
  }
  return Yqx::eOutOfRange;
}
