// The one web context of the process, which every page's view is made in:
// every page runs under its memory limit, in the sandbox where the machine
// allows it, keeps its data with the browser's (EngineFolders.h), and a
// certificate that fails is final.
#pragma once

typedef struct _WebKitWebContext WebKitWebContext;

WebKitWebContext* EngineContext();

// The memory a page's process may use, in megabytes: half the machine's
// memory, at most 3072. The engine starts giving memory back at a third of it
// and ends the process (reported like any ended web process) when it reaches
// the whole. Checked every second.
unsigned DefaultWebProcessMemoryLimit();
// Changes the limit for web views created from now on in this process, before
// the first one is created (the engine reads it once).
void SetWebProcessMemoryLimit(unsigned megabytes);
