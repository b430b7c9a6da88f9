/*
 * Defines the browser_state object, which starts with its header's default values.
 */
#include "browser/core/BrowserState.h"

BrowserState browser_state;
