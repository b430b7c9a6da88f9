// The browser window's caption for one progress report: the page title, the
// numbers as received and the gauge's percentage; "<title> [Done]" once the
// engine reports 0 of 0.
#pragma once

#include <cstdint>
#include <string>

std::wstring ProgressCaption(const std::wstring& page_title, int32_t progress, int32_t progress_max,
                             int32_t percent_done);
