# The web control on the platform's engine: the program's engine, its module
# and the fuzz targets' instrumented copy build from this one list.
set(KELVORANT_ENGINE_CONTROL
  engine/WebKitBrowserControl.cpp
  engine/LoadFailure.cpp
  engine/PageNavigation.cpp
  engine/PageFind.cpp
  engine/CommandWatch.cpp
  engine/DownloadReports.cpp
  engine/DownloadPermission.cpp
  engine/EngineDownloads.cpp
  engine/EngineContext.cpp
  engine/EngineAddress.cpp
  engine/AuthenticationPrompt.cpp
  engine/EnginePrint.cpp
)
