#include "browser/browserwindow/ProgressCaption.h"

std::wstring ProgressCaption(const std::wstring& page_title, int32_t progress, int32_t progress_max,
                             int32_t percent_done) {
  const std::wstring caption = page_title + L" " + std::to_wstring(progress) + L"/" +
                               std::to_wstring(progress_max) + L" (" +
                               std::to_wstring(percent_done) + L"%)";
  // Compared as text, as the caption reads back: only a real 0/0 report at 0 %
  // turns into the finished caption.
  if (caption == page_title + L" 0/0 (0%)") return page_title + L" [Done]";
  return caption;
}
