#include "browser/browserwindow/ProgressCaption.h"

std::string ProgressCaption(const std::string& page_title, int32_t progress, int32_t progress_max,
                            int32_t percent_done) {
  const std::string caption = page_title + " " + std::to_string(progress) + "/" +
                              std::to_string(progress_max) + " (" + std::to_string(percent_done) +
                              "%)";
  // Compared as text, as the caption reads back: only a real 0/0 report at 0 %
  // turns into the finished caption.
  if (caption == page_title + " 0/0 (0%)") return page_title + " [Done]";
  return caption;
}
