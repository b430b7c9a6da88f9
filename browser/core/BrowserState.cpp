#include "browser/core/BrowserState.h"

TBrowserState BrowserState;
