// The program's windows, as the program block holds them: made in the order
// of the members below (the main window first, so it becomes the
// application's main window) and destroyed when the main window has closed;
// in between each lives for the whole run and is only shown and hidden. A
// window not made yet, or gone, is null.
#pragma once

class MainWindow;
class BrowserWindow;
class StatisticsWindow;
class TimeWindow;
class HistoryWindow;
class AboutWindow;
class SourceFetcherWindow;
class PortraitWindow;
class BookmarksWindow;
class HiddenPictureWindow;
class DevelopmentWindow;
class SavePaneWindow;
class DovoWindow;

struct Windows {
  MainWindow* main = nullptr;
  BrowserWindow* browser = nullptr;
  StatisticsWindow* statistics = nullptr;
  TimeWindow* time = nullptr;
  HistoryWindow* history = nullptr;
  AboutWindow* about = nullptr;
  SourceFetcherWindow* source_fetcher = nullptr;
  PortraitWindow* portrait = nullptr;
  BookmarksWindow* bookmarks = nullptr;
  HiddenPictureWindow* hidden_picture = nullptr;
  DevelopmentWindow* development = nullptr;
  SavePaneWindow* save_pane = nullptr;
  DovoWindow* dovo = nullptr;
};
