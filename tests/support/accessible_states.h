// Reading a state of an object on the accessibility tree, as a screen reader
// asks for it.
#pragma once

#include <atk/atk.h>

inline bool HasState(AtkObject* object, AtkStateType state) {
  AtkStateSet* states = atk_object_ref_state_set(object);
  const bool has = atk_state_set_contains_state(states, state);
  g_object_unref(states);
  return has;
}
