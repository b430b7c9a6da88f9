# The web control on the platform's engine: the program's engine, its module
# and the fuzz targets' instrumented copy build from this one list.
set(KELVORANT_ENGINE_CONTROL
  browserwindow/WebKitBrowserControl.cpp
  browserwindow/LoadFailure.cpp
  browserwindow/PageNavigation.cpp
  browserwindow/CommandWatch.cpp
  browserwindow/DownloadReports.cpp
  browserwindow/AuthenticationPrompt.cpp
)
